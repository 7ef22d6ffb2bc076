#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCProgressTimer;
class CCSprite;

// The information popup of a wild animal ("layout/interface/bljm.ccbi"): its name and kind,
// picture and description, its meat stock against what it carries at most, the time that
// stock stands for and its rate per hour. The stock and the time follow the animal every frame
// while it exists; once it is gone the popup keeps its last values. A node the layout lacks
// stays null and is passed over.
class AnimalInfoLayer : public PopLayer, public LayoutBindings<AnimalInfoLayer> {
public:
    static AnimalInfoLayer* create();

    void setAnimalId(int32_t id) { m_animalId = id; }
    int32_t animalId() const { return m_animalId; }
    // Fills the title, picture, rate and description, or closes when the animal or its kind's
    // row is missing.
    void refresh();
    void update(float dt) override;

    void onClickedBattle(CCObject* sender, CCControlEvent event);

    CCProgressTimer* stockBar() const { return m_stockBar; }
    CCProgressTimer* timeBar() const { return m_timeBar; }
    CCProgressTimer* rateBar() const { return m_rateBar; }

    // The layout's nodes as the screen shows them; null where the layout has none.
    CCLabelBMFont* timeLabel() const { return mHP; }
    CCLabelBMFont* meatLabel() const { return mGold; }
    CCLabelBMFont* titleLabel() const { return mTitle; }
    CCLabelBMFont* rateLabel() const { return mGene; }

private:
    friend class LayoutBindings<AnimalInfoLayer>;
    template <class F>
    static void forEachMember(AnimalInfoLayer& p, F&& f) {
        f("mGold", p.mGold, LayoutMember::kOptional);
        f("mGoldBG", p.mGoldBG, LayoutMember::kOptional);
        f("mGene", p.mGene, LayoutMember::kOptional);
        f("mGeneBG", p.mGeneBG, LayoutMember::kOptional);
        f("mHP", p.mHP, LayoutMember::kOptional);
        f("mHPBG", p.mHPBG, LayoutMember::kOptional);
        f("mIcon", p.mIcon, LayoutMember::kOptional);
        f("mDesc", p.mDesc, LayoutMember::kOptional);
        f("mTitle", p.mTitle, LayoutMember::kOptional);
        f("mCloseRoot", p.mCloseRoot, LayoutMember::kOptional);
    }
    static const LayoutButton<AnimalInfoLayer> kButtons[];
    void onLayoutBound();

    CCProgressTimer* m_stockBar = nullptr;  // children of their backgrounds
    CCProgressTimer* m_timeBar = nullptr;
    CCProgressTimer* m_rateBar = nullptr;
    int32_t m_animalId = -1;

    // The layout's nodes (its node tree holds them), null when absent.
    CCLabelBMFont* mGold = nullptr;
    CCNode* mGoldBG = nullptr;
    CCLabelBMFont* mGene = nullptr;
    CCNode* mGeneBG = nullptr;
    CCLabelBMFont* mHP = nullptr;
    CCNode* mHPBG = nullptr;
    CCSprite* mIcon = nullptr;
    CCLabelTTF* mDesc = nullptr;
    CCLabelBMFont* mTitle = nullptr;
    CCNode* mCloseRoot = nullptr;
};

class AnimalInfoLayerLoader
    : public UILoader<AnimalInfoLayer, CCLayerLoader, AnimalInfoLayerLoader> {};
