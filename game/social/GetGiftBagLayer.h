#pragma once
#include <cstdint>

#include "engine/CCIMEDelegate.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/data/GiftCodeRequest.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CursorTextBox;

// The gift-code popup ("layout/interface/gift_01.ccbi"): a box of up to eight letters and
// digits, its panel kept above the keyboard, and one code sent per opening. An accepted code
// opens the gift popup with its rewards and closes this one; a refused one is told and the
// popup takes no further code, as is one the server leaves unanswered (GiftCodeRequest). Only
// the answer to a code this popup sent is heard, and the code itself is kept nowhere but in its
// request. A tap outside does not close it; a missing layout
// member traps.
class GetGiftBagLayer : public PopLayer,
                        public LayoutBindings<GetGiftBagLayer>,
                        public CCIMEDelegate {
public:
    // The box's width: letters and digits count 1.
    static constexpr int kCodeUnits = 8;

    // A new autoreleased popup, or null.
    static GetGiftBagLayer* create();

    GetGiftBagLayer();
    ~GetGiftBagLayer() override;

    // Shown with the ordinary dim, and input begins (the keyboard opens).
    void onEnter() override;
    void onExit() override;
    void onTouchOutside() override {}

    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override;

    // Checks the box's code and sends it, unless a code was sent already.
    void submit();
    bool codeSent() const { return m_sent; }
    CursorTextBox* codeBox() const { return m_box; }

    // Nodes of the layout that other screens and the tests read.
    CCNode* pad() const { return mShowPad; }

private:
    friend class LayoutBindings<GetGiftBagLayer>;
    // Every member the layout binds, with its name.
    template <class F>
    static void forEachMember(GetGiftBagLayer& o, F&& f);
    static const LayoutButton<GetGiftBagLayer> kButtons[];
    // Remembers the panel's place and builds the code box.
    void onLayoutBound();

    void onClickedOK(CCObject*, CCControlEvent) { submit(); }
    void onClickedClose(CCObject*, CCControlEvent);
    void onAnswer(int32_t result, const GiftCodeRequest::Keys& keys);

    CursorTextBox* m_box = nullptr;  // in the popup's tree
    CCPoint m_padPosition;
    bool m_sent = false;
    GiftCodeRequest m_request;

    CCNode* mTextBoxRoot = nullptr;  // the popup's tree holds them
    CCNode* mShowPad = nullptr;
};

class GetGiftBagLayerLoader
    : public UILoader<GetGiftBagLayer, CCLayerLoader, GetGiftBagLayerLoader> {};
