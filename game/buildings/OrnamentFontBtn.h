#pragma once
#include <cstdint>

#include "engine/extension/CCBSelectorResolver.h"
#include "game/ui/CoverButton.h"
#include "game/ui/LayoutBindings.h"

class CCControlButton;
class CCLabelTTF;

// One cell of the ornament grid ("layout/common/switch_btn.ccbi"): a letter or a digit. With
// the change flag it gives a placed ornament that variant (told to the server and the village);
// without, it places the new ornament of the goods with it. Either way the grid closes.
class OrnamentFontBtn : public CoverButton, public LayoutBindings<OrnamentFontBtn> {
public:
    static OrnamentFontBtn* create();

    void setup(int32_t id, int32_t value, int32_t type, uint8_t change);
    void onClickedFont(CCObject* sender, CCControlEvent event);

    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

private:
    friend class LayoutBindings<OrnamentFontBtn>;
    template <class F>
    static void forEachMember(OrnamentFontBtn& p, F&& f) {
        f("mFontBtnPic", p.m_fontBtnPic);
        f("mFontShow", p.m_fontShow);
    }
    static const LayoutButton<OrnamentFontBtn> kButtons[];

    void closeGrid();

    CCControlButton* m_fontBtnPic = nullptr;  // children of the layout, held by it
    CCLabelTTF* m_fontShow = nullptr;
    int32_t m_id = -1;
    int32_t m_value = 0;
    int32_t m_type = 0;
    uint8_t m_change = 0;
};

class OrnamentFontBtnLoader
    : public UILoader<OrnamentFontBtn, CCNodeLoader, OrnamentFontBtnLoader> {};
