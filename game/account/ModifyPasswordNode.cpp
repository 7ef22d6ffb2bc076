/*
 * Takes a password change from three text boxes to the server's answer. The commit button and
 * Return in the confirmation box both lead to submit, which stops while a request is out or a
 * check fails, and otherwise asks for the change with two digests. m_answer then waits and brings
 * the result to onAnswer, which leaves the form open on a refusal and closes its popup on success.
 */
#include "game/account/ModifyPasswordNode.h"

#include <iterator>

#include "engine/nodes/CCLabelTTF.h"
#include "game/account/AccountFormParts.h"
#include "game/account/accountNotice.h"
#include "game/data/AccountRequests.h"
#include "game/data/PlayerState.h"
#include "game/foundation/AccountInput.h"
#include "game/foundation/PasswordDigest.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/InputLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/closeWithIme.h"

namespace {

constexpr uint32_t kSuccess = 1;

}  // namespace

ModifyPasswordNode* ModifyPasswordNode::create() {
    return UIFactory::createInitialised<ModifyPasswordNode>();
}

ModifyPasswordNode::ModifyPasswordNode()
    : m_answer("NET_SIS_change_password", [this](uint32_t result) { onAnswer(result); }) {}

ModifyPasswordNode::~ModifyPasswordNode() = default;

void ModifyPasswordNode::onLayoutBound() {
    for (CCNode* mark : mMarks) mark->setVisible(false);
    // On the own channel the password is the own platform's: as wide as its login takes it.
    const AccountBoxRule password = accountFormPassword();
    m_old = createFramedTextBox(formerpassword, accountBoxStyle("old_password", password, true),
                                imeMutex());
    m_new = createFramedTextBox(freshpassword, accountBoxStyle("new_password", password, true),
                                imeMutex());
    m_confirmation = createFramedTextBox(
        againpassword, accountBoxStyle("confirm_password", password, true), imeMutex());
    m_confirmation->setOnReturn([this] { submit(); });
    for (CursorTextBox* box : {m_old, m_new, m_confirmation}) addTextBox(box);
}

void ModifyPasswordNode::onInputBegan(CursorTextBox* box) {
    if (box == m_old)
        attachTo(formerpassword);
    else if (box == m_new)
        attachTo(freshpassword);
    else
        attachTo(againpassword);
}

// The order decides which notice appears when several checks fail: a short new password is
// reported as too short only once both entries match. The length is counted in bytes, and the old
// password is checked only for being empty.
bool ModifyPasswordNode::validate() {
    const std::string& fresh = m_new->realText();
    const char* failed = nullptr;
    if (m_old->realText().empty())
        failed = "can_not_be_empty_old_password";
    else if (fresh.empty())
        failed = "can_not_be_empty_new_password";
    else if (fresh != m_confirmation->realText())
        failed = "password_not_equal";
    else if (fresh.size() < kMinPasswordBytes)
        failed = "password_too_short";
    if (!failed) return true;
    accountNotice(failed);
    return false;
}

// m_answer belongs to this form, while the wait is kept in the shared PlayerState. Both must hold
// before the form counts its own request as running.
bool ModifyPasswordNode::inFlight() const {
    return m_answer.pending() && PlayerState::instance()->passwordChangePending();
}

void ModifyPasswordNode::submit() {
    // The flight is tested first, so a repeated commit during a request posts no notice either.
    if (inFlight() || !validate()) return;
    // m_answer is marked only when the call reports true; an attempt that could not be made does
    // not block the next commit.
    if (AccountRequests::askPasswordChange(passwordDigest(m_old->realText()),
                                           passwordDigest(m_new->realText())))
        m_answer.asked();
}

// Only the answer to this form's own request comes here.
void ModifyPasswordNode::onAnswer(uint32_t result) {
    if (result != kSuccess) {
        accountNotice("change_password_failed");
        return;
    }
    accountNotice("change_password_success", 1);
    endAllInput();
    // Without an owner there is no popup to close, and the form only shows its notice and ends
    // input.
    if (owner()) closeWithIme(owner());
}

const LayoutButton<ModifyPasswordNode> ModifyPasswordNode::kButtons[] = {
    {"onClickedCommit", &ModifyPasswordNode::onClickedCommit},
    {"onClickedClose", &ModifyPasswordNode::onClickedClose},
};
