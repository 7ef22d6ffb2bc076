/*
 * Builds the small screens that the account tests run on and the fixture that drives them. The
 * layout texts place controls at known points, so a test can tap by coordinates. SetUp writes them
 * to the test resources, starts collecting notices, installs the account screens, connects the
 * session to the loopback world and finally shows the village scene; TearDown takes the shared
 * state down again. The helpers type through the IME dispatcher, tap and step frames, and wait for
 * requests to arrive over TCP.
 */
#include "tests/game/account/AccountScreenTest.h"

#include "engine/CCDirector.h"
#include "engine/CCIMEDispatcher.h"
#include "engine/CCScene.h"
#include "game/account/installAccountScreens.h"
#include "game/data/LanguageSetting.h"
#include "game/data/PlayerState.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/InputLayer.h"
#include "game/ui/createAccountNodes.h"
#include "game/village/GameScene.h"
#include "tests/game/account/LoginLayouts.h"
#include "tests/support/RgbaImage.h"

using namespace login_layouts;

namespace {

// Gives one empty root node per name, joined into one text: marks({"o0", "x0"}) yields two node
// lines.
std::string marks(std::initializer_list<const char*> names) {
    std::string nodes;
    for (const char* name : names) nodes += std::string(" node CCNode root ") + name + " { }\n";
    return nodes;
}

// The scroll view names no container file, unlike the one of the recovery layout; the popup's form
// is put in at run time.
const std::string kInputFormLayout =
    "node InputLayer {\n size contentSize 96 64 0\n" + kPanel +
    " node CCScrollView root mSV {\n  position position 0 4 0\n"
    "  size contentSize 96 50 0\n  integerChoice direction 1\n }\n" +
    controlButton("", 90, 58, "onClickedClose") + "}\n";

const std::string kMenuLayout =
    "node AccoutMenuLayer {\n size contentSize 96 64 0\n" + kPanel +
    coverButton("root mBMBtn", 10, 10, "onBM") +
    " node CCLabelBMFont root mBMString { fntFile fntFile \"fonts/box.fnt\" text string \"\" }\n" +
    coverButton("root mChangeBtn", 30, 10, "onChangeName") + coverButton("", 50, 10, "onLogout") +
    controlButton("", 70, 10, "onClose") + "}\n";

// Four 10-point frames stand 12 points apart, from y 2 up to 48, so the whole form fits the
// 50-point view without scrolling. The mark pairs are numbered 0, 1, 2 and 4.
const std::string kBindFormLayout =
    "node BindAccountNode {\n size contentSize 96 50 0\n" + field("mAccountNameField", 5, 38) +
    field("mPasswordField", 5, 26) + field("mPasswordConfirmField", 5, 14) +
    field("mMobileField", 5, 2) + " node CCNode root mNoticeBG { }\n" +
    " node CCLabelTTF root mNotice { }\n" +
    marks({"o0", "x0", "o1", "x1", "o2", "x2", "o4", "x4"}) +
    coverButton("", 70, 10, "onClickedCommit") + "}\n";

const std::string kPasswordFormLayout =
    "node ModifyPasswordNode {\n size contentSize 96 50 0\n" + field("formerpassword", 5, 38) +
    field("freshpassword", 5, 26) + field("againpassword", 5, 14) +
    " node CCNode root mTextBG { }\n node CCLabelTTF root mNotice { }\n" +
    marks({"o0", "x0", "o1", "x1", "o2", "x2"}) + coverButton("", 70, 10, "onClickedCommit") +
    "}\n";

const std::string kSwitchFormLayout =
    "node SwitchAccountNode {\n size contentSize 96 50 0\n" + field("mAccountField", 5, 38) +
    field("mPasswordField", 5, 26) +
    " node CCNode root mNoticeRedBG { }\n node CCNode root mNoticeBlueBG { }\n"
    " node CCLabelTTF root mBindStateTitle { }\n node CCLabelTTF root mBindStateText { }\n" +
    coverButton("root mForgetBtn", 50, 10, "onForgetPassword") + marks({"o0", "x0", "o1", "x1"}) +
    coverButton("", 70, 10, "onSwitch") + "}\n";

const std::string kSwitchWarningLayout = "node SwitchWarningLayer {\n size contentSize 96 64 0\n" +
                                         kPanel + coverButton("", 20, 30, "onClickedabolish") +
                                         coverButton("", 60, 30, "onClickedswitch") + "}\n";

const std::string kNameDialogLayout = "node ChangeNameLayer {\n size contentSize 96 64 0\n" +
                                      kPanel + " node CCNode root mShowPad {\n" +
                                      field("mTextBoxRoot", 10, 40) +
                                      coverButton("", 50, 10, "onClickedOK") + " }\n" +
                                      coverButton("root mCloseBtn", 70, 10, "onClose") + "}\n";

// The form is nested by file name. The reference ends in .ccb while SetUp writes the file as
// .ccbi, so the two paths must stay alike except for that ending.
const std::string kRecoveryLayout =
    "node GetBackByMobileLayer {\n size contentSize 96 64 0\n" + kPanel +
    " node CCScrollView root mSV {\n  position position 0 4 0\n  size contentSize 96 50 0\n"
    "  integerChoice direction 1\n"
    "  ccbFile container \"layout/interface/recovery_form.ccb\"\n }\n}\n";

// At 80 points the form is taller than its 50-point view: with the container at offset 0, the
// account frame at y 60 lies above the visible part.
const std::string kRecoveryFormLayout =
    "node GetBackByMobile {\n size contentSize 96 80 0\n" + field("mNameField", 5, 60) +
    field("mPhoneNumberField", 5, 40) + marks({"o0", "x0", "o1", "x1"}) +
    coverButton("", 30, 10, "onClickedSendShortMsg") + controlButton("", 70, 10, "onClickedClose") +
    "}\n";

}  // namespace

