/*
 * Lets the player type a name, checks it and has it accepted before it becomes the player's.
 * Binding the layout builds the box with a proposed name, entering the scene starts input on it,
 * and OK or Return leads to submit. The mode, first naming or rename, selects the kind of request
 * and which of two answer objects waits for it. Both hand their result to the same answer method,
 * which stores the name that was sent and closes, or leaves the dialog open.
 */
#include "game/account/ChangeNameLayer.h"

#include "game/account/AccountFormParts.h"
#include "game/account/accountNotice.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/CharsetConversion.h"
#include "game/foundation/TextCheck.h"
#include "game/ui/CoverButton.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/UIFactory.h"
#include "game/ui/addChildAligned.h"

namespace {

constexpr float kChangeNameLayerFontSize = 28.0f;
constexpr char kChangeNameLayerFont[] = "STHeiti";
// checkName's byte limit; no forbidden words are looked for.
constexpr size_t kCheckBytes = 32;
constexpr uint32_t kAccepted = 0;

bool isLetterOrDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

std::string proposedName(const std::string& nickname, int units) {
    const std::u32string characters = utf8ToUcs4(nickname.c_str());
    std::u32string kept;
    int width = 0;
    // Stops at the first character that does not fit, so the result is a plain prefix and later
    // narrow characters are not pulled in. With 12 units, "abc" followed by five Chinese
    // characters gives 3 + 4 * 2 = 11; the fifth would make 13, so four are kept.
    for (char32_t c : characters) {
        width += isLetterOrDigit(c) ? 1 : 2;
        if (width > units) break;
        kept.push_back(c);
    }
    return ucs4ToUtf8(kept.c_str());
}

ChangeNameLayer* ChangeNameLayer::create() {
    return UIFactory::createInitialised<ChangeNameLayer>();
}

ChangeNameLayer::ChangeNameLayer()
    : m_nameAnswer("NET_SIS_change_name", [this](uint32_t result) { answer(result); }),
      m_renameAnswer("NET_SIS_change_name_only_one", [this](uint32_t result) { answer(result); }) {}

ChangeNameLayer::~ChangeNameLayer() = default;

void ChangeNameLayer::onEnter() {
    PopLayer::onEnter();
    // Needs the box that onLayoutBound makes, so the layout has to be bound before the dialog
    // enters a scene.
    m_box->beginInput();
}

void ChangeNameLayer::onExit() {
    PopLayer::onExit();
    unscheduleUpdate();
    m_box->endInput();
}

void ChangeNameLayer::onLayoutBound() {
    // The resting place is taken before any keyboard can move the panel; both keyboard handlers
    // work from it, so repeated showing and hiding does not add up.
    m_padPosition = mShowPad->getPosition();
    const std::string name = proposedName(AccountPlatform::instance()->nickname(), kNameUnits);
    m_box = createCursorTextBox(name.c_str(), StringTable::shared().get("click_here"),
                                kChangeNameLayerFont, kChangeNameLayerFontSize, 0, false);
    m_box->setColor({255, 255, 255});
    m_box->setMaxUnits(kNameUnits);
    m_box->setTouchArea(mTextBoxRoot);
    m_box->setOnReturn([this] { onClickedOK(nullptr, 0); });
    addChildAligned(mTextBoxRoot, m_box, 1, 1, CCPointZero);
    setVisible(false);
}

void ChangeNameLayer::keyboardWillShow(CCIMEKeyboardNotificationInfo& info) {
    liftAboveKeyboard(mShowPad, m_padPosition, mTextBoxRoot, info);
}

void ChangeNameLayer::keyboardWillHide(CCIMEKeyboardNotificationInfo& info) {
    lowerFromKeyboard(mShowPad, m_padPosition, info);
}

void ChangeNameLayer::onClickedOK(CCObject*, CCControlEvent) {
    // A rename that is already used sends nothing and just closes. First naming skips this test.
    if (m_mode == kRenameMode &&
        PlayerState::instance()->record().i32At(PlayerRecord::kRenameUsed) != 0) {
        close();
        return;
    }
    submit();
}

void ChangeNameLayer::submit() {
    // One request at a time: m_sentName holds a single name, and a second request would replace it
    // before the first answer is in.
    if (requestInFlight()) return;
    const std::string name = m_box->realText();
    // Counts characters, not bytes or width: exactly 12 pass, 13 are refused. The text stays in
    // the box so that it can be corrected.
    if (utf8ToUcs4(name.c_str()).size() > kMaxNameCharacters) {
        accountNotice("input_reach_max");
        return;
    }
    if (checkName(name.c_str(), kCheckBytes, nullptr) != kTextAccepted) {
        accountNotice("change_name_error");
        return;
    }
    // When the request is not made, no answer object is marked as waiting, so the next press can
    // try again.
    if (!AccountRequests::askName(name, m_mode == kRenameMode)) return;
    (m_mode == kRenameMode ? m_renameAnswer : m_nameAnswer).asked();
    m_sentName = name;
}

// Only the answer to this dialog's own request comes here.
void ChangeNameLayer::answer(uint32_t result) {
    if (result != kAccepted) {
        accountNotice("change_name_error");
        return;
    }
    // Uses the name kept at sending, because the box may have been edited while the answer was on
    // its way.
    PlayerState::instance()->setPlayerName(m_sentName);
    retain();  // closed from inside the dispatch of the answer: lives to the frame's end
    autorelease();
    close();
}

const LayoutButton<ChangeNameLayer> ChangeNameLayer::kButtons[] = {
    {"onClickedOK", &ChangeNameLayer::onClickedOK},
    {"onClose", &ChangeNameLayer::onClose},
};
