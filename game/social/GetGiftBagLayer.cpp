/*
 * Takes a gift code from a text box, checks it, sends it and acts on the answer. Binding the
 * layout builds the box, entering the popup starts input, and both the return key and the OK
 * button end in submit. The flag m_sent joins submit to onAnswer: it is set when the request goes
 * out, blocks a second code and lets the answer through. An accepted answer passes its reward keys
 * to a GiftBagLayer and closes this popup.
 */
#include "game/social/GetGiftBagLayer.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "game/data/StringTable.h"
#include "game/foundation/CharsetConversion.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/TextCheck.h"
#include "game/social/GiftBagLayer.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/closeWithIme.h"
#include "game/ui/liftAboveKeyboard.h"
#include "game/ui/openPopup.h"
#include "game/ui/openPopupAs.h"

namespace {

constexpr float kGetGiftBagLayerFontSize = 28.0f;
constexpr char kGetGiftBagLayerFont[] = "STHeiti";
// Codes of more characters than this are refused.
constexpr size_t kMaxCodeCharacters = 8;
constexpr int kPopupZ = 2;
static_assert(GiftCodeRequest::kKeys == GiftBagLayer::kSlots, "one reward slot per key");
constexpr int32_t kGetGiftBagLayerWarning = 0;

bool isLetterOrDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Only pieces made of ASCII letters and digits are typed in.
bool acceptsPiece(const std::string& piece) {
    // The bytes of a multi-byte UTF-8 character are all 0x80 or above, so a pasted "aé" is refused
    // whole. An empty piece passes, since the loop has nothing to test.
    for (unsigned char c : piece)
        if (!isLetterOrDigit(c)) return false;
    return true;
}

void notice(const char* key) {
    GameEventBus::instance()->post(
        NoticeTextEvent(StringTable::shared().get(key), kGetGiftBagLayerWarning));
}

}  // namespace

GetGiftBagLayer* GetGiftBagLayer::create() {
    return UIFactory::createInitialised<GetGiftBagLayer>();
}

// The callback holds a bare pointer to the popup; the request is a member, so it is destroyed
// along with the popup.
GetGiftBagLayer::GetGiftBagLayer()
    : m_request(
          [this](int32_t result, const GiftCodeRequest::Keys& keys) { onAnswer(result, keys); }) {}

GetGiftBagLayer::~GetGiftBagLayer() = default;

void GetGiftBagLayer::onEnter() {
    PopLayer::onEnter();
    show(kDefaultDim);
    m_box->beginInput();
}

void GetGiftBagLayer::onExit() {
    PopLayer::onExit();
    m_box->endInput();
}

void GetGiftBagLayer::onLayoutBound() {
    // Both keyboard handlers work from this resting place, so it must be read before the keyboard
    // first moves the panel.
    m_padPosition = mShowPad->getPosition();
    m_box = createCursorTextBox("", StringTable::shared().get("click_here"), kGetGiftBagLayerFont,
                                kGetGiftBagLayerFontSize, 0, false);
    m_box->setColor({255, 255, 255});
    m_box->setMaxUnits(kCodeUnits);
    m_box->setTouchArea(mTextBoxRoot);
    m_box->setInputFilter(&acceptsPiece);
    m_box->setOnReturn([this] { submit(); });
    addChildAligned(mTextBoxRoot, m_box, 1, 1, CCPointZero);
}

void GetGiftBagLayer::keyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    liftAboveKeyboard(mShowPad, m_padPosition, mTextBoxRoot, info);
}

void GetGiftBagLayer::keyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
    lowerFromKeyboard(mShowPad, m_padPosition, info);
}

void GetGiftBagLayer::submit() {
    if (m_sent) return;
    const std::string& code = m_box->realText();
    // Counts characters, not bytes: eight pass, nine are refused. The byte limit is the separate
    // kCodeBytes given to checkName.
    if (utf8ToUcs4(code.c_str()).size() > kMaxCodeCharacters) {
        notice("input_reach_max");
        return;
    }
    if (checkName(code.c_str(), GiftCodeRequest::kCodeBytes, nullptr) != kTextAccepted) {
        notice("input_num_error");
        return;
    }
    // A send that returns false leaves the flag clear, so the player can press OK again.
    m_sent = m_request.send(code);
}

void GetGiftBagLayer::onAnswer(int32_t result, const GiftCodeRequest::Keys& keys) {
    // Only the answer to a code this popup sent.
    if (!m_sent) return;
    // Neither this branch nor the next clears m_sent, so submit goes on returning at its first
    // check.
    if (result == GiftCodeRequest::kInvalid) {
        notice("input_num_error");
    } else if (result == GiftCodeRequest::kRefused) {
        notice("input_error_get_gift_bag");
    } else if (result == GiftCodeRequest::kAccepted) {
        // Cleared before the popups change, so a further answer is ignored.
        m_sent = false;
        CCLayer* root = getUIRoot();
        // If the gift popup cannot be opened, the rewards go unshown but this popup still closes.
        if (GiftBagLayer* gift = openPopupAs<GiftBagLayer, GiftBagLayerLoader>(
                GiftBagLayer::kLayout, "GiftBagLayer", root, kPopupZ))
            gift->showRewards(keys);
        closeWithIme(this);
    }
}

void GetGiftBagLayer::onClickedClose(CCObject*, CCControlEvent) {
    closeWithIme(this);
}

template <class F>
void GetGiftBagLayer::forEachMember(GetGiftBagLayer& o, F&& f) {
    f("mTextBoxRoot", o.mTextBoxRoot);
    f("mShowPad", o.mShowPad);
}

const LayoutButton<GetGiftBagLayer> GetGiftBagLayer::kButtons[] = {
    {"onClickedOK", &GetGiftBagLayer::onClickedOK},
    {"hongbtn", &GetGiftBagLayer::onClickedClose},
};
