#pragma once
#include "engine/extension/CCLayerLoader.h"
#include "game/heroes/ConvertLayer.h"
#include "game/ui/UILoader.h"

// The compose popup of a recipe with a stuff ("layout/interface/composeclew_02.ccbi"): the
// source, stuff and target cells with their names, the description, the meat cost, and for
// the three targets the store sells a way (kept hidden otherwise) to the store's items while
// the recipe cannot be met.
class ConvertTwoLayer : public ConvertLayer, public LayoutBindings<ConvertTwoLayer> {
public:
    static ConvertTwoLayer* create();

    // Opens the store's item goods (class 4) and closes.
    void onClickedOwn(CCObject* sender, CCControlEvent event);

    // Nodes of the layout that other screens and the tests read.
    CCNode* back() const { return button_back; }
    CCNode* materialRoot() const { return mMaterRoot; }
    CCLabelTTF* materialTitleLabel() const { return mMaterRootTitle; }
    CCNode* sourceRoot() const { return mSrcRoot; }

protected:
    bool fill(int32_t itemId) override;

private:
    friend class LayoutBindings<ConvertTwoLayer>;
    // The members of both popups, then this one's; each may be left out (fill checks them).
    template <class F>
    static void forEachMember(ConvertTwoLayer& o, F&& f);
    static const LayoutButton<ConvertTwoLayer> kButtons[];
    // Hidden until showFor, the way to the store too.
    void onLayoutBound();

    CCNode* mSrcRoot = nullptr;  // nodes of the layout
    CCNode* mMaterRoot = nullptr;
    CCNode* mDesRoot = nullptr;
    CCLabelTTF* mSrcRootTitle = nullptr;
    CCLabelTTF* mMaterRootTitle = nullptr;
    CCLabelTTF* mDesRootTitle = nullptr;
    CCNode* button_back = nullptr;
};

class ConvertTwoLayerLoader
    : public UILoader<ConvertTwoLayer, CCLayerLoader, ConvertTwoLayerLoader> {};
