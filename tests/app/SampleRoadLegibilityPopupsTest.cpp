// The popups and forms that the village HUD's screens open, read as a player reads them, in
// Chinese and in English, at the design's shape and a desktop's: the store's pages with every
// goods card turned to its back, the shields' store and a shield's purchase confirmation; the
// heroes' console on each hero's card; the social panel's pages, the signature and a world chat
// line typed, the friend menu by a row and by the lowest row, a friend's messages, the search for
// friends, the requests and the challenge's cue; the settings with the language list, the gift
// code, the manual, the notice board and the account centre's forms, those of an account not bound
// and those of a bound one; the profile, the achievements, the records' pages and the login award
// with its prize; a friend's village visited. Each screen is measured with the legibility rules
// (LiveLegibility.h). A launch walks several of these in turn, each walk closing what it opened so
// that the next starts on the plain village, and those that change the account or leave the village
// for good last.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCIMEDispatcher.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCControl.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/account/AccoutMenuLayer.h"
#include "game/account/BindAccountNode.h"
#include "game/account/GameSettingLayer.h"
#include "game/account/SwitchAccountNode.h"
#include "game/account/ZVBindAccountLayer.h"
#include "game/data/PlayerRecord.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/WebViewLayer.h"
#include "game/heroes/HeroConsoleLayer.h"
#include "game/heroes/HeroInfoPanel.h"
#include "game/heroes/HeroTip.h"
#include "game/social/FriendButton.h"
#include "game/social/SocialMainLayer.h"
#include "game/ui/CardFliper.h"
#include "game/ui/CoverButton.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/GoodsCard.h"
#include "game/ui/InputLayer.h"
#include "game/ui/PopLayer.h"
#include "game/ui/SlideControl.h"
#include "game/ui/SocialCueBox.h"
#include "game/ui/SoulTip.h"
#include "game/ui/StoreLayer.h"
#include "game/village/VisitScene.h"
#include "tests/app/LiveLegibility.h"
#include "tests/app/SampleRoadLegibility.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"

namespace legible_road {

using controlFinder::centreOf;
using controlFinder::controlCalling;

// The road read on the channel whose settings open the own account menu and its forms.
class SampleRoadLegibilityPopups : public SampleRoadLegibility {
protected:
    static constexpr int32_t kAccountMenuChannel = 4;
    // The channel of the game's own platform, whose guests bind from the settings.
    static constexpr int32_t kOwnChannel = 0;

    void TearDown() override {
        AccountPlatform::instance()->setChannelId(AccountPlatform::kBuildChannelId);
        SampleRoadLegibility::TearDown();
    }

    // The popups in the tree, shown or hidden.
    static void collectAllPopups(CCNode* node, std::vector<PopLayer*>& found) {
        if (auto* popup = dynamic_cast<PopLayer*>(node)) found.push_back(popup);
        if (CCArray* children = node->getChildren())
            for (CCObject* child : *children) collectAllPopups(static_cast<CCNode*>(child), found);
    }
    std::vector<PopLayer*> allPopups() const {
        std::vector<PopLayer*> found;
        if (CCScene* scene = director->getRunningScene()) collectAllPopups(scene, found);
        return found;
    }

    // The popup that a tap on the control brought into the tree once the screen has settled
    // (the newest of them), or null when it only turned a screen or showed one kept hidden.
    PopLayer* tapAndSettle(TouchInjector& touches, CCNode* control) {
        const std::vector<PopLayer*> before = allPopups();
        touches.tap(1, centreOf(control));
        frames->step(kSettleFrames);
        PopLayer* opened = nullptr;
        for (PopLayer* popup : shownPopups())
            if (std::count(before.begin(), before.end(), popup) == 0) opened = popup;
        return opened;
    }

    // The control of the owner that calls the handler, pressed where the player finds it; the
    // screen it leads to is read and a popup it opened closed again. False (a failure
    // reported) when the owner has no such control shown.
    bool readBehind(TouchInjector& touches, CCNode* owner, const char* handler,
                    const std::string& screen) {
        SCOPED_TRACE(screen);
        CCControl* button = controlCalling(owner, owner, handler);
        if (!button || !nodeBoxes::shown(button)) {
            ADD_FAILURE() << "no shown button calls " << handler;
            return false;
        }
        PopLayer* popup = tapAndSettle(touches, button);
        expectLegible(screen);
        if (popup) {
            popup->close();
            frames->step(kSettleFrames);
        }
        return true;
    }

