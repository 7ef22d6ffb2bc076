#include "game/account/BindAccountNode.h"

#include <iterator>

#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/account/AccountFormParts.h"
#include "game/account/accountNotice.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountInput.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/PasswordDigest.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/InputLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/closeWithIme.h"

namespace {

// The widths of the boxes: names and passwords, mobile numbers.
constexpr int kTextUnits = 20;
constexpr int kMobileUnits = 11;
// The request's fields.
constexpr size_t kPlayerIdAt = 8;
constexpr size_t kDigestAt = 12;
constexpr size_t kDigestBytes = 36;
constexpr size_t kAccountAt = 48;
constexpr size_t kMobileAt = 112;
constexpr size_t kTextBytes = 32;

}  // namespace

BindAccountNode* BindAccountNode::create() {
    return UIFactory::createInitialised<BindAccountNode>();
}

void BindAccountNode::onLayoutBound() {
    for (CCNode* mark : mMarks) mark->setVisible(false);
    m_account = createFieldTextBox(mAccountNameField,
                                   accountBoxStyle("input_account", kTextUnits, false, isAlnumText),
                                   imeMutex());
    m_password = createFramedTextBox(
        mPasswordField, accountBoxStyle("input_password", kTextUnits, true, isAlnumText),
        imeMutex());
    m_confirmation = createFramedTextBox(
        mPasswordConfirmField,
        accountBoxStyle("input_password_again", kTextUnits, true, isAlnumText), imeMutex());
    m_mobile = createFramedTextBox(
        mMobileField, accountBoxStyle("input_mobile", kMobileUnits, false, isDigitText),
        imeMutex());
    m_mobile->setOnReturn([this] { onClickedCommit(nullptr, 0); });
    for (CursorTextBox* box : {m_account, m_password, m_confirmation, m_mobile}) addTextBox(box);
}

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

void BindAccountNode::submit() {
    PlayerState* state = PlayerState::instance();
    const std::string digest = passwordDigest(m_password->realText());
    NetWriter request("NET_SIC_bind_account", kRequestBytes);
    request.u32At(kPlayerIdAt, state->record().playerId());
    request.textAt(kDigestAt, kDigestBytes, digest);
    request.fieldAt(kAccountAt, kTextBytes, m_account->realText());
    request.fieldAt(kMobileAt, kTextBytes, m_mobile->realText());
    state->sendBindRequest(request);
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setStringForKey("BindAccountName", m_account->realText());
    defaults->setStringForKey("BindAccountPW", digest);
}

void BindAccountNode::onClickedCommit(CCObject*, CCControlEvent) {
    if (!validate()) return;
    submit();
    endAllInput();
    if (owner()) closeWithIme(owner());
}

const LayoutButton<BindAccountNode> BindAccountNode::kButtons[] = {
    {"onClickedCommit", &BindAccountNode::onClickedCommit},
    {"onClickedClose", &BindAccountNode::onClickedClose},
};
