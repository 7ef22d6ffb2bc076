/*
 * Times the social store and the two screens that draw from it, pairing each measured operation
 * with a baseline that does only its unavoidable part: copying a reply's bytes, or reading rows
 * from a layout. Both halves of a pair count the same kind of item, records or rows, so their
 * rates can be set side by side. Setup runs before the state loop and stays out of the timing. The
 * store, player record and hero data are process-wide, so what one benchmark leaves there is
 * visible to the next; the two screen benchmarks therefore clear the store before filling it.
 */
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/game/world/WorldBenchStage.h"
#include "engine/CCLayer.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScrollView.h"
#include "game/data/HeroData.h"
#include "game/data/PlayerRecord.h"
#include "game/data/PlayerState.h"
#include "game/data/SocialStore.h"
#include "game/foundation/NetDispatcher.h"
#include "game/social/FreindChatLayer.h"
#include "game/social/FriendChatText.h"
#include "game/social/FriendInfoButton.h"
#include "game/social/SocialMainLayer.h"
#include "game/social/openSocialMainLayer.h"
#include "game/ui/readCCBIFitted.h"
#include "game/ui/readWithLoaders.h"
#include "tests/game/social/FriendLayouts.h"
#include "tools/loopback/LoopbackSocial.h"

namespace {

constexpr uint32_t kRecords = 10000;
constexpr uint32_t kFriends = 100;
constexpr uint32_t kNotices = 100;
// Shared by the stage that writes this layout and the baseline that reads it, so both must use the
// same path.
constexpr char kRowLayout[] = "layout/common/wordinfo_btn.ccbi";

// A chat reply of kRecords records among kFriends friends, texts of 20 bytes.
Bytes chatReply() {
    std::vector<loopbacksocial::Chat> records;
    // The first field cycles through 1 to 100: i = 99 gives 100 and i = 100 gives 1 again, so each
    // of the 100 ids gets 100 of the 10,000 records, interleaved rather than grouped.
    for (uint32_t i = 0; i < kRecords; ++i)
        records.push_back({1 + i % kFriends, 0, 0, i, "twenty bytes of text"});
    return loopbacksocial::chats(records);
}

// Baseline: the reply's bytes copied once, the least any reader does.
void BM_CopyChatReply(benchmark::State& state) {
    const Bytes reply = chatReply();
    // Sized before the loop, so the timing holds the copy and no allocation.
    Bytes copy(reply.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), reply.data(), reply.size());
        // Marks the copied bytes as used, otherwise the compiler could drop the memcpy as having
        // no effect.
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_CopyChatReply);

// The reply dispatched to the store: checked, read and appended to each friend's bounded list.
void BM_DispatchChatReply(benchmark::State& state) {
    // The result is discarded; the call makes sure the store exists before the loop, so that its
    // creation is not timed with the first dispatch. The store is not emptied between passes, so
    // later passes append to lists already filled by earlier ones.
    SocialStore::instance();
    const Bytes reply = chatReply();
    for (auto _ : state)
        NetDispatcher::instance()->dispatch(reply.data(), static_cast<uint32_t>(reply.size()), 0);
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_DispatchChatReply);

// The panel and its rows as the social screens' layouts give them, on a stage of their own.
struct PanelStage {
    PanelStage() {
        stage.writeLayout(SocialMainLayer::kLayout, friend_layouts::socialPanel());
        stage.writeLayout(kRowLayout, friend_layouts::conversationRow());
        stage.writeLayout(FriendChatTextOne::kLayout, friend_layouts::bubble("FriendChatTextOne"));
        stage.writeLayout(FriendChatTextTwo::kLayout, friend_layouts::bubble("FriendChatTextTwo"));
        stage.writeLayout(FreindChatLayer::kLayout, friend_layouts::chatWindow(600));
        stage.write("fonts/box.fnt", friend_layouts::bitmapFont());
        for (const char* picture : {"dot.png", "fonts/box.png", "hero_a1.png",
                                    "layout/layoutpic/c_zd_lv.png", "layout/layoutpic/c_dj0.png"})
            stage.writeImage(picture);
        stage.write("config/HeroClient.xml", "<rows><row id='1' pic_name='hero_a'/></rows>");
        parent = CCLayer::create();
        // The layer comes from create() autoreleased, and the benchmarks pop the pool in their
        // loops; without this reference the first pop could free it. The destructor gives the
        // reference back while the stage member is still alive.
        parent->retain();
    }
    ~PanelStage() { parent->release(); }

    WorldBenchStage stage;
    CCLayer* parent = nullptr;
};

// Baseline: the 200 rows read from their layout into a list, which the rebuild does besides
// filling them.
void BM_ReadConversationRows(benchmark::State& state) {
    PanelStage panelStage;
    CCScrollView* list = CCScrollView::create(CCSize(500, 300), nullptr);
    // Keeps the list alive across the pool pops below, balanced by the release after the loop.
    list->retain();
    for (auto _ : state) {
        // Empties the list first, so each pass holds 200 rows instead of adding to those of the
        // pass before.
        list->getContainer()->removeAllChildrenWithCleanup(true);
        for (uint32_t i = 0; i < kFriends + kNotices; ++i) {
            CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
            library->registerCCNodeLoader("FriendInfoButton", FriendInfoButtonLoader::loader());
            auto* reader = new CCBReader(library);
            if (CCNode* row = readCCBIFitted(reader, kRowLayout, nullptr, 0, 0, 0))
                list->getContainer()->addChild(row);
            reader->release();
        }
        // Frees the pass's autoreleased objects inside the timed loop, as the end of a frame
        // would; otherwise they would pile up over the iterations.
        CCPoolManager::sharedPoolManager()->pop();
    }
    list->release();
    state.SetItemsProcessed(state.iterations() * (kFriends + kNotices));
}
BENCHMARK(BM_ReadConversationRows);

