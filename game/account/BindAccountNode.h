#pragma once
#include <string>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCNodeLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/AttachNode.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;
class CursorTextBox;

// The form that binds a quick-play account to an account name and password, with a mobile
// number for a later password recovery ("layout/interface/colligationaccounts.ccbi"). It checks
// the input, sends NET_SIC_bind_account through the player state, keeps the account pending in
// the user defaults (the password as its digest, not flushed) and closes its popup; the player
// state handles the answer. A missing layout member traps.
class BindAccountNode : public AttachNode,
                        public CCBMemberVariableAssigner,
                        public CCNodeLoaderListener,
                        public CCBSelectorResolver {
public:
    static constexpr uint32_t kRequestBytes = 144;

    static BindAccountNode* create();

    // Slides the frame of the box into view.
    void onInputBegan(CursorTextBox* box) override;

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    // Hides the marks and builds the four boxes.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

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

    CCNode* mAccountNameField = nullptr;
    CCNode* mPasswordField = nullptr;
    CCNode* mPasswordConfirmField = nullptr;
    CCNode* mMobileField = nullptr;
    CCNode* mNoticeBG = nullptr;
    CCLabelTTF* mNotice = nullptr;
    // The per-box marks: o0, x0, o1, x1, o2, x2, o4, x4.
    CCNode* mMarks[8] = {};

private:
    CursorTextBox* m_account = nullptr;  // the boxes live in the form's tree
    CursorTextBox* m_password = nullptr;
    CursorTextBox* m_confirmation = nullptr;
    CursorTextBox* m_mobile = nullptr;
};

class BindAccountNodeLoader
    : public UILoader<BindAccountNode, CCNodeLoader, BindAccountNodeLoader> {};
