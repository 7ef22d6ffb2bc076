/*
 * Carries the shared work of the building popups: binding by shape, bars, title, cost block and
 * the two buttons. The layout read comes first and ends in onLayoutBound, which hangs the bars on
 * their backgrounds; refresh then looks the building up by its id and writes everything from its
 * record and table rows. Between the shared title and cost block it calls the member's fill, which
 * sets its own bars and labels through setBar, setPair and the like. A node that is null is
 * skipped along the way, so one path serves panels with different layouts.
 */
#include "game/buildings/BuildingPanel.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/CCGeometry.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/BuildingData.h"
#include "game/data/Cost.h"
#include "game/data/PlayerState.h"
#include "game/data/ResourceMgr.h"
#include "game/data/StringTable.h"
#include "game/ui/CoverButton.h"
#include "game/ui/GoodsCard.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/percentOf.h"

namespace {

const char* const kBuildingPanelGreenBar = "layout/layoutpic/c_shujutiao_lvsetiao_fangge.png";
const char* const kYellowBar = "layout/layoutpic/c_shujutiao_huangsetiao_fangge.png";
// The size of the cost icon.
constexpr int kCostIconSize = 2;

// Leaves the sprite as it is when the cache has no frame of that name.
void setFrame(CCSprite* sprite, const std::string& frameName) {
    if (!sprite) return;
    if (CCSpriteFrame* frame =
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str()))
        sprite->setDisplayFrame(frame);
}

}  // namespace

BuildingPanel::BuildingPanel(BuildingPanelShape shape)
    : PopLayer(true), m_shape(std::move(shape)) {}

float BuildingPanel::percentOf(float value, float whole) {
    return ::percentOf(value, whole);
}

bool BuildingPanel::accepts(int16_t type) const {
    return std::find(m_shape.types.begin(), m_shape.types.end(), type) != m_shape.types.end();
}

// The shape holds std::string names, so this compares the text and not the pointers.
bool BuildingPanel::binds(const char* name) const {
    return std::find(m_shape.nodes.begin(), m_shape.nodes.end(), name) != m_shape.nodes.end();
}

// The close name must not be null, since strcmp reads it. The upgrade name is null in an
// information panel and is tested first.
SEL_CCControlHandler BuildingPanel::handlerNamed(const char* name) const {
    if (std::strcmp(name, m_shape.closeHandler) == 0)
        return static_cast<SEL_CCControlHandler>(&BuildingPanel::onClickedClose);
    if (m_shape.upgradeHandler && std::strcmp(name, m_shape.upgradeHandler) == 0)
        return static_cast<SEL_CCControlHandler>(&BuildingPanel::onClickedUpgrade);
    return nullptr;
}

void BuildingPanel::onLayoutBound() {
    // In the order of Bar, because the loop index picks both the background here and the slot in
    // m_green and m_yellow.
    CCNode* backgrounds[kBarCount] = {mGoldBG, mHPBG, mGeneBG};
    for (int bar = 0; bar < kBarCount; ++bar) {
        if (!backgrounds[bar]) continue;
        // The green bar goes in last so that it is drawn over the yellow one.
        if (isUpgrade()) m_yellow[bar] = addBar(backgrounds[bar], true);
        m_green[bar] = addBar(backgrounds[bar], false);
    }
}

CCProgressTimer* BuildingPanel::addBar(CCNode* holder, bool yellow) {
    if (!holder) return nullptr;
    CCProgressTimer* bar =
        UIHelpers::makeProgressBar(yellow ? kYellowBar : kBuildingPanelGreenBar, 0);
    if (bar) addChildAligned(holder, bar, 1, 1, CCPoint());
    return bar;
}

void BuildingPanel::onClickedClose(CCObject*, CCControlEvent) {
    close();
}

void BuildingPanel::onClickedUpgrade(CCObject*, CCControlEvent) {
    // -1 stands for no building and must not reach the cast below, which would make it a huge id.
    if (m_buildingId == -1) return;
    // The request may open the exchange box or a notice: the panel lives until closed.
    retain();
    PlayerState::instance()->startBuildingUpgrade(static_cast<uint32_t>(m_buildingId));
    close();
    release();
}

void BuildingPanel::refresh() {
    const s_building_info* building =
        m_buildingId == -1
            ? nullptr
            : PlayerState::instance()->findBuilding(static_cast<uint32_t>(m_buildingId));
    // The kind is checked against the shape before the table is asked, so a null entry covers a
    // building that is gone, of a foreign type or without a table entry.
    const BuildingTypeInfo* entry = building && accepts(building->kind)
                                        ? BuildingData::instance()->find(building->kind)
                                        : nullptr;
    // With a levelCount of 10, a level 9 building still gets its upgrade panel, showing level 10;
    // at level 10 the panel closes, as there is no next row to show.
    if (!entry || (isUpgrade() && building->level >= entry->levelCount())) {
        close();
        return;
    }
    fillTitleAndIcon(*building, *entry);
    fill(*building, *entry);
    if (isUpgrade()) fillCostBlock(*building, *entry);
    if (mDesc) mDesc->setString(entry->desc.c_str());
}

