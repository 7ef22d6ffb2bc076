#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/buildings/BuildingPanelBindings.h"
#include "game/ui/UILoader.h"

class CCScale9Sprite;
class CCSprite;

// The sentry's information panel: its hit points against the type's top level and the hero
// posted at it (level, quality frame, portrait, elite mark), filled once per refresh. The
// sentry has no upgrade panel. Every way of closing leaves the panel without a building.
class SentryInfoLayer : public BuildingPanelBindings<SentryInfoLayer> {
public:
    static SentryInfoLayer* create();
    SentryInfoLayer();

    // Shows the block of the hero posted at the building, or hides it when none is.
    void refreshGuardHero();
    void close() override;

    // The layout's nodes as the screen shows them; null where the layout has none.
    CCScale9Sprite* heroQualityFrame() const { return mHeroIcon; }
    CCNode* guardBlock() const { return yxsm; }
    CCSprite* eliteMark() const { return mElite; }
    CCLabelBMFont* heroLevelLabel() const { return mLevel; }
    CCSprite* heroPortrait() const { return mImage; }

protected:
    void fill(const s_building_info& building, const BuildingTypeInfo& entry) override;

private:
    friend class LayoutBindings<SentryInfoLayer>;
    template <class F>
    static void forEachMember(SentryInfoLayer& p, F&& f) {
        BuildingPanel::forEachMember(p, f);
        f("mHp", p.mHP);
        f("mHPBack", p.mHPBG);
        f("yxsm", p.yxsm);
        f("mLevel", p.mLevel);
        f("mHeroIcon", p.mHeroIcon);
        f("mImage", p.mImage);
        f("mElite", p.mElite);
    }

    // Nodes of the layout; the hit points are "mHp" (mHP) over "mHPBack" (mHPBG).
    CCNode* yxsm = nullptr;  // the guard hero's block
    CCLabelBMFont* mLevel = nullptr;
    CCScale9Sprite* mHeroIcon = nullptr;  // the quality frame
    CCSprite* mImage = nullptr;
    CCSprite* mElite = nullptr;
};

class SentryInfoLayerLoader
    : public UILoader<SentryInfoLayer, CCLayerLoader, SentryInfoLayerLoader> {};
