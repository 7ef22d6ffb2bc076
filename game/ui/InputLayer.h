#pragma once
#include "engine/CCIMEDelegate.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/ScrollViewDock.h"
#include "game/ui/UILoader.h"

class CCScrollView;

// The popup that hosts an account form ("layout/interface/glideinterface.ccbi") in its scroll
// view "mSV" and lifts it above the on-screen keyboard while the keyboard shows: the view is
// shortened to fit between the keyboard and the top of the screen or of its panel, whichever is
// lower (ScrollViewDock), moved up onto the keyboard and scrolled to the top of the form; when
// the keyboard hides, the view goes back to where and how large the layout made it. It carries
// at most one form (createAccountNodes builds it); the opener shows the popup. A tap outside its
// panel does nothing. A layout without "mSV" traps when read.
class InputLayer : public PopLayer, public LayoutBindings<InputLayer>, public CCIMEDelegate {
public:
    static constexpr char kLayout[] = "layout/interface/glideinterface.ccbi";

    static InputLayer* create();

    // The form in the scroll view; the keyboard moves the view only once it is set.
    void setContent(CCNode* content) { m_content = content; }
    CCNode* content() const { return m_content; }
    // Removes every node of the scroll view's container and makes its content the view's size.
    void clearContent();
    // Turns the on-screen keyboard off and closes the popup (closeWithIme).
    void onClickedClose(CCObject* sender, CCControlEvent event);

    CCScrollView* scrollView() const { return mSV; }

    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override;
    void onTouchOutside() override {}

private:
    friend class LayoutBindings<InputLayer>;
    template <class F>
    static void forEachMember(InputLayer& o, F&& f) {
        f("mSV", o.mSV);
    }
    static const LayoutButton<InputLayer> kButtons[];
    void onLayoutBound();

    CCScrollView* mSV = nullptr;
    CCNode* m_content = nullptr;  // inside the scroll view, which owns it
    ScrollViewDock m_dock;
};

class InputLayerLoader : public UILoader<InputLayer, CCLayerLoader, InputLayerLoader> {};