void BuildingPanel::fillTitleAndIcon(const s_building_info& building,
                                     const BuildingTypeInfo& entry) {
    // The picture follows the same level as the title: an upgrade panel for a level 3 building
    // shows 4 in the title and loads the picture ending in "4.png".
    const int32_t level = isUpgrade() ? building.level + 1 : building.level;
    const std::string shown = std::to_string(level);
    setText(mTitle, isUpgrade()
                        ? entry.name + "(" + textOf("level_up_to") + shown + textOf("level") + "?)"
                        : infoTitle(entry, level));
    setFrame(mIcon, entry.pic_name + shown + ".png");
}

void BuildingPanel::fillCostBlock(const s_building_info& building, const BuildingTypeInfo& entry) {
    const int32_t next = building.level + 1;
    // What the upgrade button will take, in what it will be taken in.
    const Cost cost = Cost::ofUpgrade(building.kind, building.level);
    setText(mCost, std::to_string(cost.amount));
    if (mCost)
        mCost->setColor(GoodsCard::priceColour(
            ResourceMgr::instance()->isEnough(cost.resource, cost.amount, false)));
    // A negative resource has no icon and would turn into a huge number in the cast, so the icon
    // is left alone.
    if (cost.resource >= 0)
        setFrame(mCostType,
                 UIHelpers::resourceIconPath(static_cast<unsigned>(cost.resource), kCostIconSize));
    // A negative time in the table is shown as zero.
    setText(mCostTime, UIHelpers::formatDuration(
                           std::max(0, valueAt(entry, next, &BuildingLevelInfo::uplevel_time))));
    setText(mLobbyLevel, std::to_string(valueAt(entry, next, &BuildingLevelInfo::lobby_level)));
    // The grey look belongs to the button's parent; when that is not a CoverButton the cast gives
    // null and nothing is greyed.
    if (auto* cover = mBtn ? dynamic_cast<CoverButton*>(mBtn->getParent()) : nullptr)
        cover->setGray(
            !PlayerState::instance()->canUpgradeBuilding(static_cast<uint32_t>(m_buildingId)));
}

void BuildingPanel::setBar(Bar bar, float value, float whole) {
    if (m_green[bar]) m_green[bar]->setPercentage(percentOf(value, whole));
}

// Both bars share the top level's value as their whole, so they can be compared. With 100 now, 150
// next and 400 at the top, green stands at 25 percent and yellow at 37.5, its end showing past the
// green as the gain, and the label reads "100+50".
void BuildingPanel::setPair(Bar bar, CCLabelBMFont* label, int32_t atLevel, int32_t atNext,
                            int32_t atTop, const char* prefix, const char* suffix) {
    setBar(bar, static_cast<float>(atLevel), static_cast<float>(atTop));
    if (m_yellow[bar])
        m_yellow[bar]->setPercentage(
            percentOf(static_cast<float>(atNext), static_cast<float>(atTop)));
    // The difference is taken in 64 bits, so two far apart 32-bit values cannot overflow.
    setText(label, prefix + std::to_string(atLevel) + "+" +
                       std::to_string(int64_t{atNext} - atLevel) + suffix);
}

void BuildingPanel::setColumnPair(Bar bar, CCLabelBMFont* label, const BuildingTypeInfo& entry,
                                  int32_t level, int32_t BuildingLevelInfo::*column) {
    setPair(bar, label, valueAt(entry, level, column), valueAt(entry, level + 1, column),
            valueAt(entry, entry.levelCount(), column));
}

// A value of 0 gives an empty bar and "0/0", since percentOf answers 0 for a whole of 0.
void BuildingPanel::setFullBar(Bar bar, CCLabelBMFont* label, int32_t value) {
    setBar(bar, static_cast<float>(value), static_cast<float>(value));
    setText(label, ofText(value, value));
}

std::string BuildingPanel::infoTitle(const BuildingTypeInfo& entry, int32_t level) {
    return entry.name + "(" + textOf("level_title") + ":" + std::to_string(level) + ")";
}

std::string BuildingPanel::textOf(const char* key) {
    const char* text = StringTable::shared().find(key);
    return text ? text : key;
}

void BuildingPanel::setText(CCLabelBMFont* label, const std::string& text) {
    if (label) label->setString(text.c_str());
}

std::string BuildingPanel::ofText(int64_t value, int64_t whole) {
    return std::to_string(value) + "/" + std::to_string(whole);
}

// Levels count from 1 and rows from 0: level 3 reads row 2. Levels of 1 or less all read row 0,
// which also keeps a negative level out of the unsigned cast. An entry without rows gives null.
const BuildingLevelInfo* BuildingPanel::rowAt(const BuildingTypeInfo& entry, int32_t level) {
    const size_t row = level <= 1 ? 0 : static_cast<size_t>(level) - 1;
    return row < entry.levels.size() ? &entry.levels[row] : nullptr;
}

// The column is a pointer to member, so one function serves every int32_t column of the row.
int32_t BuildingPanel::valueAt(const BuildingTypeInfo& entry, int32_t level,
                               int32_t BuildingLevelInfo::*column) {
    const BuildingLevelInfo* row = rowAt(entry, level);
    return row ? row->*column : 0;
}