    // The social panel's friend page read, and the friend menu of its second row opened; null
    // (a failure reported) when the page has no such row or the menu does not open.
    PopLayer* openFriendMenu(TouchInjector& touches, SocialMainLayer* panel) {
        readBehind(touches, panel, "onFriend", "the friend page");
        CCNode* rows = panel->friendList()->getContainer();
        auto* row = rows->getChildrenCount() >= 2
                        ? dynamic_cast<FriendButton*>(rows->getChildren()->objectAtIndex(1))
                        : nullptr;
        if (!row) {
            ADD_FAILURE() << "the friend page has no second row";
            return nullptr;
        }
        PopLayer* menu = openByTap(touches, centreOf(row->mainButton()));
        if (!menu) ADD_FAILURE() << "the friend menu did not open";
        return menu;
    }

    // The friend menu of the lowest row the friend page shows whole, read and closed again.
    void readTheFriendMenuOfTheLowestRow(TouchInjector& touches, SocialMainLayer* panel) {
        const CCRect view = nodeBoxes::worldBox(panel->friendList());
        FriendButton* lowest = nullptr;
        for (CCObject* child : *panel->friendList()->getContainer()->getChildren()) {
            auto* row = dynamic_cast<FriendButton*>(child);
            const CCRect box = row ? nodeBoxes::worldBox(row->mainButton()) : CCRect();
            if (row && legibility::within(box, view) &&
                (!lowest || box.getMinY() < nodeBoxes::worldBox(lowest->mainButton()).getMinY()))
                lowest = row;
        }
        ASSERT_NE(lowest, nullptr) << "the friend page shows no row whole";
        PopLayer* menu = openByTap(touches, centreOf(lowest->mainButton()));
        ASSERT_NE(menu, nullptr) << "the friend menu did not open";
        expectLegible("the friend menu of the lowest row");
        menu->close();
        frames->step(kSettleFrames);
    }

    // The HUD's button that calls the handler pressed, and the popup it opens.
    PopLayer* openFromHud(TouchInjector& touches, const char* handler) {
        CCControl* button = controlCalling(hud(), hud(), handler);
        if (!button) {
            ADD_FAILURE() << "no HUD button calls " << handler;
            return nullptr;
        }
        return openByTap(touches, centreOf(button));
    }

    // The account centre that the settings' platform button opens (the settings opened from
    // the HUD when they are not shown), or null (a failure reported).
    PopLayer* openAccountCentre(TouchInjector& touches) {
        auto* settings = dynamic_cast<PopLayer*>(findPopup("GameSettingLayer", getUIRoot()));
        if (!settings || !nodeBoxes::shown(settings))
            settings = openFromHud(touches, "onClickedGameSetting");
        if (!settings) return nullptr;
        CCControl* platform = controlCalling(settings, settings, "onPlatform");
        PopLayer* menu = platform ? tapAndSettle(touches, platform) : nullptr;
        if (!menu) ADD_FAILURE() << "the account centre did not open";
        return menu;
    }

    // The form that the account centre's entry opens, and the bind form in it when asked.
    PopLayer* openAccountForm(TouchInjector& touches, PopLayer* menu, const char* entry,
                              BindAccountNode** bind = nullptr) {
        CCControl* button = controlCalling(menu, menu, entry);
        PopLayer* form = button ? tapAndSettle(touches, button) : nullptr;
        if (!form) ADD_FAILURE() << entry << " opened no form";
        if (auto* input = dynamic_cast<InputLayer*>(form); input && bind)
            *bind = dynamic_cast<BindAccountNode*>(input->content());
        return form;
    }

    // Each box given the text, as the keyboard types it.
    void type(std::initializer_list<std::pair<CursorTextBox*, std::string>> entries) {
        for (const auto& [box, text] : entries) {
            box->beginInput();
            CCIMEDispatcher::sharedDispatcher()->dispatchInsertText(text.data(),
                                                                    static_cast<int>(text.size()));
        }
        frames->step(kSettleFrames);
    }

    // The bind form filled in with the account and the mobile number given and committed.
    void typeBind(TouchInjector& touches, BindAccountNode* bind, const std::string& account,
                  const std::string& mobile) {
        type({{bind->accountBox(), account},
              {bind->passwordBox(), "secret1"},
              {bind->confirmationBox(), "secret1"},
              {bind->mobileBox(), mobile}});
        touches.tap(1, centreOf(controlCalling(bind, bind, "onClickedCommit")));
        frames->step(kSettleFrames);
    }

