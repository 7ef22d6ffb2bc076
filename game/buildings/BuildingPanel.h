#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/extension/CCBSelectorResolver.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;
class CCProgressTimer;
class CCSprite;
struct BuildingLevelInfo;
struct BuildingTypeInfo;
struct s_building_info;

// What one member of the building panel family is: the building types it shows, the node
// names its layout binds (each one required unless optional), its handlers' names in the
// layout, and whether it shows the next level (an upgrade panel) or the current one (an
// information panel).
struct BuildingPanelShape {
    std::vector<int16_t> types;
    std::vector<std::string> nodes;
    const char* closeHandler;
    const char* upgradeHandler;  // null: an information panel
    // A node that is missing or of another class binds null instead of trapping.
    bool optionalNodes = false;
};

// The information and upgrade popups of the buildings, opened by the building menu for the
// selected building. The menu writes the building's id and calls refresh, which reads the
// building's record and the type's table rows and fills the title, the picture, the bars, the
// description and, in an upgrade panel, the cost block and the upgrade button; the panel
// closes itself instead when the building is gone, of another type, has no table entry or
// (upgrade) stands at its type's top level. A layout that lacks a node its member binds, or
// binds one of another kind, traps when read, unless the member's nodes are optional. Each
// member of the family is read through BuildingPanelBindings.
class BuildingPanel : public PopLayer {
public:
    // The bar backgrounds, each with one green bar (information) or a yellow bar under a green
    // one (upgrade).
    enum Bar { kGoldBar, kHpBar, kGeneBar, kBarCount };

    void setBuildingId(int32_t id) { m_buildingId = id; }
    int32_t buildingId() const { return m_buildingId; }
    void refresh();

    void onClickedClose(CCObject* sender, CCControlEvent event);
    // Asks the player state to start the upgrade of the building, then closes; nothing while
    // the panel has no building.
    void onClickedUpgrade(CCObject* sender, CCControlEvent event);

    bool isUpgrade() const { return m_shape.upgradeHandler != nullptr; }
    bool optionalNodes() const { return m_shape.optionalNodes; }
    CCProgressTimer* greenBar(Bar bar) const { return m_green[bar]; }
    CCProgressTimer* yellowBar(Bar bar) const { return m_yellow[bar]; }

    // The percentage of value against whole as a bar takes it: 0 when whole is 0 or less,
    // kept within 0 to 100.
    static float percentOf(float value, float whole);
    // A bar at 0 percent added centred to the holder: green (the value now) or yellow (the
    // next value); null without a holder or the bar's picture.
    static CCProgressTimer* addBar(CCNode* holder, bool yellow);
    // "%d/%d" of the two values.
    static std::string ofText(int64_t value, int64_t whole);
    // The string-table text of a key, or the key itself when the table has none.
    static std::string textOf(const char* key);
    // Nothing for a null label.
    static void setText(CCLabelBMFont* label, const std::string& text);

    // The layout's nodes as the screen shows them; null where the layout has none.
    CCLabelBMFont* titleLabel() const { return mTitle; }
    CCSprite* icon() const { return mIcon; }
    CCLabelBMFont* goldLabel() const { return mGold; }
    CCLabelBMFont* hpLabel() const { return mHP; }
    CCLabelBMFont* productionLabel() const { return mGene; }
    CCLabelTTF* description() const { return mDesc; }
    CCLabelBMFont* costLabel() const { return mCost; }
    CCLabelBMFont* costTimeLabel() const { return mCostTime; }
    CCLabelBMFont* lobbyLevelLabel() const { return mLobbyLevel; }
    CCControlButton* upgradeButton() const { return mBtn; }
    CCNode* goldBackground() const { return mGoldBG; }

protected:
    // The layout's nodes (its node tree holds them); null when the member binds no such name.
    CCLabelBMFont* mTitle = nullptr;  // "mTitle", or "mTitles"
    CCSprite* mIcon = nullptr;
    CCLabelBMFont* mGold = nullptr;
    CCLabelBMFont* mHP = nullptr;  // "mHP", or "mHPNum"
    CCLabelBMFont* mGene = nullptr;
    CCLabelTTF* mDesc = nullptr;
    CCLabelBMFont* mCost = nullptr;
    CCLabelBMFont* mCostTime = nullptr;
    CCSprite* mCostType = nullptr;
    CCLabelBMFont* mLobbyLevel = nullptr;
    CCControlButton* mBtn = nullptr;
    CCNode* mGoldBG = nullptr;
    CCNode* mHPBG = nullptr;
    CCNode* mGeneBG = nullptr;