// The conversation list rebuilt with kFriends friends with unread messages and records, and
// kNotices notices.
void BM_RebuildConversations(benchmark::State& state) {
    PanelStage panelStage;
    SocialStore* store = SocialStore::instance();
    // Drops what earlier benchmarks stored, such as the chat reply's records, so the row count
    // depends only on what is added here.
    store->clear();
    std::vector<loopbacksocial::Notice> notices;
    for (uint32_t i = 0; i < kFriends; ++i) {
        store->addFriend(1 + i, "friend", ShownHero{}, "");
        store->setUnread(1 + i, 2, 0);
    }
    // Notice ids run from 500 to 599, clear of the friends' 1 to 100, so no notice shares an id
    // with a friend.
    for (uint32_t i = 0; i < kNotices; ++i) notices.push_back({500 + i, "player", 2, 1, i});
    const Bytes data = loopbacksocial::messageData(notices);
    NetDispatcher::instance()->dispatch(data.data(), static_cast<uint32_t>(data.size()), 0);
    SocialMainLayer* panel = openSocialMainLayer(panelStage.parent);
    if (!panel) {
        state.SkipWithError("the panel cannot be read");
        // Returning here keeps the null panel from being used below.
        return;
    }
    for (auto _ : state) {
        panel->rebuildConversations();
        CCPoolManager::sharedPoolManager()->pop();
    }
    state.SetItemsProcessed(state.iterations() * (kFriends + kNotices));
    panel->removeFromParentAndCleanup(true);
    store->clear();
}
BENCHMARK(BM_RebuildConversations);

// The chat window shown for a friend, its rows read, filled and placed, once per stored message.
// The store keeps a friend's newest kMaxChatRecords messages, so of the 1,000 added that many
// are shown; a pass is showFriend (which empties the list) and showStoredMessages.
constexpr uint32_t kChatFriend = 5;
constexpr uint32_t kOwnId = 1001;
constexpr uint32_t kStoredMessages = 1000;

FreindChatLayer* chatWindow(CCLayer* parent) {
    auto* window = dynamic_cast<FreindChatLayer*>(
        readWithLoaders({{"FreindChatLayer", FreindChatLayerLoader::loader()}},
                        FreindChatLayer::kLayout, parent, 0));
    // Null when the layout cannot be read or its root is not a FreindChatLayer. Otherwise the
    // parent holds the window, and the caller gets a pointer it does not own, good until the
    // window is removed.
    if (window) {
        window->setPopIn(false);
        parent->addChild(window);
    }
    return window;
}

// Baseline: as many bubbles read from their layout into a list alone.
void BM_ReadBubbleRows(benchmark::State& state) {
    PanelStage panelStage;
    CCScrollView* list = CCScrollView::create(CCSize(600, 600), nullptr);
    list->retain();
    for (auto _ : state) {
        list->getContainer()->removeAllChildrenWithCleanup(true);
        for (size_t i = 0; i < SocialStore::kMaxChatRecords; ++i) {
            CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
            library->registerCCNodeLoader("FriendChatTextOne", FriendChatTextOneLoader::loader());
            auto* reader = new CCBReader(library);
            if (CCNode* row = readCCBIFitted(reader, FriendChatTextOne::kLayout, nullptr, 0, 0, 0))
                list->getContainer()->addChild(row);
            reader->release();
        }
        CCPoolManager::sharedPoolManager()->pop();
    }
    list->release();
    state.SetItemsProcessed(state.iterations() * SocialStore::kMaxChatRecords);
}
BENCHMARK(BM_ReadBubbleRows);

void BM_ShowStoredMessages(benchmark::State& state) {
    PanelStage panelStage;
    PlayerState::instance()->record().setU32At(PlayerRecord::kPlayerId, kOwnId);
    // Must follow the stage's construction, which writes the hero table.
    HeroData::instance()->load();
    SocialStore* store = SocialStore::instance();
    store->clear();
    store->addFriend(kChatFriend, "friend", ShownHero{1, 1, 1, 0}, "");
    for (uint32_t i = 0; i < kStoredMessages; ++i) {
        ChatRecord record;
        // Even records go from the friend to the player and odd ones back: record 0 is from 5 to
        // 1001, record 1 from 1001 to 5. The times rise with i, so the records are added oldest
        // first.
        record.senderId = i % 2 ? kOwnId : kChatFriend;
        record.receiverId = i % 2 ? kChatFriend : kOwnId;
        record.time = tagDWORDTime::fromValue(i);
        record.text = "twenty bytes of text";
        store->addChat(kChatFriend, record);
    }
    FreindChatLayer* window = chatWindow(panelStage.parent);
    if (!window) {
        state.SkipWithError("the chat window cannot be read");
        return;
    }
    size_t rows = 0;
    for (auto _ : state) {
        window->showFriend(kChatFriend);
        window->showStoredMessages(kChatFriend);
        // Counts the rows really shown, since the store keeps fewer messages than were added; the
        // sum over the passes becomes the items processed.
        rows += window->messageView()->getContainer()->getChildrenCount();
        CCPoolManager::sharedPoolManager()->pop();
    }
    state.SetItemsProcessed(static_cast<int64_t>(rows));
    // The window goes before the store and hero data it was filled from are cleared, leaving both
    // empty for whichever benchmark runs next.
    window->removeFromParentAndCleanup(true);
    store->clear();
    HeroData::instance()->clear();
}
BENCHMARK(BM_ShowStoredMessages);

}  // namespace