    // The road to the village, and the popups the plain village shows of its own.
    void playToThePlainVillage() {
        playToTheVillage(false);
        villagePopups = shownPopups();
    }

    // Closes, newest first, the popups a walk left open beyond the village's own, and lets a
    // notice the walk raised fade, so that the next walk starts where a launch would leave it.
    void backToTheVillage() {
        for (int closed = 0;; ++closed) {
            PopLayer* left = nullptr;
            for (PopLayer* popup : shownPopups())
                if (std::count(villagePopups.begin(), villagePopups.end(), popup) == 0)
                    left = popup;
            if (!left) break;
            if (closed == kMostPopupsAWalkLeaves) {
                ADD_FAILURE() << "popups stay open after " << closed << " were closed";
                return;
            }
            left->close();
            frames->step(kSettleFrames);
        }
        EXPECT_TRUE(noticeFaded()) << "the notice stays";
    }

    void readStorePages(std::initializer_list<int> pages);
    void readTheShieldsStore();
    void readTheHeroConsole();
    void readTheSocialPanel();
    void readTheSettingsOfAnAccountNotBound();
    void readTheFormsOfABoundAccount();
    void readTheProfileAchievementsRecordsAndAward();
    void visitAFriendsVillage();

    // Scrolls the list sideways until the node's middle shows in its view.
    static void scrollIntoView(CCScrollView* list, CCNode* node) {
        const CCRect view = nodeBoxes::worldBox(list);
        const CCRect box = nodeBoxes::worldBox(node);
        const float shift = view.getMidX() - box.getMidX();
        if (box.getMinX() >= view.getMinX() && box.getMaxX() <= view.getMaxX()) return;
        const CCPoint offset = list->getContentOffset();
        const float least =
            list->getViewSize().width - list->getContainer()->getContentSize().width;
        list->setContentOffset(
            CCPoint(std::clamp(offset.x + shift, std::min(least, 0.0f), 0.0f), offset.y), false);
    }

