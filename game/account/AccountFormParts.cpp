/*
 * Assembles the text boxes and notices of account forms. A caller picks a name or password rule,
 * which depends on the channel, turns it into a style and passes that to one of two box builders.
 * Both builders share one styling helper and differ only in whether the box sits inside a clipping
 * scroll view.
 */
#include "game/account/AccountFormParts.h"

#include "engine/CCActionInterval.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/addChildAligned.h"

namespace {
constexpr float kFontSize = 22.0f;
constexpr char kFont[] = "STHeiti";
// The game server's own accounts: names and passwords of 20 letters or digits.
constexpr AccountBoxRule kGameAccountText{20, isAlnumText};

bool ownChannel() {
    return AccountPlatform::instance()->channelId() == AccountPlatform::kOwnChannel;
}
}  // namespace

namespace {

// parent and field differ for a clipped box: it hangs in the view's container, yet its touch area
// is the whole field.
CursorTextBox* styledBox(CCNode* parent, CCNode* field, const FieldBoxStyle& style,
                         ImeMutex* mutex) {
    CursorTextBox* box =
        createCursorTextBox("", style.placeholder, kFont, kFontSize, 0, style.masked);
    addChildAligned(parent, box, 1, 1, CCPoint(0, 0));
    box->setColor(style.colour);
    box->setTouchArea(field);
    box->setMaxUnits(style.maxUnits);
    box->setInputFilter(style.filter);
    box->setImeMutex(mutex);
    return box;
}

}  // namespace

CursorTextBox* createFieldTextBox(CCNode* field, const FieldBoxStyle& style, ImeMutex* mutex) {
    const CCSize& size = field->getContentSize();
    CCScrollView* view = CCScrollView::create(size, nullptr);
    view->setBounceable(false);
    view->setClippingToBounds(true);
    // The box is centred in the container, which a new view makes as large as the window: at
    // the field's size the box lies in the field, not in the clipped-away middle of the window.
    view->setContentSize(size);
    addChildAligned(field, view, 0, 2, CCPoint(0, 0));
    return styledBox(view->getContainer(), field, style, mutex);
}

CursorTextBox* createFramedTextBox(CCNode* field, const FieldBoxStyle& style, ImeMutex* mutex) {
    return styledBox(field, field, style, mutex);
}

void showFadingNotice(CCLabelTTF* label, const std::string& text) {
    // An earlier notice may still be waiting or fading; left running, its fade would also dim the
    // new text.
    label->stopAllActions();
    label->setString(text.c_str());
    label->setVisible(true);
    // A completed fade leaves the opacity at 0, so it has to be restored for the label to show
    // again.
    label->setOpacity(255);
    label->runAction(CCSequence::createWithTwoActions(CCDelayTime::create(kNoticeHoldSeconds),
                                                      CCFadeOut::create(kNoticeFadeSeconds)));
}

// Uses the same channel test as accountFormPassword, so both boxes of a form follow the same
// account system.
AccountBoxRule accountFormName() {
    return ownChannel() ? kOwnPlatformName : kGameAccountText;
}

AccountBoxRule accountFormPassword() {
    return ownChannel() ? kOwnPlatformPassword : kGameAccountText;
}

// The rule supplies both the length limit and the character filter, so the two cannot drift apart;
// kGameAccountText, for example, gives 20 units and isAlnumText.
FieldBoxStyle accountBoxStyle(const char* placeholderKey, const AccountBoxRule& rule, bool masked) {
    FieldBoxStyle s;
    s.placeholder = StringTable::shared().get(placeholderKey);
    s.colour = {255, 255, 255};
    s.maxUnits = rule.units;
    s.masked = masked;
    s.filter = rule.filter;
    return s;
}
