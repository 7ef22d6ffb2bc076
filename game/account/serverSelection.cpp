/*
 * Holds what the login screens share about servers: saving the chosen one, its state's text and
 * colour, the list popup and the background picture. openServerList reads the popup and attaches
 * it, then fillServerList lays out one button per table entry and shows it. The saved id links the
 * two ends: saveLoginServer writes it and fillServerList reads it back to show the last server.
 */
#include "game/account/serverSelection.h"

#include <cmath>
#include <string>

#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/account/ServerBtn.h"
#include "game/account/ServerListLayer.h"
#include "game/data/ClientConfig.h"
#include "game/data/StringTable.h"
#include "game/data/reportDamagedData.h"
#include "game/foundation/AccountPlatform.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readCCBIFitted.h"

namespace {

constexpr char kDefaultBackgroundFrame[] = "layout/layoutpic/c_logo.png";
// Gap left of and above each server button in the list.
constexpr float kButtonGapX = 55.0f;
constexpr float kButtonGapY = 24.0f;

}  // namespace

void saveLoginServer(const std::string& ip, int32_t port, int32_t id, int32_t zone, int32_t flush) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setStringForKey(kLoginServerIpKey, ip);
    defaults->setIntegerForKey(kLoginServerPortKey, port);
    defaults->setIntegerForKey(kLoginIdKey, id);
    defaults->setIntegerForKey(kZoneIdKey, zone);
    // Only the value 1 writes the defaults out now; with another value the four settings are just
    // set.
    if (flush == 1) defaults->flush();
}

std::string serverStateText(int32_t state) {
    // State 2, for example, looks up "server_tips_2"; a state without a text gives an empty
    // string.
    const std::string key = "server_tips_" + std::to_string(state);
    const char* text = StringTable::shared().get(key.c_str());
    return text ? text : "";
}

ccColor3B serverStateColour(int32_t state) {
    switch (state) {
        case 0: return ccc3(64, 64, 64);
        case 2: return ccc3(235, 82, 7);
        case 3: return ccc3(226, 17, 17);
        // State 1 and any unknown state share this green.
        default: return ccc3(28, 142, 9);
    }
}

ServerBtn* createServerBtn(ServerListLayer* list) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("ServerBtn", ServerBtnLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    // The list is passed as the layout's owner. A failed read or a root of another class gives
    // null, which the caller has to check.
    return dynamic_cast<ServerBtn*>(readCCBIFitted(reader, ServerBtn::kLayout, list, 0, 1, 0));
}

void openServerList(CCNode* layer, const ServerTable& table) {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("ServerListLayer", ServerListLayerLoader::loader());
    // Registered as well because the list's layout holds a server button of its own, the one for
    // the saved server.
    library->registerCCNodeLoader("ServerBtn", ServerBtnLoader::loader());
    auto* reader = new CCBReader(library);
    reader->autorelease();
    auto* list = dynamic_cast<ServerListLayer*>(
        readCCBIFitted(reader, ServerListLayer::kLayout, nullptr, 0, 1, 0));
    if (!list) {
        reportDamagedData(ServerListLayer::kLayout, kDamagedServerList);
        return;
    }
    layer->addChild(list);
    fillServerList(list, table);
}

void fillServerList(ServerListLayer* list, const ServerTable& table) {
    CCScrollView* scroll = list->scrollView();
    // Two buttons share a row, so the count is halved and rounded up: 5 servers need ceil(2.5) = 3
    // rows. The content only ever grows, so a short list keeps the layout's height.
    const float needed = std::ceil(table.size() * 0.5f) * kServerRowHeight;
    const CCSize content = scroll->getContentSize();
    if (content.height < needed) scroll->setContentSize(CCSize(content.width, needed));
    int i = 0;
    for (const auto& [id, entry] : table) {
        ServerBtn* button = createServerBtn(list);
        // A button that cannot be read is skipped without advancing i, so the next one takes its
        // place and no gap appears.
        if (!button) continue;
        button->setEntry(entry.id, entry.name);
        const CCSize& size = button->getContentSize();
        // i % 2 is the column and i / 2 the row. For i = 3 both are 1, so the offset is the
        // button's width plus 110 across and its height plus 48 along the other axis.
        addChildAligned(scroll->getContainer(), button, 0, 0,
                        CCPoint((size.width + kButtonGapX) * (i % 2) + kButtonGapX,
                                (size.height + kButtonGapY) * (i / 2) + kButtonGapY));
        ++i;
    }
    scroll->setContentOffset(CCPoint(0, 0), false);
    const int32_t saved = CCUserDefault::sharedUserDefault()->getIntegerForKey(kLoginIdKey, 0);
    // 0 is no saved server, even where the list has a server 0.
    const auto found = saved != 0 ? table.find(saved) : table.end();
    // A saved server that has left the list is treated like none: its button is hidden rather than
    // offered.
    if (found != table.end())
        list->savedServer()->setEntry(found->second.id, found->second.name);
    else
        list->savedServer()->setVisible(false);
    applyBackgroundIcon(list->backgroundIcon());
    list->show(PopLayer::kDefaultDim);
}

std::string channelBackgroundIcon() {
    AccountPlatform* platform = AccountPlatform::instance();
    // Every channel but the regional one uses channel 0's code in the key, so they all share one
    // configured picture.
    const int32_t channel = platform->channelId() == AccountPlatform::kRegionalChannel
                                ? AccountPlatform::kRegionalChannel
                                : 0;
    const std::string key = "select_server_background_icon_" + platform->channelCode(channel);
    return clientConfig().getString(key.c_str(), nullptr, "");
}

void applyBackgroundIcon(CCSprite* sprite) {
    const std::string frame = channelBackgroundIcon();
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCSpriteFrame* shown =
        frames->spriteFrameByName(frame.empty() ? kDefaultBackgroundFrame : frame.c_str());
    // A frame the cache does not hold leaves the sprite with the picture it already has.
    if (shown) sprite->setDisplayFrame(shown);
}
