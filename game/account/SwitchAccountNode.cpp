/*
 * Takes the name and password of an account and asks to switch to it. onSwitch checks the input,
 * then submits at once when the present account is bound, or opens a warning popup when it is not.
 * submit checks again, sends the name with a digest of the password, and closes the form. Whether
 * the account is bound is worked out afresh at each use, while the notice shows it as of the last
 * refreshBindState.
 */
#include "game/account/SwitchAccountNode.h"

#include <iterator>

#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/account/AccountFormParts.h"
#include "game/account/GetBackByMobileLayer.h"
#include "game/account/SwitchWarningLayer.h"
#include "game/account/accountNotice.h"
#include "game/data/AccountRequests.h"
#include "game/data/PlayerState.h"
#include "game/data/SavedAccount.h"
#include "game/data/StringTable.h"
#include "game/data/fillPlaceholder.h"
#include "game/foundation/AccountInput.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/PasswordDigest.h"
#include "game/ui/CoverButton.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/InputLayer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/closeWithIme.h"
#include "game/ui/openPopup.h"

namespace {

constexpr int kSwitchAccountNodePopupZ = 2;

bool switchAccountNodeOwnChannel() {
    return AccountPlatform::instance()->channelId() == AccountPlatform::kOwnChannel;
}

bool switchAccountNodeRecordBound() {
    return PlayerState::instance()->record().i32At(PlayerRecord::kAccountState) != 0;
}

// Bound by the game account's flag or, on the own channel, by the own-platform account that
// its bind and login save.
bool switchAccountNodeAccountBound() {
    return switchAccountNodeRecordBound() || (switchAccountNodeOwnChannel() && zvAccountSaved());
}

// The name the bound notice shows: the game account's, else the saved own-platform account's.
std::string switchAccountNodeBoundName() {
    // The account name is a text field of the player record: at most its 32 bytes.
    if (switchAccountNodeRecordBound()) return PlayerState::instance()->record().accountName();
    // refreshBindState asks for the name only when the account is bound, so with the record
    // unbound it is the saved account of the own channel that made it so.
    return CCUserDefault::sharedUserDefault()->getStringForKey("AccountName");
}

}  // namespace

SwitchAccountNode* SwitchAccountNode::create() {
    return UIFactory::createInitialised<SwitchAccountNode>();
}

void SwitchAccountNode::onLayoutBound() {
    for (CCNode* mark : mMarks) mark->setVisible(false);
    // On the own channel the switch signs in to the own platform: it takes what that platform's
    // login takes.
    m_account = createFieldTextBox(
        mAccountField, accountBoxStyle("input_account", accountFormName(), false), imeMutex());
    m_password = createFramedTextBox(
        mPasswordField, accountBoxStyle("input_password", accountFormPassword(), true), imeMutex());
    // Return on the password does the same as the switch button; onSwitch uses neither of its
    // arguments, so null and 0 will do.
    m_password->setOnReturn([this] { onSwitch(nullptr, 0); });
    addTextBox(m_account);
    addTextBox(m_password);
    refreshBindState();
}

void SwitchAccountNode::onInputBegan(CursorTextBox* box) {
    // Only two boxes are added in onLayoutBound, so one that is not the account box is the
    // password box.
    attachTo(box == m_account ? mAccountField : mPasswordField);
}

// Nothing here watches the bound state: after it changes, this has to run again for the notice and
// the grey button to follow.
void SwitchAccountNode::refreshBindState() {
    const bool bound = switchAccountNodeAccountBound();
    mNoticeRedBG->setVisible(!bound);
    mNoticeBlueBG->setVisible(bound);
    StringTable& strings = StringTable::shared();
    mBindStateTitle->setString(
        strings.get(bound ? "switch_account_notice_title2" : "switch_account_notice_title1"));
    if (bound) {
        mBindStateText->setString(
            fillPlaceholder(strings.get("switch_notice_text2"), 's', switchAccountNodeBoundName())
                .c_str());
    } else {
        mBindStateText->setString(strings.get("switch_notice_text1"));
    }
    mForgetBtn->setGray(!bound);
}

// Stops at the first failing check, so one notice shows at a time: with both fields empty, only
// the account's text appears. An empty password is tested before a short one to get its own text.
// The length is counted in bytes, not characters.
bool SwitchAccountNode::validate() {
    const std::string& password = m_password->realText();
    const char* failed = nullptr;
    if (m_account->realText().empty())
        failed = "can_not_be_empty_account";
    else if (password.empty())
        failed = "can_not_be_empty_password";
    else if (password.size() < kMinPasswordBytes)
        failed = "password_too_short";
    if (!failed) return true;
    accountNotice(failed);
    return false;
}

void SwitchAccountNode::onSwitch(CCObject*, CCControlEvent) {
    if (!validate()) return;
    if (switchAccountNodeAccountBound()) {
        submit(nullptr, 0);
        return;
    }
    // The popup is given this node and nothing is sent yet; the form stays open with its texts,
    // which submit reads later.
    openPopup(SwitchWarningLayer::kLayout, "SwitchWarningLayer", SwitchWarningLayerLoader::loader(),
              this, this, 1, 1, 1, kSwitchAccountNodePopupZ, 0);
}

// Also bound to a control of its own, so it can be reached without onSwitch and has to check the
// fields itself.
void SwitchAccountNode::submit(CCObject*, CCControlEvent) {
    if (!validate()) return;
    // The texts are read and the request made before close, which ends the input and closes the
    // owner.
    AccountRequests::askSwitch(m_account->realText(), passwordDigest(m_password->realText()));
    close();
}

void SwitchAccountNode::close() {
    endAllInput();
    // Without an owner only the input ends and nothing is closed.
    if (owner()) closeWithIme(owner());
}

void SwitchAccountNode::onForgetPassword(CCObject*, CCControlEvent) {
    // The button is grey in this case, yet a tap that still arrives is answered with a notice. The
    // state is asked again here because it may have changed since the button was drawn.
    if (!switchAccountNodeAccountBound()) {
        accountNotice("switch_account_warning");
        return;
    }
    // The form closes first; open is static and takes nothing from this node, so it does not
    // depend on the closed form.
    close();
    GetBackByMobileLayer::open();
}

const LayoutButton<SwitchAccountNode> SwitchAccountNode::kButtons[] = {
    {"onSwitch", &SwitchAccountNode::onSwitch},
    {"onClickedswitch", &SwitchAccountNode::submit},
    {"onForgetPassword", &SwitchAccountNode::onForgetPassword},
};
