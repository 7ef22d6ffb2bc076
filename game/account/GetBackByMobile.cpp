/*
 * Fills the password recovery form with an account box and a mobile box, checks what was typed and
 * sends it as one request. Control leaves the form through RecoveryClosedEvent, posted after a
 * successful submit and by the close button. The layer around the form subscribes to that event
 * and closes itself, so the form needs no pointer to it.
 */
#include "game/account/GetBackByMobile.h"

#include <iterator>

#include "engine/extension/CCScrollView.h"
#include "game/account/AccountFormParts.h"
#include "game/account/RecoveryClosedEvent.h"
#include "game/account/accountNotice.h"
#include "game/data/AccountRequests.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountInput.h"
#include "game/foundation/GameEventBus.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/UIFactory.h"

namespace {

constexpr int kAccountUnits = 20;
constexpr int kGetBackByMobileMobileUnits = 11;

}  // namespace

GetBackByMobile* GetBackByMobile::create() {
    return UIFactory::createInitialised<GetBackByMobile>();
}

void GetBackByMobile::onLayoutBound() {
    for (CCNode* mark : mMarks) mark->setVisible(false);
    FieldBoxStyle account;
    account.placeholder = StringTable::shared().get("input_account");
    account.colour = {255, 255, 255};
    account.maxUnits = kAccountUnits;
    account.filter = isAlnumText;
    m_account = createFieldTextBox(mNameField, account, imeMutex());
    // Starts as a copy of the account style, so the white colour carries over while the
    // placeholder, limit and filter are replaced.
    FieldBoxStyle mobile = account;
    mobile.placeholder = StringTable::shared().get("input_your_number");
    mobile.maxUnits = kGetBackByMobileMobileUnits;
    mobile.filter = isDigitText;
    m_mobile = createFramedTextBox(mPhoneNumberField, mobile, imeMutex());
    m_mobile->setOnReturn([this] { submit(); });
    addTextBox(m_account);
    addTextBox(m_mobile);
}

void GetBackByMobile::onEnter() {
    AttachNode::onEnter();
    m_account->beginInput();
}

void GetBackByMobile::onInputBegan(CursorTextBox* box) {
    // The boxes are told apart by pointer, and anything but m_account counts as the mobile box; a
    // third box would need its own case here.
    attachTo(box == m_account ? mNameField : mPhoneNumberField, this,
             dynamic_cast<CCScrollView*>(getParent()));
}

void GetBackByMobile::submit() {
    const std::string& account = m_account->realText();
    const std::string& mobile = m_mobile->realText();
    if (account.empty()) return accountNotice("can_not_be_empty_account");
    // Tested before the format, so an empty number gets its own notice instead of
    // "mobile_invalid".
    if (mobile.empty()) return accountNotice("mobile_phone_number_empty");
    if (!isMobileNumber(mobile)) return accountNotice("mobile_invalid");
    AccountRequests::askPasswordByMobile(account, mobile);
    // Comes after the request because the listener closes the layer that holds this form.
    GameEventBus::instance()->post(RecoveryClosedEvent());
}

void GetBackByMobile::onClickedClose(CCObject*, CCControlEvent) {
    GameEventBus::instance()->post(RecoveryClosedEvent());
}

const LayoutButton<GetBackByMobile> GetBackByMobile::kButtons[] = {
    {"onClickedSendShortMsg", &GetBackByMobile::onClickedSendShortMsg},
    {"onClickedClose", &GetBackByMobile::onClickedClose},
};
