#pragma once
#include <string>

#include "engine/extension/CCNodeLoader.h"
#include "game/data/AccountRequests.h"
#include "game/ui/AttachNode.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CursorTextBox;

// The form that binds a quick-play account to an account name and password, with a mobile
// number for a later password recovery ("layout/interface/colligationaccounts.ccbi"). It checks
// the input, sends NET_SIC_bind_account through the player state, keeps the account pending in
// the user defaults (the password as its digest, not flushed) and closes its popup; the player
// state handles the answer. On the own channel, where the bind names an own-platform account,
// its boxes take what that platform's login takes. A missing layout member traps.
class BindAccountNode : public AttachNode, public LayoutBindings<BindAccountNode> {
public:
    static constexpr uint32_t kRequestBytes = AccountRequests::kBindBytes;

    static BindAccountNode* create();

    // Slides the frame of the box into view.
    void onInputBegan(CursorTextBox* box) override;

    // The checks in order; the first that fails posts its notice and answers false.
    bool validate();
    // Sends the request and keeps the account pending.
    void submit();
    // The commit button and Return on the mobile box: when the input is valid, sends, ends
    // input and closes the popup with the keyboard.
    void onClickedCommit(CCObject* sender, CCControlEvent event);
    // The popup's own close button closes it; the form does nothing.
    void onClickedClose(CCObject*, CCControlEvent) {}

    CursorTextBox* accountBox() const { return m_account; }
    CursorTextBox* passwordBox() const { return m_password; }
    CursorTextBox* confirmationBox() const { return m_confirmation; }
    CursorTextBox* mobileBox() const { return m_mobile; }

private:
    friend class LayoutBindings<BindAccountNode>;
    template <class F>
    static void forEachMember(BindAccountNode& o, F&& f) {
        f("o0", o.mMarks[0]);
        f("x0", o.mMarks[1]);
        f("o1", o.mMarks[2]);
        f("x1", o.mMarks[3]);
        f("o2", o.mMarks[4]);
        f("x2", o.mMarks[5]);
        f("o4", o.mMarks[6]);
        f("x4", o.mMarks[7]);
        f("mAccountNameField", o.mAccountNameField);
        f("mPasswordField", o.mPasswordField);
        f("mPasswordConfirmField", o.mPasswordConfirmField);
        f("mMobileField", o.mMobileField);
        f("mNoticeBG", o.mNoticeBG);
        f("mNotice", o.mNotice);
    }
    static const LayoutButton<BindAccountNode> kButtons[];
    // Hides the marks and builds the four boxes.
    void onLayoutBound();

    CursorTextBox* m_account = nullptr;  // the boxes live in the form's tree
    CursorTextBox* m_password = nullptr;
    CursorTextBox* m_confirmation = nullptr;
    CursorTextBox* m_mobile = nullptr;

    CCNode* mAccountNameField = nullptr;
    CCNode* mPasswordField = nullptr;
    CCNode* mPasswordConfirmField = nullptr;
    CCNode* mMobileField = nullptr;
    CCNode* mNoticeBG = nullptr;

    // The per-box marks: o0, x0, o1, x1, o2, x2, o4, x4.
    CCNode* mMarks[8] = {};

    CCLabelTTF* mNotice = nullptr;
};

class BindAccountNodeLoader
    : public UILoader<BindAccountNode, CCNodeLoader, BindAccountNodeLoader> {};
