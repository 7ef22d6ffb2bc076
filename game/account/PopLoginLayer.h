#pragma once
#include <cstdint>
#include <string>

#include "engine/CCIMEDelegate.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CoverButton;
class CursorTextBox;
class ImeMutex;

// The own platform's account popup ("layout/interface/debarkation_01.ccbi"): an account name
// (account characters, 32 units) and a password (letters and digits, 30 units, masked; Return
// signs in). "onLogin" checks them, signs in on the own platform and, once signed in, saves the
// account (its password as the digest) as the device's own-platform account and hands over to
// the synchronisation in mode 1; errors show on "mNotice" for 5 s and fade. "mMainPad" rises
// above the keyboard while the password field would be under it. A tap outside does nothing;
// "onClose" closes it, "onGetBack" opens the password-recovery page. Owns its ImeMutex; a
// layout without one of its five members traps when read.
class PopLoginLayer : public PopLayer, public LayoutBindings<PopLoginLayer>, public CCIMEDelegate {
public:
    static constexpr char kLayout[] = "layout/interface/debarkation_01.ccbi";

    static PopLoginLayer* create();
    PopLoginLayer();
    ~PopLoginLayer() override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void onTouchOutside() override {}
    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override;

    void onLogin(CCObject* sender, CCControlEvent event);
    void onPlatformLoginResult(int32_t code, int64_t userId);

    bool loginPending() const { return m_loginPending; }
    CursorTextBox* nameBox() const { return m_nameBox; }
    CursorTextBox* passwordBox() const { return m_passwordBox; }
    CCLabelTTF* notice() const { return mNotice; }
    CoverButton* loginButton() const { return mLoginBtn; }
    CCNode* mainPad() const { return mMainPad; }

private:
    friend class LayoutBindings<PopLoginLayer>;
    template <class F>
    static void forEachMember(PopLoginLayer& o, F&& f) {
        f("mMainPad", o.mMainPad);
        f("mNameField", o.mNameField);
        f("mPWField", o.mPWField);
        f("mNotice", o.mNotice);
        f("mLoginBtn", o.mLoginBtn);
    }
    static const LayoutButton<PopLoginLayer> kButtons[];
    void onLayoutBound();

    void onClose(CCObject* sender, CCControlEvent event);
    void onGetBack(CCObject* sender, CCControlEvent event);
    void showError(const char* key);

    CCNode* mMainPad = nullptr;  // nodes of the layout
    CCNode* mNameField = nullptr;
    CCNode* mPWField = nullptr;
    CCLabelTTF* mNotice = nullptr;
    CoverButton* mLoginBtn = nullptr;
    CursorTextBox* m_nameBox = nullptr;  // in the fields' trees
    CursorTextBox* m_passwordBox = nullptr;
    ImeMutex* m_imeMutex;  // owned
    CCPoint m_padPosition;
    bool m_loginPending = false;
};

class PopLoginLayerLoader : public UILoader<PopLoginLayer, CCLayerLoader, PopLoginLayerLoader> {};