void AccountScreenTest::SetUp() {
    UITest::SetUp();
    // The loopback world has to be running before its port is used below.
    ASSERT_TRUE(world.ok());
    writeLayout(InputLayer::kLayout, kInputFormLayout);
    writeLayout("layout/interface/account.ccbi", kMenuLayout);
    writeLayout(accountFormLayout(AccountForm::Bind), kBindFormLayout);
    writeLayout(accountFormLayout(AccountForm::ChangePassword), kPasswordFormLayout);
    writeLayout(accountFormLayout(AccountForm::Switch), kSwitchFormLayout);
    writeLayout("layout/interface/estimateccounts.ccbi", kSwitchWarningLayout);
    writeLayout("layout/interface/zhsr.ccbi", kNameDialogLayout);
    writeLayout("layout/interface/glideinterface_note.ccbi", kRecoveryLayout);
    // Inside the class the plain name means the static member, which is the file's path; the ::
    // picks the layout text defined above. Without it the path would be written as the content.
    writeLayout(kRecoveryFormLayout, ::kRecoveryFormLayout);
    writeImage(kButtonImage, 4, 4, kWhite);
    resources.write("fonts/box.fnt", bitmapFont());
    writeImage("fonts/box.png", 4, 8, kWhite);
    // Subscribed before the screens are installed and the session connects, so notices from those
    // steps are collected too.
    GameEventBus::instance()->subscribe(NoticeTextEvent::kId, this, &AccountScreenTest::onNotice);
    installAccountScreens();
    // A fatal assertion inside the helper returns from the helper alone; the wrapper makes SetUp
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(connectGameSession(world.port()));
    // The scene comes last, when its layouts, loaders and connection are in place.
    director->replaceScene(GameScene::create());
    frames->step();
}

void AccountScreenTest::TearDown() {
    // Unsubscribed first, so closing the session and the scene adds no notices to a fixture that
    // is going away.
    GameEventBus::instance()->unsubscribe(NoticeTextEvent::kId, this, &AccountScreenTest::onNotice);
    SimpleNetSession::instance()->close();
    director->replaceScene(CCScene::create());
    frames->step(2);
    // The form loaders, the language screens and the player state outlive a test, so they are
    // emptied here rather than passed on to the next one.
    setAccountFormLoaders({});
    LanguageSetting::instance()->setScreens({});
    PlayerState* state = PlayerState::instance();
    state->reset();
    state->record().clear();
    state->accountBound = 0;
    UITest::TearDown();
}

void AccountScreenTest::onNotice(const GameEvent& event) {
    notices.push_back(static_cast<const NoticeTextEvent&>(event).key);
}

// Looks for the key anywhere in the latest notice, so text around the key does not matter. Earlier
// notices are ignored, and with none the answer is false.
bool AccountScreenTest::lastNoticeIs(const char* key) const {
    return !notices.empty() && notices.back().find(key) != std::string::npos;
}

// The whole text goes in as one insertion after what the box already holds; to replace a text, the
// caller clears the box first. No frame runs in here.
void AccountScreenTest::type(CursorTextBox* box, const std::string& text) {
    box->beginInput();
    CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(),
                                                            static_cast<int>(text.size()));
    box->endInput();
}

// Is met by count or more requests, so a test that wants an exact number checks the size
// afterwards. Frames keep running during the wait.
bool AccountScreenTest::waitForRequests(const char* name, size_t count) {
    return frames->stepUntil([&] { return world.server().requestsNamed(name).size() >= count; });
}

void AccountScreenTest::setLobbyLevel(int16_t level) {
    auto& buildings = PlayerState::instance()->buildings();
    // Removing the old entry first lets one test set several levels in turn, and makes level 0
    // mean no lobby.
    buildings.erase(1);
    if (level == 0) return;
    s_building_info lobby;
    lobby.id = 1;
    lobby.kind = PlayerState::kLobby;
    lobby.level = level;
    buildings[1] = lobby;
}

// Runs one frame after the touch. Tests that must look at the state before that frame call
// touches->tap themselves.
void AccountScreenTest::tap(const CCPoint& point) {
    touches->tap(0, point);
    frames->step();
}
