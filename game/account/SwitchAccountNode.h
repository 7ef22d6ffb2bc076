#pragma once
#include "engine/extension/CCNodeLoader.h"
#include "game/data/AccountRequests.h"
#include "game/ui/AttachNode.h"
#include "game/ui/LayoutBindings.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CoverButton;
class CursorTextBox;
class SwitchWarningLayer;

// The account-switch form ("layout/interface/switchaccounts.ccbi"): an existing account's name
// and password. A bound account sends NET_SIC_change_account at once; an unbound one is first
// warned (SwitchWarningLayer), whose confirm checks again and sends. Once the request went out
// the account is kept pending in the user defaults (the password as its digest, flushed) and
// the popup closes with the keyboard; the player state handles the answer. The recovery button
// opens the password recovery for a bound account. On the own channel, where a switch signs
// in to the own platform, the form takes that platform's account names and widths, and an
// own-platform account saved by its bind or login counts as bound. A missing layout member
// traps.
class SwitchAccountNode : public AttachNode, public LayoutBindings<SwitchAccountNode> {
public:
    static constexpr uint32_t kRequestBytes = AccountRequests::kSwitchBytes;

    static SwitchAccountNode* create();

    // Slides the frame of the box into view.
    void onInputBegan(CursorTextBox* box) override;

    // The notice by the account's bound state: blue with the account's name when bound (the
    // recovery button normal), red when not (grey).
    void refreshBindState();
    // The switch button and Return on the password box: sends at once when bound, else warns.
    void onSwitch(CCObject* sender, CCControlEvent event);
    // The warning's confirm: checks again, sends, closes.
    void submit(CCObject* sender, CCControlEvent event);
    void onForgetPassword(CCObject* sender, CCControlEvent event);

    CursorTextBox* accountBox() const { return m_account; }
    CursorTextBox* passwordBox() const { return m_password; }

    // Nodes of the layout that other screens and the tests read.
    CCLabelTTF* bindStateLabel() const { return mBindStateText; }
    CCLabelTTF* bindStateTitleLabel() const { return mBindStateTitle; }
    CCNode* boundBackground() const { return mNoticeBlueBG; }
    CCNode* unboundBackground() const { return mNoticeRedBG; }

private:
    friend class LayoutBindings<SwitchAccountNode>;
    template <class F>
    static void forEachMember(SwitchAccountNode& o, F&& f) {
        f("o0", o.mMarks[0]);
        f("x0", o.mMarks[1]);
        f("o1", o.mMarks[2]);
        f("x1", o.mMarks[3]);
        f("mAccountField", o.mAccountField);
        f("mPasswordField", o.mPasswordField);
        f("mNoticeRedBG", o.mNoticeRedBG);
        f("mNoticeBlueBG", o.mNoticeBlueBG);
        f("mBindStateTitle", o.mBindStateTitle);
        f("mBindStateText", o.mBindStateText);
        f("mForgetBtn", o.mForgetBtn);
    }
    static const LayoutButton<SwitchAccountNode> kButtons[];
    // Hides the marks, builds the two boxes and shows the account's state.
    void onLayoutBound();

    // The checks in order; the first that fails posts its notice and answers false.
    bool validate();
    void close();

    CursorTextBox* m_account = nullptr;  // the boxes live in the form's tree
    CursorTextBox* m_password = nullptr;

    CCNode* mAccountField = nullptr;
    CCNode* mPasswordField = nullptr;
    CoverButton* mForgetBtn = nullptr;

    // The per-box marks: o0, x0, o1, x1.
    CCNode* mMarks[4] = {};

    CCNode* mNoticeRedBG = nullptr;
    CCNode* mNoticeBlueBG = nullptr;
    CCLabelTTF* mBindStateTitle = nullptr;
    CCLabelTTF* mBindStateText = nullptr;
};

class SwitchAccountNodeLoader
    : public UILoader<SwitchAccountNode, CCNodeLoader, SwitchAccountNodeLoader> {};
