/*
 * Puts a SynchronizationFlow on screen. The flow calls out through hooks, which the layer turns
 * into bar progress, boxes, the attack notice and scene changes; answers to the boxes come back
 * over the event bus and are picked out by tag. Entering the scene resets the old client state and
 * starts the flow, each frame drives it, and leaving pauses it. The layout's nodes have to be
 * bound before the first entry can show anything, and the progress bar and the loading tip are
 * added at that binding.
 */
#include "game/account/SynchronizationLayer.h"

#include <cstdlib>
#include <string>

#include "engine/CCDirector.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "game/account/InBattleNoticeLayer.h"
#include "game/account/LogoScene.h"
#include "game/account/RelocateScene.h"
#include "game/account/ZVLoginScene.h"
#include "game/account/returnToServerChoice.h"
#include "game/account/serverSelection.h"
#include "game/account/switchScene.h"
#include "game/data/ClientConfig.h"
#include "game/data/Config.h"
#include "game/data/PendingWorkQueue.h"
#include "game/data/ServerClock.h"
#include "game/data/StringTable.h"
#include "game/foundation/ClientStateRegistry.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/CloudScene.h"
#include "game/ui/CommonMsgboxEx.h"
#include "game/ui/VillageScene.h"
#include "game/ui/openPopup.h"

namespace {

constexpr int kNoticeZOrder = 2;
constexpr const char* kBarImage = "layout/layoutpic/c_loadlv.png";
constexpr const char* kDefaultBackground = "layout/layoutpic/c_logo.png";
constexpr const char* kTipsFile = "config/Loadingtip.xml";

}  // namespace

