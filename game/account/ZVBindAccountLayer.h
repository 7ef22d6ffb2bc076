#pragma once
#include <cstdint>
#include <string>

#include "engine/CCIMEDelegate.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/data/AccountAnswer.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CursorTextBox;
struct GameEvent;
class ImeMutex;

// The quick-play bind ("layout/interface/colligationaccounts_01.ccbi"): a guest of the own
// platform binds its game account to an own-platform account. "onBind" (and Return on the
// password) checks the name (account characters, 32 units) and password (letters and digits,
// 30 units, masked), signs them in on the own platform behind the busy popup and sends the
// platform's user id to the game server (NET_SIC_mt_account_bind, one request at a time, waited
// for AnswerWatch::kTimeoutSeconds at most, then taken for a refusal). Bound:
// a box (tag 766) says so, the bag gets item 20402 and the account is saved (its password as
// the digest) as the device's own-platform account; OK on the box closes the game connection
// and returns to the own-platform login. Refused: "bind_failed". Notices are centre notices.
// A tap outside does nothing; "onClose" closes it, "onRegister" opens the registration page.
// Owns its ImeMutex; a layout without "mMainPad", "mNameField" or "mPWField" traps when read.
class ZVBindAccountLayer : public PopLayer,
                           public LayoutBindings<ZVBindAccountLayer>,
                           public CCIMEDelegate {
public:
    static constexpr char kLayout[] = "layout/interface/colligationaccounts_01.ccbi";
    static constexpr int32_t kBoundBoxTag = 766;
    static constexpr int32_t kRewardItem = 20402;

    static ZVBindAccountLayer* create();
    ZVBindAccountLayer();
    ~ZVBindAccountLayer() override;

    void onEnter() override;
    void onExit() override;
    void onTouchOutside() override {}
    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override;

    void onBind(CCObject* sender, CCControlEvent event);
    void onPlatformLoginResult(int32_t code, int64_t userId);
    void sendBindRequest(int64_t userId);

    bool signInPending() const { return m_signInPending; }
    bool bindPending() const { return m_bindAnswer.pending(); }
    CursorTextBox* nameBox() const { return m_nameBox; }
    CursorTextBox* passwordBox() const { return m_passwordBox; }

private:
    friend class LayoutBindings<ZVBindAccountLayer>;
    template <class F>
    static void forEachMember(ZVBindAccountLayer& o, F&& f) {
        f("mMainPad", o.mMainPad);
        f("mNameField", o.mNameField);
        f("mPWField", o.mPWField);
    }
    static const LayoutButton<ZVBindAccountLayer> kButtons[];
    void onLayoutBound();

    void onBindResult(uint32_t result);
    void onMsgboxResult(const GameEvent& event);
    void onClose(CCObject* sender, CCControlEvent event);
    void onRegister(CCObject* sender, CCControlEvent event);

    CCNode* mMainPad = nullptr;  // nodes of the layout
    CCNode* mNameField = nullptr;
    CCNode* mPWField = nullptr;
    CursorTextBox* m_nameBox = nullptr;  // in the fields' trees
    CursorTextBox* m_passwordBox = nullptr;
    ImeMutex* m_imeMutex;  // owned
    CCPoint m_padPosition;
    bool m_signInPending = false;
    AccountAnswer m_bindAnswer;  // pending while the bind request awaits its answer
    std::string m_name;          // the account signed in, saved when the bind is confirmed
    std::string m_digest;
};

class ZVBindAccountLayerLoader
    : public UILoader<ZVBindAccountLayer, CCLayerLoader, ZVBindAccountLayerLoader> {};
