/*
 * Collects an account name, a password typed twice and a mobile number, and asks for the
 * quick-play account to be bound to them. The boxes are built when the layout is bound, and the
 * commit button and Return on the last box lead to the same handler. That handler runs the checks,
 * sends the request and only then ends input and closes the popup. It does not wait for an answer.
 */
#include "game/account/BindAccountNode.h"

#include <iterator>

#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/account/AccountFormParts.h"
#include "game/account/accountNotice.h"
#include "game/data/AccountRequests.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountInput.h"
#include "game/foundation/PasswordDigest.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/InputLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/closeWithIme.h"

namespace {

// The width of the mobile-number box.
constexpr int kMobileUnits = 11;

}  // namespace

BindAccountNode* BindAccountNode::create() {
    return UIFactory::createInitialised<BindAccountNode>();
}

void BindAccountNode::onLayoutBound() {
    // The loop and the box building below use the layout's nodes unchecked, so they depend on the
    // binding having filled each member first.
    for (CCNode* mark : mMarks) mark->setVisible(false);
    // On the own channel the bind names an own-platform account: it takes what that platform's
    // login takes.
    const AccountBoxRule name = accountFormName();
    const AccountBoxRule password = accountFormPassword();
    // This box gets a scroll view of its own, while the other three are added straight to their
    // fields.
    m_account = createFieldTextBox(mAccountNameField, accountBoxStyle("input_account", name, false),
                                   imeMutex());
    m_password = createFramedTextBox(mPasswordField,
                                     accountBoxStyle("input_password", password, true), imeMutex());
    m_confirmation = createFramedTextBox(
        mPasswordConfirmField, accountBoxStyle("input_password_again", password, true), imeMutex());
    m_mobile = createFramedTextBox(
        mMobileField, accountBoxStyle("input_mobile", {kMobileUnits, isDigitText}, false),
        imeMutex());
    // The handler ignores both arguments, so null and 0 stand in for a button press. The callback
    // holds a plain pointer to the form, which works because the box lives in the form's own tree.
    m_mobile->setOnReturn([this] { onClickedCommit(nullptr, 0); });
    for (CursorTextBox* box : {m_account, m_password, m_confirmation, m_mobile}) addTextBox(box);
}

// Compares the box by pointer; the last branch takes the mobile box without testing for it.
void BindAccountNode::onInputBegan(CursorTextBox* box) {
    if (box == m_account)
        attachTo(mAccountNameField);
    else if (box == m_password)
        attachTo(mPasswordField);
    else if (box == m_confirmation)
        attachTo(mPasswordConfirmField);
    else
        attachTo(mMobileField);
}

// One notice at most is posted per attempt, so the order decides what the player reads. Two
// different short passwords, such as "ab" and "ac", are reported as unequal, not as too short. The
// length is counted in bytes, and the mobile number is looked at only when everything above it has
// passed.
bool BindAccountNode::validate() {
    const std::string& password = m_password->realText();
    const std::string& mobile = m_mobile->realText();
    const char* failed = nullptr;
    if (m_account->realText().empty())
        failed = "can_not_be_empty_account";
    else if (password.empty())
        failed = "can_not_be_empty_password";
    else if (m_confirmation->realText().empty())
        failed = "can_not_be_empty_password_again";
    else if (password != m_confirmation->realText())
        failed = "password_not_equal2";
    else if (password.size() < kMinPasswordBytes)
        failed = "password_too_short";
    else if (mobile.empty())
        failed = "mail_or_mobile";
    else if (!isMobileNumber(mobile))
        failed = "mobile_invalid";
    if (!failed) return true;
    accountNotice(failed);
    return false;
}

// Does no checking of its own, so call it after validate has answered true. The password goes into
// the request as its digest, not as typed.
void BindAccountNode::submit() {
    AccountRequests::askBind(m_account->realText(), passwordDigest(m_password->realText()),
                             m_mobile->realText());
}

void BindAccountNode::onClickedCommit(CCObject*, CCControlEvent) {
    if (!validate()) return;
    // The texts are read from the boxes here, so this comes before input ends and the popup
    // closes. With no owner the request is still sent and there is nothing to close.
    submit();
    endAllInput();
    if (owner()) closeWithIme(owner());
}

const LayoutButton<BindAccountNode> BindAccountNode::kButtons[] = {
    {"onClickedCommit", &BindAccountNode::onClickedCommit},
    {"onClickedClose", &BindAccountNode::onClickedClose},
};
