#pragma once
#include <array>
#include <cstdint>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelBMFont;
class CCLabelTTF;

// The grid of letters or digits an ornament can show ("layout/interface/switch.ccbi"), opened
// when a new lettered (type 100) or numbered (type 101) ornament is placed and by the building
// menu's change button. Its cells (OrnamentFontBtn) act on the choice and close it.
class OrnamentGoodsSelect : public PopLayer,
                            public CCBSelectorResolver,
                            public CCBMemberVariableAssigner,
                            public CCNodeLoaderListener {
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
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

private:
    int32_t m_id = -1;
    int32_t m_type = -1;
    std::array<CCNode*, kLetters> m_anchors{};  // children of the layout, held by it
    CCLabelBMFont* m_tile = nullptr;
    CCLabelTTF* m_notice = nullptr;
};

class OrnamentGoodsSelectLoader
    : public UILoader<OrnamentGoodsSelect, CCLayerLoader, OrnamentGoodsSelectLoader> {};
