#pragma once
#include <cstdint>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;
class CCSprite;

// The offer of a paid chest ("layout/interface/storehouse.ccbi"): its name, text, picture and
// diamond price, white when the diamonds reach it and red when not. OK hands the chest to the
// treasure manager (GambleTreasureEvent), which pays and asks the server; "hongbtn" or a tap
// outside the panel gives the chest up. A layout without one of its members traps when read.
class OpenTreasureLayer : public PopLayer, public LayoutBindings<OpenTreasureLayer> {
public:
    static constexpr char kLayout[] = "layout/interface/storehouse.ccbi";

    static OpenTreasureLayer* create();
    // The offer under the UI root (the open one, or one read from its layout) set for the
    // chest; null when it cannot be opened.
    static OpenTreasureLayer* open(int32_t treasureId, int32_t kind);

    // Kind 1 shows the silver chest, any other the gold one; then the offer with the ordinary
    // dim.
    void setTreasure(int32_t id, int32_t kind);
    void onOK(CCObject* sender, CCControlEvent event);
    void onCancel(CCObject* sender, CCControlEvent event);
    void onTouchOutside() override;
    int32_t treasureId() const { return m_treasureId; }

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* priceLabel() const { return mCost; }

private:
    friend class LayoutBindings<OpenTreasureLayer>;
    template <class F>
    static void forEachMember(OpenTreasureLayer& o, F&& f) {
        f("mTitle", o.mTitle);
        f("mTTF", o.mTTF);
        f("mIcon", o.mIcon);
        f("mCost", o.mCost);
    }
    static const LayoutButton<OpenTreasureLayer> kButtons[];

    int32_t m_treasureId = -1;

    CCLabelTTF* mTTF = nullptr;

    CCLabelBMFont* mTitle = nullptr;  // the offer's tree holds these
    CCSprite* mIcon = nullptr;
    CCLabelBMFont* mCost = nullptr;
};

class OpenTreasureLayerLoader
    : public UILoader<OpenTreasureLayer, CCLayerLoader, OpenTreasureLayerLoader> {};