    // More popups than any walk leaves open at once (the settings, the account centre and a
    // form are the most).
    static constexpr int kMostPopupsAWalkLeaves = 8;
    std::vector<PopLayer*> villagePopups;
};

// The store opened from the HUD, its categories read and then the pages given; on each page
// every goods card with an information button is turned to its back and read, then turned
// again.
void SampleRoadLegibilityPopups::readStorePages(std::initializer_list<int> pages) {
    ASSERT_NE(hud(), nullptr);
    TouchInjector touches(glView);
    auto* store = dynamic_cast<StoreLayer*>(openFromHud(touches, "mOnClickedStore"));
    ASSERT_NE(store, nullptr);
    expectLegible("the store's categories");
    for (int page : pages) {
        const std::string name = "the store's page " + std::to_string(page);
        SCOPED_TRACE(name);
        if (store->currentPage() != -1) {
            touches.tap(1, centreOf(store->backButton()->getControl()));
            frames->step(kSettleFrames);
        }
        touches.tap(1, centreOf(store->categoryButton(page)->getControl()));
        frames->step(kSettleFrames);
        ASSERT_EQ(store->currentPage(), page);
        expectLegible(name);
        for (const auto& [goods, card] : store->cards()) {
            CCControl* info = controlCalling(card, card, "onClickedInfo");
            auto* turning = dynamic_cast<GoodsCard*>(card);
            if (!info || !turning || !turning->fliper() || !nodeBoxes::shown(info)) continue;
            // Whether the card has come to rest with the face asked for up.
            const auto resting = [turning](bool front) {
                return !turning->fliper()->isFlipping() &&
                       turning->fliper()->isFrontShown() == front;
            };
            scrollIntoView(store->scrollView(), card);
            frames->step();
            touches.tap(1, centreOf(info));
            ASSERT_TRUE(frames->stepUntil([&] { return resting(false); }));
            expectLegible(name + ", the back of goods " + std::to_string(goods));
            touches.tap(1, centreOf(info));
            ASSERT_TRUE(frames->stepUntil([&] { return resting(true); }));
        }
        store->scrollView()->setContentOffset(CCPoint(0, 0), false);
    }
}

// The store left open by the last of its pages closed; the shields' store of the HUD's shield
// button and the confirmation that a shield's purchase asks, not given.
void SampleRoadLegibilityPopups::readTheShieldsStore() {
    constexpr int32_t kDayShieldGoods = 50001;
    auto* store = dynamic_cast<StoreLayer*>(findPopup("StoreLayer", getUIRoot()));
    ASSERT_NE(store, nullptr);
    store->close();
    frames->step(kSettleFrames);
    TouchInjector touches(glView);
    store = dynamic_cast<StoreLayer*>(openFromHud(touches, "mOnClickedDefense"));
    ASSERT_NE(store, nullptr);
    expectLegible("the shields' store");
    auto* shield = dynamic_cast<GoodsCard*>(store->cardOf(kDayShieldGoods));
    ASSERT_NE(shield, nullptr);
    PopLayer* confirmation = tapAndSettle(touches, shield->getControl());
    ASSERT_NE(confirmation, nullptr) << "the shield asks no confirmation";
    expectLegible("the shield's purchase confirmation");
}

// The heroes' console on each hero's card, with the panels the card opens over it; then the
// compose its soul tip leads to.
void SampleRoadLegibilityPopups::readTheHeroConsole() {
    ASSERT_NE(hud(), nullptr);
    TouchInjector touches(glView);
    auto* console = dynamic_cast<HeroConsoleLayer*>(openFromHud(touches, "onClickedhero"));
    ASSERT_NE(console, nullptr);
    const std::vector<int32_t> heroes = consoleHeroes(console);
    ASSERT_FALSE(heroes.empty());
    for (int32_t hero : heroes) {
        const std::string name = "the heroes' console on hero " + std::to_string(hero);
        console->showHero(hero, true);
        frames->step(kSettleFrames);
        expectLegible(name);
        // The panels the hero's card opens over the console: its skill's and its gift's
        // information, the reset of its gift, and the step its function button offers.
        for (const auto& [owner, handler] :
             {std::make_pair<CCNode*, const char*>(console->infoPanel(), "onSkillInfo"),
              std::make_pair<CCNode*, const char*>(console->infoPanel(), "onBuffInfo"),
              std::make_pair<CCNode*, const char*>(console->infoPanel(), "onResetBuffInfo"),
              std::make_pair<CCNode*, const char*>(console, "onFunc")}) {
            CCControl* button = controlCalling(owner, owner, handler);
            if (button && nodeBoxes::shown(button))
                readBehind(touches, owner, handler, name + ", " + handler);
        }
    }
    // The compose that the first hero's soul tip leads to, the item names over its panel.
    console->showHero(heroes.front(), true);
    frames->step(kSettleFrames);
    PopLayer* compose = openByTap(touches, centreOf(console->soulTip()->infoControl()));
    ASSERT_NE(compose, nullptr);
    expectLegible("the compose the soul tip leads to");
    compose->close();
    frames->step(kSettleFrames);
}

// The social panel on each page, with the friend menu of a friend's row, a friend's messages,
// the search for friends, the requests and the signature being typed.
void SampleRoadLegibilityPopups::readTheSocialPanel() {
    TouchInjector touches(glView);
    SocialMainLayer* panel = openSocialPanel(*frames, touches, 1, 2);
    ASSERT_NE(panel, nullptr);
    frames->step(kSettleFrames);
    for (const char* tab : {"onFriend", "onChat", "onClock", "onInfo", "onSetting"})
        readBehind(touches, panel, tab, std::string("the social panel's page ") + tab);

    // The signature typed on its page, and a world chat line on the world's page.
    readBehind(touches, panel, "onInfo", "the signature page");
    panel->signBox()->beginInput();
    frames->step(kSettleFrames);
    expectLegible("the signature typed");
    panel->signBox()->endInput();
    frames->step(kSettleFrames);
    readBehind(touches, panel, "onSetting", "the world chat");
    panel->chatBox()->beginInput();
    frames->step(kSettleFrames);
    expectLegible("the world chat typed");
    panel->chatBox()->endInput();
    frames->step(kSettleFrames);

    PopLayer* menu = openFriendMenu(touches, panel);
    ASSERT_NE(menu, nullptr);
    expectLegible("the friend menu");
    PopLayer* chat = tapAndSettle(touches, controlCalling(menu, menu, "onClickedSee"));
    ASSERT_NE(chat, nullptr);
    expectLegible("a friend's messages");
    // Its only way back stands on the screen, whatever the screen's shape.
    const CCRect visible(director->getVisibleOrigin().x, director->getVisibleOrigin().y,
                         director->getVisibleSize().width, director->getVisibleSize().height);
    EXPECT_TRUE(visible.containsPoint(centreOf(controlCalling(chat, chat, "mOnClickedHome"))))
        << "the messages' close button lies off the screen";
    readBehind(touches, chat, "mOnClickedHome", "the social panel back from the messages");
    readBehind(touches, panel, "onFriend", "the friend page again");
    ASSERT_NO_FATAL_FAILURE(readTheFriendMenuOfTheLowestRow(touches, panel));

    // Over the search and over the requests, the social cue as a request sent shows it, in
    // each of its colours.
    auto* cue = findInTree<SocialCueBox>(director->getRunningScene());
    ASSERT_NE(cue, nullptr);
    const std::pair<const char*, int> doors[] = {{"onAddFriend", 0},
                                                 {"new_friend", SocialCueBox::kFaultColour}};
    for (const auto& [door, colour] : doors) {
        PopLayer* popup = tapAndSettle(touches, controlCalling(panel, panel, door));
        ASSERT_NE(popup, nullptr) << door;
        expectLegible(std::string("the social panel's ") + door);
        cue->showText(StringTable::shared().get("you_have_send_add_friend_info"), colour);
        frames->step();
        expectLegible(std::string("the social cue over ") + door);
        readBehind(touches, popup, "mOnClickedHome", std::string("back from ") + door);
    }
    // The cue fades before the challenge's own shows.
    ASSERT_TRUE(frames->stepUntil([cue] { return cue->notice()->getOpacity() == 0; }));

    // The challenge, which only says that it is not available yet: its cue over the panel and
    // the HUD beside it, read while it shows; the next walk starts once it has faded.
    menu = openFriendMenu(touches, panel);
    ASSERT_NE(menu, nullptr);
    touches.tap(1, centreOf(controlCalling(menu, menu, "onClickedPK")));
    frames->step(kSettleFrames);
    ASSERT_GT(cue->notice()->getOpacity(), 0) << "the challenge says nothing";
    expectLegible("the challenge's cue");
    EXPECT_TRUE(frames->stepUntil([cue] { return cue->notice()->getOpacity() == 0; }));
}

// The notice board; the settings, their language list, the gift code's form and the manual; the
// account centre with the forms of an account not bound yet: the bind form, empty and after a
// wrong mobile number, the switch form with the notice its password recovery gives, and the
// rename; on the own platform's channel the bind form of the settings and the switch form, filled
// in, not sent. The channel and the gift code's switch are given back as the launch had them.
void SampleRoadLegibilityPopups::readTheSettingsOfAnAccountNotBound() {
    TouchInjector touches(glView);
    // The notice board of the settings' entry, which closes the settings, once the page of the
    // launch's channel has come.
    PopLayer* settings = openFromHud(touches, "onClickedGameSetting");
    ASSERT_NE(settings, nullptr);
    PopLayer* board = tapAndSettle(touches, controlCalling(settings, settings, "onPlacard"));
    ASSERT_NE(board, nullptr) << "the settings' board entry opens no board";
    ASSERT_TRUE(frames->stepUntil([board] {
        auto* page = findInTree<WebViewLayer>(board);
        return page && page->getBridge()->isUserInteractionEnabled();
    })) << "the board's page did not come";
    frames->step(kSettleFrames);
    expectLegible("the notice board");
    board->close();
    frames->step(kSettleFrames);

    const int32_t channel = AccountPlatform::instance()->channelId();
    const uint32_t giftCodes = PlayerState::instance()->giftCodeSwitch;
    AccountPlatform::instance()->setChannelId(kAccountMenuChannel);
    PlayerState::instance()->giftCodeSwitch = 1;
    ASSERT_NE(hud(), nullptr);
    settings = openFromHud(touches, "onClickedGameSetting");
    ASSERT_NE(settings, nullptr);
    expectLegible("the settings");
    readBehind(touches, settings, "onLanguageSet", "the language list");
    readBehind(touches, settings, "mOnClickedHome", "the settings back from the languages");
    readBehind(touches, settings, "onGiftBag", "the gift code");
    // The manual, over the settings: its close button within its panel.
    readBehind(touches, settings, "onHelp", "the manual");

    PopLayer* menu = openAccountCentre(touches);
    ASSERT_NE(menu, nullptr);
    expectLegible("the account centre");
    BindAccountNode* bind = nullptr;
    PopLayer* form = openAccountForm(touches, menu, "onBM", &bind);
    ASSERT_NE(bind, nullptr) << "the account centre offers no bind";
    expectLegible("the bind form");
    typeBind(touches, bind, "rider", "12");
    expectLegible("the bind form after a wrong mobile number");
    form->close();
    frames->step(kSettleFrames);

    form = openAccountForm(touches, menu, "onLogout");
    ASSERT_NE(form, nullptr);
    expectLegible("the switch form");
    readBehind(touches, static_cast<InputLayer*>(form)->content(), "onForgetPassword",
               "the password recovery of an account not bound");
    form->close();
    frames->step(kSettleFrames);

    form = openAccountForm(touches, menu, "onChangeName");
    ASSERT_NE(form, nullptr);
    expectLegible("the rename");
    form->close();
    menu->close();
    frames->step(kSettleFrames);

    // On the own platform's channel the settings offer a guest the bind to an own-platform
    // account: its form empty and filled in; and the account centre's switch form filled in.
    AccountPlatform::instance()->setChannelId(kOwnChannel);
    settings = openFromHud(touches, "onClickedGameSetting");
    ASSERT_NE(settings, nullptr);
    auto* ownBind = dynamic_cast<ZVBindAccountLayer*>(
        tapAndSettle(touches, controlCalling(settings, settings, "onZVBind")));
    ASSERT_NE(ownBind, nullptr) << "the settings offer no bind on the own platform's channel";
    expectLegible("the own platform's bind form");
    type({{ownBind->nameBox(), "rider"}, {ownBind->passwordBox(), "secret1"}});
    expectLegible("the own platform's bind form filled in");
    ownBind->close();
    frames->step(kSettleFrames);
    menu = openAccountCentre(touches);
    ASSERT_NE(menu, nullptr);
    form = openAccountForm(touches, menu, "onLogout");
    ASSERT_NE(form, nullptr);
    auto* switching = dynamic_cast<SwitchAccountNode*>(static_cast<InputLayer*>(form)->content());
    ASSERT_NE(switching, nullptr);
    type({{switching->accountBox(), "rider"}, {switching->passwordBox(), "secret1"}});
    expectLegible("the own platform's switch form filled in");
    AccountPlatform::instance()->setChannelId(channel);
    PlayerState::instance()->giftCodeSwitch = giftCodes;
}

// Bound through the bind form on the own platform's channel, to an account named as that
// platform's login takes it, the account centre offers the password change, and the switch
// form the password recovery.
void SampleRoadLegibilityPopups::readTheFormsOfABoundAccount() {
    const std::string ownAccount = "Halvard.77";
    AccountPlatform::instance()->setChannelId(kOwnChannel);
    ASSERT_NE(hud(), nullptr);
    TouchInjector touches(glView);
    PopLayer* menu = openAccountCentre(touches);
    ASSERT_NE(menu, nullptr);
    BindAccountNode* bind = nullptr;
    openAccountForm(touches, menu, "onBM", &bind);
    ASSERT_NE(bind, nullptr);
    typeBind(touches, bind, ownAccount, "13800000000");
    ASSERT_TRUE(frames->stepUntil(
        [] { return PlayerState::instance()->record().i32At(PlayerRecord::kAccountState) == 1; }));
    EXPECT_EQ(PlayerState::instance()->record().accountName(), ownAccount);
    EXPECT_EQ(CCUserDefault::sharedUserDefault()->getStringForKey("AccountName"), ownAccount);
    AccountPlatform::instance()->setChannelId(kAccountMenuChannel);
    frames->step(kSettleFrames);
    expectLegible("the account bound");

    menu = dynamic_cast<PopLayer*>(findPopup("AccoutMenuLayer", getUIRoot()));
    if (!menu) menu = openAccountCentre(touches);
    ASSERT_NE(menu, nullptr);
    PopLayer* form = openAccountForm(touches, menu, "onBM");
    ASSERT_NE(form, nullptr);
    expectLegible("the password change");
    form->close();
    frames->step(kSettleFrames);
    form = openAccountForm(touches, menu, "onLogout");
    ASSERT_NE(form, nullptr);
    PopLayer* recovery = tapAndSettle(
        touches, controlCalling(static_cast<InputLayer*>(form)->content(),
                                static_cast<InputLayer*>(form)->content(), "onForgetPassword"));
    ASSERT_NE(recovery, nullptr) << "the switch form leads to no recovery";
    expectLegible("the password recovery");
}

// The profile, the achievements, the battle records on both pages and the login award with
// the prize its claim announces.
void SampleRoadLegibilityPopups::readTheProfileAchievementsRecordsAndAward() {
    ASSERT_NE(hud(), nullptr);
    TouchInjector touches(glView);
    for (const char* handler : {"onClickedInfo", "OnClickedAchievement"}) {
        PopLayer* popup = openFromHud(touches, handler);
        ASSERT_NE(popup, nullptr);
        expectLegible(handler);
        popup->close();
        frames->step(kSettleFrames);
    }
    PopLayer* records = openFromHud(touches, "mOnClickedMail");
    ASSERT_NE(records, nullptr);
    for (const char* page : {"onAttackPage", "onDefendPage"})
        readBehind(touches, records, page, std::string("the records' ") + page);
    records->close();
    frames->step(kSettleFrames);

    ASSERT_TRUE(frames->stepUntil([] { return PlayerState::instance()->awardPending != 0; }));
    PopLayer* award = openFromHud(touches, "onClickedPrize");
    ASSERT_NE(award, nullptr);
    expectLegible("the login award");
    PopLayer* prize = tapAndSettle(touches, controlCalling(award, award, "g1"));
    ASSERT_NE(prize, nullptr) << "the claim announces no prize";
    expectLegible("the login award's prize");
}

// A friend's village, visited from the friend menu of his row, under the visit's HUD.
void SampleRoadLegibilityPopups::visitAFriendsVillage() {
    TouchInjector touches(glView);
    SocialMainLayer* panel = openSocialPanel(*frames, touches, 1, 2);
    ASSERT_NE(panel, nullptr);
    frames->step(kSettleFrames);
    PopLayer* menu = openFriendMenu(touches, panel);
    ASSERT_NE(menu, nullptr);
    touches.tap(1, centreOf(controlCalling(menu, menu, "onClickedAdd")));
    enterSeeded<VisitScene>();
    expectLegible("a friend's village");
}

// The store's categories and each of its pages, in three visits: the gathering page; the
// recharge, hero and promotion pages; the military and ornament pages, and then the shields'
// store with a shield's purchase confirmation. Then the heroes' console on each hero's card.
TEST_P(SampleRoadLegibilityPopups, TheStoresPagesTheShieldsConfirmationAndTheHeroConsole) {
    playToThePlainVillage();
    ASSERT_NO_FATAL_FAILURE(readStorePages({1}));
    backToTheVillage();
    ASSERT_NO_FATAL_FAILURE(readStorePages({0, 2, 4}));
    backToTheVillage();
    ASSERT_NO_FATAL_FAILURE(readStorePages({3, 5}));
    ASSERT_NO_FATAL_FAILURE(readTheShieldsStore());
    backToTheVillage();
    ASSERT_NO_FATAL_FAILURE(readTheHeroConsole());
}

// The social panel's pages and forms; the profile, the achievements, the records and the login
// award, whose prize is claimed; then, leaving the village, a friend's village visited.
TEST_P(SampleRoadLegibilityPopups,
       TheSocialPanelTheProfileRecordsAndAwardAndAFriendsVillageVisited) {
    playToThePlainVillage();
    ASSERT_NO_FATAL_FAILURE(readTheSocialPanel());
    backToTheVillage();
    ASSERT_NO_FATAL_FAILURE(readTheProfileAchievementsRecordsAndAward());
    backToTheVillage();
    ASSERT_NO_FATAL_FAILURE(visitAFriendsVillage());
}

// The settings and the forms of an account not bound, none of them sent; then the bind, and
// the forms of the account bound.
TEST_P(SampleRoadLegibilityPopups, TheSettingsAndTheAccountsFormsBeforeAndAfterItsBind) {
    playToThePlainVillage();
    ASSERT_NO_FATAL_FAILURE(readTheSettingsOfAnAccountNotBound());
    backToTheVillage();
    ASSERT_NO_FATAL_FAILURE(readTheFormsOfABoundAccount());
}

INSTANTIATE_TEST_SUITE_P(, SampleRoadLegibilityPopups, readings(), readingName);

}  // namespace legible_road