// A layer whose init fails is deleted at once, and its destructor takes back the subscriptions
// made in the constructor.
SynchronizationLayer* SynchronizationLayer::create(int32_t mode) {
    auto* layer = new SynchronizationLayer(mode);
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// m_flow is the last member declared, so the node pointers that the hooks read are already null
// when hooks() captures this. Keep it last.
SynchronizationLayer::SynchronizationLayer(int32_t mode) : m_flow(mode, hooks()) {
    subscribeBoxes(true);
}

SynchronizationLayer::~SynchronizationLayer() {
    subscribeBoxes(false);
    // The shared HTTP client keeps running: a pending order-number answer must still arrive.
}

// The lambdas hold a bare this without a retain; that works because the flow they are given to is
// a member of this layer.
SynchronizationFlow::Hooks SynchronizationLayer::hooks() {
    SynchronizationFlow::Hooks h;
    h.progress = [this](int32_t received, int32_t expected) {
        // The float factor comes first so that the division is not an integer one: 3 of 12 gives
        // 25. Without its image the bar stays null and progress is simply not drawn.
        if (m_bar) m_bar->setPercentage(100.0f * received / expected);
    };
    h.loaded = [] {
        CloudScene::enter(&VillageScene::make, CloudScene::kCleanupOld);
        PendingWorkQueue::instance()->rebuild();
    };
    h.refused = [this](const char* key) {
        // The tag leads the answer back: onMsgboxEx recognises it and calls refusalAnswered() on
        // the flow.
        CommonMsgboxEx::show(this, kRefusalBoxTag, StringTable::shared().get("notice"),
                             StringTable::shared().get(key));
    };
    h.leave = [](const char* key) { returnToServerChoice(key); };
    h.loginAgain = [this](SynchronizationFlow::LoginAgain where) { loginAgain(where); };
    h.underAttack = [this](int32_t seconds, bool settling) { showAttack(seconds, settling); };
    // A notice never opened and one that is hidden both count as not shown.
    h.attackShown = [this] { return m_notice && m_notice->isVisible(); };
    h.selectionFailed = [this] {
        // Tag 0 matches neither tag handled here, so answering this box triggers nothing in this
        // layer.
        CommonMsgboxEx::show(this, 0, StringTable::shared().get("notice"),
                             StringTable::shared().get("select_player_failed"));
    };
    return h;
}

void SynchronizationLayer::subscribeBoxes(bool on) {
    GameEventBus* bus = GameEventBus::instance();
    if (on) {
        bus->subscribe(MsgboxResultEvent::kId, this, &SynchronizationLayer::onMsgbox);
        bus->subscribe(MsgboxExResultEvent::kId, this, &SynchronizationLayer::onMsgboxEx);
    } else {
        bus->unsubscribe(MsgboxResultEvent::kId, this, &SynchronizationLayer::onMsgbox);
        bus->unsubscribe(MsgboxExResultEvent::kId, this, &SynchronizationLayer::onMsgboxEx);
    }
}

void SynchronizationLayer::onEnter() {
    CCLayer::onEnter();
    scheduleUpdate();
    // Every holder of the old session's state joined the list where it was made. The flow
    // sends its first request only after the reset: the screen is made a frame before it
    // enters, and an answer taken in between would be counted as loaded, then wiped here.
    ClientStateRegistry::instance()->resetAll();
    m_flow.start();
    if (CCEGLViewProtocol* view = CCDirector::sharedDirector()->getOpenGLView())
        view->setIMEKeyboardState(false);
    if (m_background) {
        const std::string image = channelBackgroundIcon();
        CCSprite* picture = CCSprite::create(image.empty() ? kDefaultBackground : image.c_str());
        // The sprite only carries the picture's frame over to the layout's node; if it cannot be
        // made, the layout's own picture stays.
        if (picture) m_background->setDisplayFrame(picture->displayFrame());
    }
}

void SynchronizationLayer::onExit() {
    CCLayer::onExit();
    unscheduleUpdate();
    m_flow.pause();
}

void SynchronizationLayer::update(float dt) {
    m_flow.update(dt);
}

void SynchronizationLayer::showAttack(int32_t seconds, bool settling) {
    // When the notice cannot be opened the call does nothing, and the attackShown hook goes on
    // answering false.
    if (InBattleNoticeLayer* notice = openInBattleNotice()) notice->show(seconds, settling);
}

// The flow has closed the sessions and set what the next login needs.
void SynchronizationLayer::loginAgain(SynchronizationFlow::LoginAgain where) {
    switch (where) {
        case SynchronizationFlow::LoginAgain::kLogos: switchScene(LogoScene::create(), true); break;
        case SynchronizationFlow::LoginAgain::kRelocate:
            switchScene(RelocateScene::create(), true);
            break;
        case SynchronizationFlow::LoginAgain::kOwnPlatform:
            switchScene(ZVLoginScene::create(), true);
            break;
    }
}

void SynchronizationLayer::onMsgbox(const GameEvent& event) {
    // The subscription is by event kind, not by box, so results with another tag are ignored here.
    if (static_cast<const MsgboxResultEvent&>(event).tag != kSelectAgainBoxTag) return;
    SynchronizationFlow::askSelection();
}

void SynchronizationLayer::onMsgboxEx(const GameEvent& event) {
    if (static_cast<const MsgboxExResultEvent&>(event).tag != kRefusalBoxTag) return;
    m_flow.refusalAnswered();
}

// Opens the notice once and reuses it. A failed attempt, or a popup whose root is of another
// class, leaves m_notice null, so the next call tries again.
InBattleNoticeLayer* SynchronizationLayer::openInBattleNotice() {
    if (!m_notice) {
        m_notice = dynamic_cast<InBattleNoticeLayer*>(openPopup(
            InBattleNoticeLayer::kLayout, "InBattleNoticeLayer",
            InBattleNoticeLayerLoader::loader(), nullptr, this, 0, 1, 0, kNoticeZOrder, 0));
        if (!m_notice) CCLog("synchronisation: the attack notice cannot be shown");
    }
    return m_notice;
}

// --- Layout -----------------------------------------------------------------------------------

void SynchronizationLayer::onLayoutBound() {
    m_ver->setString(clientConfig().getString("client_version", nullptr, "0.0.0.1"));
    if (CCSprite* bar = CCSprite::create(kBarImage)) {
        m_bar = CCProgressTimer::create(bar);
        // A bar type with its midpoint at the left edge and a change rate of (1, 0) uncovers the
        // image from left to right at full height.
        m_bar->setType(kCCProgressTimerTypeBar);
        m_bar->setMidpoint(CCPoint(0, 0));
        m_bar->setBarChangeRate(CCPoint(1, 0));
        m_bar->setPercentage(0);
        m_bar->setPosition(CCPoint(m_root->getContentSize().width / 2, 0));
        m_root->addChild(m_bar);
    }
    showTip();
}

// Scrambles the seed in wrapping unsigned arithmetic, then drops the lowest bit, which would only
// alternate with the seed's parity. With count 5, seed 2 gives s = 2207042835, halved 1103521417,
// remainder 2, so record 3. A count of 0 or 1 returns 1 before the modulo could divide by zero.
int32_t SynchronizationLayer::tipPick(int32_t count, uint64_t seedMs) {
    if (count <= 1) return 1;
    const uint32_t s = static_cast<uint32_t>(seedMs) * 1103515245u + 12345u;
    return static_cast<int32_t>((s >> 1) % static_cast<uint32_t>(count)) + 1;
}

void SynchronizationLayer::showTip() {
    int32_t level = CCUserDefault::sharedUserDefault()->getIntegerForKey("lobbylevel", 0);
    // An absent or zero level reads as level 1, so the first group of tips is used.
    if (level == 0) level = 1;
    Config tips;
    std::vector<std::string> names;
    if (!tips.loadXml(kTipsFile, "name", &names)) return;
    // Each level owns the names strictly between two hundreds: level 3 takes 301 to 399, and
    // neither 300 nor 400.
    const long low = 100L * level, high = low + 100;
    int32_t count = 0;
    for (const std::string& name : names) {
        char* end = nullptr;
        const long value = std::strtol(name.c_str(), &end, 10);
        // The name must be a number to its last character, so "305a" is not counted.
        if (!name.empty() && *end == '\0' && value > low && value < high) ++count;
    }
    if (count == 0) return;
    // The pick is a number, not an index into names, so a level's tips must be numbered without
    // gaps from low + 1: three tips at level 3 are 301, 302 and 303. A number with no record
    // leaves the label's text as it was.
    const std::string chosen =
        std::to_string(low + tipPick(count, ServerClock::instance()->localMilliseconds()));
    if (const char* text = tips.getString("value", chosen.c_str(), nullptr))
        m_text->setString(text);
}

// --- Loader -----------------------------------------------------------------------------------

SynchronizationLayerLoader* SynchronizationLayerLoader::loader(int32_t mode) {
    auto* made = autoreleasedLoader<SynchronizationLayerLoader>();
    // The mode has to be set before the layout is read, because createCCNode hands it to the
    // layer's constructor.
    made->m_mode = mode;
    return made;
}

CCNode* SynchronizationLayerLoader::createCCNode(CCNode*, CCBReader*) {
    return SynchronizationLayer::create(m_mode);
}
