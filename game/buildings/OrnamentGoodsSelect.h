#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;

// The grid of letters or digits an ornament can show ("layout/interface/switch.ccbi"), opened
// when a new lettered (type 100) or numbered (type 101) ornament is placed and by the building
// menu's change button. Its cells (OrnamentFontBtn) act on the choice and close it.
class OrnamentGoodsSelect : public PopLayer, public LayoutBindings<OrnamentGoodsSelect> {
public:
    static constexpr char kLayout[] = "layout/interface/switch.ccbi";
    static constexpr char kCellLayout[] = "layout/common/switch_btn.ccbi";
    static constexpr int32_t kLettered = 100;
    static constexpr int32_t kNumbered = 101;
    static constexpr int kLetters = 26;
    static constexpr int kDigits = 10;

    // A new autoreleased popup, or null.
    static OrnamentGoodsSelect* create();
    // The grid open under the parent, else one read under it at z-order 2, set up for the id
    // (a building's with flag 1, a goods' with flag 0) and type; null when it cannot be read.
    static OrnamentGoodsSelect* open(CCNode* parent, int32_t id, int32_t type, uint8_t change);

    // Makes a cell per value of the type in its anchor and shows the grid; another type makes
    // no cells.
    void setup(int32_t id, int32_t type, uint8_t change);

    int32_t id() const { return m_id; }
    int32_t type() const { return m_type; }

    void onClose(CCObject* sender, CCControlEvent event);

private:
    friend class LayoutBindings<OrnamentGoodsSelect>;
    template <class F>
    static void forEachMember(OrnamentGoodsSelect& p, F&& f) {
        for (int i = 0; i < kLetters; ++i)
            f(("mFontNode" + std::to_string(i)).c_str(), p.m_anchors[i]);
        f("mTile", p.m_tile);
        f("mNotice", p.m_notice);
    }
    static const LayoutButton<OrnamentGoodsSelect> kButtons[];

    int32_t m_id = -1;
    int32_t m_type = -1;
    std::array<CCNode*, kLetters> m_anchors{};  // children of the layout, held by it
    CCLabelBMFont* m_tile = nullptr;
    CCLabelTTF* m_notice = nullptr;
};

class OrnamentGoodsSelectLoader
    : public UILoader<OrnamentGoodsSelect, CCLayerLoader, OrnamentGoodsSelectLoader> {};