    explicit BuildingPanel(BuildingPanelShape shape);

    // The member's own bars and labels for the building at level L of its type's entry.
    virtual void fill(const s_building_info& building, const BuildingTypeInfo& entry) = 0;

    // A green bar at value against whole.
    void setBar(Bar bar, float value, float whole);
    // A bar pair of an upgrade panel for one column: green at its value at level L, yellow at
    // L + 1, both against the top level M; the label shows the value at L and the increase,
    // between prefix and suffix.
    void setPair(Bar bar, CCLabelBMFont* label, int32_t atLevel, int32_t atNext, int32_t atTop,
                 const char* prefix = "", const char* suffix = "");

    // The pair of one column of the entry, at the building's level, the next and the top.
    void setColumnPair(Bar bar, CCLabelBMFont* label, const BuildingTypeInfo& entry, int32_t level,
                       int32_t BuildingLevelInfo::*column);
    // A full bar of a value, its label "%d/%d" with the value twice.
    void setFullBar(Bar bar, CCLabelBMFont* label, int32_t value);

    // The information title of a level: the display name, then "(level_title:level)".
    static std::string infoTitle(const BuildingTypeInfo& entry, int32_t level);
    // The family's nodes that the shape names, each with its layout name, required unless the
    // shape's nodes are optional. A member with nodes of its own hands them to f after these.
    template <class F>
    static void forEachMember(BuildingPanel& p, F&& f) {
        const LayoutMember kind =
            p.m_shape.optionalNodes ? LayoutMember::kOptional : LayoutMember::kRequired;
        const auto named = [&p, &f, kind](const char* name, auto*& member) {
            if (p.binds(name)) f(name, member, kind);
        };
        named("mTitle", p.mTitle);
        named("mTitles", p.mTitle);
        named("mIcon", p.mIcon);
        named("mGold", p.mGold);
        named("mHP", p.mHP);
        named("mHPNum", p.mHP);
        named("mGene", p.mGene);
        named("mDesc", p.mDesc);
        named("mCost", p.mCost);
        named("mCostTime", p.mCostTime);
        named("mCostType", p.mCostType);
        named("mLobbyLevel", p.mLobbyLevel);
        named("mBtn", p.mBtn);
        named("mGoldBG", p.mGoldBG);
        named("mHPBG", p.mHPBG);
        named("mGeneBG", p.mGeneBG);
    }
    // The close or upgrade handler by the name the shape gives it in the layout, or null.
    SEL_CCControlHandler handlerNamed(const char* name) const;
    // Adds the bars to the backgrounds the layout has.
    void onLayoutBound();

    // The level row of an entry (level 0 reads the first row); null beyond the top level.
    static const BuildingLevelInfo* rowAt(const BuildingTypeInfo& entry, int32_t level);
    // A column of the row of a level, 0 where there is no such row.
    static int32_t valueAt(const BuildingTypeInfo& entry, int32_t level,
                           int32_t BuildingLevelInfo::*column);

private:
    bool accepts(int16_t type) const;
    bool binds(const char* name) const;
    void fillTitleAndIcon(const s_building_info& building, const BuildingTypeInfo& entry);
    void fillCostBlock(const s_building_info& building, const BuildingTypeInfo& entry);

    BuildingPanelShape m_shape;
    int32_t m_buildingId = -1;
    CCProgressTimer* m_green[kBarCount] = {};  // children of the bar backgrounds
    CCProgressTimer* m_yellow[kBarCount] = {};
};
