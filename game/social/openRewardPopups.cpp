/*
 * Opens four popups through openPopupAs, each with its own class, loader and layout, then gives
 * the layer its content. The gained item and hero only receive their id here, while the award and
 * the achievements are refreshed and then shown with a dim. Failure is a null return in each case,
 * logged for the latter two.
 */
#include "game/social/openRewardPopups.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "game/social/AchievementLayer.h"
#include "game/social/EnterPrizeLayer.h"
#include "game/social/GainHeroLayer.h"
#include "game/social/GainItemLayer.h"
#include "game/ui/openPopupAs.h"

namespace {
constexpr int kOpenRewardPopupsPopupZ = 2;
}  // namespace

GainItemLayer* openGainItemLayer(CCNode* parent, int32_t itemId) {
    GainItemLayer* layer = openPopupAs<GainItemLayer, GainItemLayerLoader>(
        "layout/interface/hddj.ccbi", "GainItemLayer", parent, kOpenRewardPopupsPopupZ);
    // Also runs for a popup that was already open, which then changes to the new item.
    if (layer) layer->setItem(itemId);
    return layer;
}

GainHeroLayer* openGainHeroLayer(CCNode* parent, int32_t heroType) {
    GainHeroLayer* layer = openPopupAs<GainHeroLayer, GainHeroLayerLoader>(
        "layout/interface/hdyx.ccbi", "GainHeroLayer", parent, kOpenRewardPopupsPopupZ);
    if (layer) layer->setHero(heroType);
    return layer;
}

EnterPrizeLayer* openEnterPrizeLayer(CCNode* parent) {
    EnterPrizeLayer* layer = openPopupAs<EnterPrizeLayer, EnterPrizeLayerLoader>(
        "layout/interface/landhortation.ccbi", "EnterPrizeLayer", parent, kOpenRewardPopupsPopupZ);
    if (!layer) {
        CCLog("openEnterPrizeLayer: the seven-day award cannot be opened");
        return nullptr;
    }
    // Content comes first and showing last, so the award does not appear with stale or empty
    // contents.
    layer->fill();
    layer->refresh();
    layer->show(PopLayer::kDefaultDim);
    return layer;
}

AchievementLayer* openAchievementLayer(CCNode* parent) {
    // Checked before opening, so that a missing parent is not reported below as an unreadable
    // layout.
    if (!parent) CC_TRAP("the achievements opened without a parent");
    AchievementLayer* layer = openPopupAs<AchievementLayer, AchievementLayerLoader>(
        "layout/interface/cj.ccbi", "AchievementLayer", parent, kOpenRewardPopupsPopupZ);
    if (!layer) {
        CCLog("openAchievementLayer: layout/interface/cj.ccbi cannot be read; no achievements");
        return nullptr;
    }
    layer->refresh();
    layer->show(PopLayer::kDefaultDim);
    return layer;
}
