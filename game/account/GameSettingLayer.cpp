/*
 * Drives the settings panel, which has a main page and a language page inside one popup. Opening
 * it sets the main page, refreshes each area from the sound manager, the player state, the
 * language setting and the channel number, and then shows it. The channel number decides which
 * account marks appear and where the platform button leads. Sound presses change the manager
 * first, then redraw and save from it. Several links close the panel after opening their target,
 * while the account forms and the language page leave it open.
 */
#include "game/account/GameSettingLayer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/CCDirector.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/core/CCUserDefault.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/account/AccoutMenuLayer.h"
#include "game/account/GameSettingHelp.h"
#include "game/account/LanguageList.h"
#include "game/account/LoginVietnamScene.h"
#include "game/account/ZVBindAccountLayer.h"
#include "game/account/switchScene.h"
#include "game/data/ClientConfig.h"
#include "game/data/LanguageData.h"
#include "game/data/LanguageSetting.h"
#include "game/data/PlayerState.h"
#include "game/data/SoundManager.h"
#include "game/data/StringTable.h"
#include "game/foundation/AccountPlatform.h"
#include "game/foundation/AccountPlatformActionDelegate.h"
#include "game/foundation/hashName.h"
#include "game/ui/CallboardLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ScreenOpeners.h"
#include "game/ui/UIFactory.h"
#include "game/ui/createAccountNodes.h"
#include "game/ui/openExternalPage.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {

constexpr int kGameSettingLayerPopupZ = 2;

int32_t channel() {
    return AccountPlatform::instance()->channelId();
}

// Can be null, so the callers here test it before use.
AccountPlatformActionDelegate* platformDelegate() {
    return AccountPlatform::instance()->delegate();
}

void setAllVisible(std::initializer_list<CCNode*> nodes, bool visible) {
    for (CCNode* node : nodes) node->setVisible(visible);
}

// The language's picture as the button's background, normal and highlighted.
void setLanguagePicture(CCControlButton* button, const std::string& frame) {
    // Each state gets a sprite of its own, since a node can have only one parent. If the picture
    // is missing, the function logs it and returns before the button's layout is updated.
    for (CCControlState state : {CCControlStateNormal, CCControlStateHighlighted}) {
        CCScale9Sprite* sprite = CCScale9Sprite::createWithSpriteFrameName(frame.c_str());
        if (!sprite) {
            CCLog("settings: no picture %s for a language", frame.c_str());
            return;
        }
        button->setBackgroundSpriteForState(sprite, state);
    }
    button->updateLayout();
}

}  // namespace

GameSettingLayer* GameSettingLayer::open(CCObject* opener) {
    auto* panel = dynamic_cast<GameSettingLayer*>(
        openPopup(kLayout, "GameSettingLayer", GameSettingLayerLoader::loader(), opener,
                  getUIRoot(), 1, 1, 1, kGameSettingLayerPopupZ, 0));
    if (panel) panel->openMainPage();
    return panel;
}

GameSettingLayer* GameSettingLayer::create() {
    return UIFactory::createInitialised<GameSettingLayer>();
}

void GameSettingLayer::openMainPage() {
    // The page is set explicitly, so the panel starts on the main page whatever visibility the
    // layout file gives these nodes. The refresh comes before show, so the panel appears with
    // current values.
    mHome->setVisible(false);
    mOpenNode->setVisible(true);
    mNodeSV->setVisible(false);
    refresh();
    show(kDefaultDim);
}

void GameSettingLayer::refresh() {
    refreshSound();
    refreshAccountArea();
    refreshLanguage();
    mkefu->setVisible(true);
    mfankui->setVisible(false);
}

void GameSettingLayer::refreshSound() {
    const SoundManager* sounds = SoundManager::instance();
    // Each pair has exactly one node visible: mm1 or mm2 for music, mm3 or mm4 for effects. With
    // music on and effects off, mm2 and mm3 show.
    mm1->setVisible(!sounds->isMusicEnabled());
    mm2->setVisible(sounds->isMusicEnabled());
    mm3->setVisible(!sounds->isEffectsEnabled());
    mm4->setVisible(sounds->isEffectsEnabled());
}

// Writes both switches as the sound manager now has them, so the setter must have run before this.
// The flush puts them into storage at once instead of leaving them for a later one.
void GameSettingLayer::saveSound() {
    const SoundManager* sounds = SoundManager::instance();
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setBoolForKey("enable_music", sounds->isMusicEnabled());
    defaults->setBoolForKey("enable_sfx", sounds->isEffectsEnabled());
    defaults->flush();
}

void GameSettingLayer::refreshAccountArea() {
    PlayerState* state = PlayerState::instance();
    // The number shown is the login id plus a fixed base. The addition is done unsigned, where
    // running past the top wraps in a defined way, and the result is then shown as a signed
    // number.
    player_id->setString(
        std::to_string(
            static_cast<int32_t>(state->loginPlayerId + static_cast<uint32_t>(kPlayerNumberBase)))
            .c_str());
    // Everything is hidden first, and the branches below turn on only what the channel has.
    setAllVisible({mBindAcct, mModifyPW, mPlatformNode}, false);
    const int32_t id = channel();
    // Channels in this group show both the platform mark and the forum mark. The next group has
    // the forum mark alone, and the own channel adds the bind button as long as no saved account
    // is noted in the user defaults. A channel in none of the groups, 0 for example, gets neither
    // mark.
    if ((id >= 1 && id <= 8) || (id >= 10 && id <= 13) || id == 17 || id == 18) {
        mPlatformNode->setVisible(true);
        showPlatformMark(id);
        showForumMark(id);
    } else if (id == 9 || (id >= 14 && id <= 16) || id == AccountPlatform::kRegionalChannel) {
        showForumMark(id);
    } else if (id == AccountPlatform::kOwnChannel) {
        mZVBtn->setVisible(
            !CCUserDefault::sharedUserDefault()->getBoolForKey("ZVAccountSaved", false));
        showForumMark(id);
    }
    mGiftBagNode->setVisible(state->giftCodeSwitch != 0);
    mFacebook->setVisible(id == AccountPlatform::kRegionalChannel);
}

// The caller passes only channels that have a platform mark. Those from 1 to 8 have one each; the
// higher ones share mptbt, with its caption taken from the string table.
void GameSettingLayer::showPlatformMark(int32_t id) {
    setAllVisible({mp1, mp2, mp5, mptbt, mpdl, mpuc, mpit, mppps}, false);
    // Indexed by channel number, with an unused null at 0 so that no subtraction is needed. The
    // order is not that of the names: channel 4 takes mp1 and channel 6 takes mpdl. The range test
    // below keeps the index inside the nine entries and off the null.
    CCNode* const marks[] = {nullptr, mp2, mp5, mptbt, mp1, mpuc, mpdl, mpit, mppps};
    if (id >= 1 && id <= 8) {
        marks[id]->setVisible(true);
        return;
    }
    mptbt->setVisible(true);
    mTBTPT->setString(StringTable::shared().get("ept_show_platform"));
}

void GameSettingLayer::showForumMark(int32_t id) {
    setAllVisible({mp3, mp4, mpluntandl, mpluntanuc, mpitlt, mpppslt}, false);
    // mp3 is the common mark, replaced for five channels only: channel 5 ends with mpluntanuc,
    // while channels 2 and 12 keep mp3. Since one pointer is chosen, one mark is shown.
    CCNode* mark = mp3;
    if (id == 1) mark = mp4;
    if (id == 5) mark = mpluntanuc;
    if (id == 6) mark = mpluntandl;
    if (id == 7) mark = mpitlt;
    if (id == 8) mark = mpppslt;
    mark->setVisible(true);
}

void GameSettingLayer::refreshLanguage() {
    const int32_t id = LanguageSetting::instance()->current();
    // The language comes from the user defaults, saved perhaps by a build that offers more
    // languages than this one: it is named all the same. One the file lacks keeps the layout's.
    const LanguageInfo* row = LanguageData::instance()->named(id);
    if (!row) {
        CCLog("settings: language %d has no row in the language table", id);
        return;
    }
    mLanguageName->setString(row->language_name.c_str());
    setLanguagePicture(mLanguagePic, row->pic_name);
}

void GameSettingLayer::onMusicOne(CCObject*, CCControlEvent) {
    // The four sound handlers share this order: set, redraw, save. The last two steps read the
    // manager, so the change has to come first.
    SoundManager::instance()->setMusicEnabled(true);
    refreshSound();
    saveSound();
}

void GameSettingLayer::onMusicTwo(CCObject*, CCControlEvent) {
    SoundManager::instance()->setMusicEnabled(false);
    refreshSound();
    saveSound();
}

void GameSettingLayer::onMusicThree(CCObject*, CCControlEvent) {
    SoundManager::instance()->setEffectsEnabled(true);
    refreshSound();
    saveSound();
}

void GameSettingLayer::onMusicFour(CCObject*, CCControlEvent) {
    SoundManager::instance()->setEffectsEnabled(false);
    refreshSound();
    saveSound();
}

// Joins the key and the channel's code with an underscore, so "recall_url" on a channel with code
// "x" is read as "recall_url_x". An empty answer means the channel has no value of its own, and it
// is up to the caller to fall back.
std::string GameSettingLayer::channelConfigString(const char* key) {
    const std::string name = std::string(key) + "_" + AccountPlatform::instance()->channelCode(-1);
    return clientConfig().getString(name.c_str(), nullptr, "");
}

void GameSettingLayer::onPlatform(CCObject*, CCControlEvent) {
    const int32_t id = channel();
    // On these two channels the accounts are managed in the game's own menu; on others the
    // platform's user centre opens if there is a delegate. The panel closes in each case, even
    // when nothing could be opened.
    if (id == AccountPlatform::kOwnChannel || id == AccountPlatform::kRelocateChannel)
        AccoutMenuLayer::open(this);
    else if (AccountPlatformActionDelegate* delegate = platformDelegate())
        delegate->openUserCenter();
    close();
}

void GameSettingLayer::onForum(CCObject*, CCControlEvent) {
    const std::string name = "forum_url_" + AccountPlatform::instance()->channelCode(-1);
    const std::string address = clientConfig().getString(name.c_str(), nullptr, "");
    // A configured address for the channel wins; without one the platform's own forum is opened.
    if (!address.empty())
        openExternalPage(address);
    else
        openPlatformForum();
    close();
}

void GameSettingLayer::onPlacard(CCObject*, CCControlEvent) {
    CCLayer* root = getUIRoot();
    // The "ZeroLayer" node is found by the hash of its name, used as its tag. The notice board
    // goes under that node's parent, beside it. Without a UI root or without that node, the press
    // only closes the panel.
    if (CCNode* hud = root ? root->getChildByTag(static_cast<int>(hashName("ZeroLayer"))) : nullptr)
        CallboardLayer::open(hud->getParent(), true);
    close();
}

void GameSettingLayer::onRecall(CCObject*, CCControlEvent) {
    const std::string address = channelConfigString("recall_url");
    // Three steps: the channel's address, then the general "recall_url", then the built-in
    // default.
    openExternalPage(address.empty()
                         ? clientConfig().getString("recall_url", nullptr, kDefaultRecallUrl)
                         : address);
    close();
}

void GameSettingLayer::onHelp(CCObject*, CCControlEvent) {
    GameSettingHelp::open();
    close();
}

void GameSettingLayer::onFacebook(CCObject*, CCControlEvent) {
    if (channel() != AccountPlatform::kRegionalChannel) return;
    // The completion is registered before the social account page is opened, so it is already in
    // place if the platform reports back at once. It replaces the running scene with a new login
    // scene.
    AccountPlatform::instance()->setCompletion(
        [] { switchScene(LoginVietnamScene::create(), true); });
    if (AccountPlatformActionDelegate* delegate = platformDelegate()) delegate->openSocialAccount();
}

void GameSettingLayer::onBind(CCObject*, CCControlEvent) {
    openAccountForm(this, AccountForm::Bind);
}

void GameSettingLayer::onModify(CCObject*, CCControlEvent) {
    openAccountForm(this, AccountForm::ChangePassword);
}

// Switches to the language page and builds its rows anew. The old rows are removed first, so
// opening the page repeatedly does not stack duplicates.
void GameSettingLayer::onLanguageSet(CCObject*, CCControlEvent) {
    mOpenNode->setVisible(false);
    mHome->setVisible(true);
    mNodeSV->setVisible(true);
    CCNode* container = mSV->getContainer();
    container->removeAllChildrenWithCleanup(true);
    const auto& languages = LanguageData::instance()->languages();
    const CCSize content = mSV->getContentSize();
    // Gives each language a share of kRowShare in height but does not go below the present height.
    // The width stays as it is.
    mSV->setContentSize(CCSize(
        content.width, std::max(content.height, kRowShare * static_cast<float>(languages.size()))));
    const CCSize& size = mSV->getContentSize();
    int index = 0;
    for (const auto& [id, row] : languages) {
        auto* cell = dynamic_cast<LanguageList*>(readWithLoaders(
            {{"LanguageList", LanguageListLoader::loader()}}, kLanguageCellLayout, this, 0));
        if (!cell) CC_TRAP("a language row's layout cannot be read");
        cell->fill(row);
        const CCSize& cellSize = cell->getContentSize();
        // The y axis points up, so rows are placed from the top edge downwards. With a height of
        // 500, a gap of 10 and cells 80 high, the tops lie at 490, 400 and 310. The anchor set
        // below is the middle of the cell's top edge, which makes this value the cell's upper
        // border.
        const float top = size.height - kRowGap - index * (cellSize.height + kRowGap);
        cell->setAnchorPoint(CCPoint(0.5f, 1.0f));
        cell->setPosition(CCPoint(size.width / 2, top));
        container->addChild(cell);
        ++index;
    }
    const CCPoint offset = container->getPosition();
    // Scrolls to the first row. A container at y = 0 shows its lower end, so it is moved down by
    // what does not fit: a view of 300 over a content of 500 gives -200. The minimum with 0 keeps
    // content that is shorter than the view from being pushed up.
    container->setPosition(
        CCPoint(offset.x, std::min(0.0f, mSV->getViewSize().height - size.height)));
    mSV->updateTouchRects();
}

// Undoes the page switch of onLanguageSet. The rows stay in the hidden list until that page is
// opened again.
void GameSettingLayer::mOnClickedHome(CCObject*, CCControlEvent) {
    mNodeSV->setVisible(false);
    mOpenNode->setVisible(true);
    mHome->setVisible(false);
}

void GameSettingLayer::onGiftBag(CCObject*, CCControlEvent) {
    openScreen(screenOpeners().openGiftBag, "gift bag", this);
}

// The dialog gets no opener and this panel is not closed. The bind button's visibility is worked
// out again at the next refresh of the account area.
void GameSettingLayer::onZVBind(CCObject*, CCControlEvent) {
    auto* dialog = dynamic_cast<PopLayer*>(openPopup(
        ZVBindAccountLayer::kLayout, "ZVBindAccountLayer", ZVBindAccountLayerLoader::loader(),
        nullptr, getUIRoot(), 1, 1, 1, kGameSettingLayerPopupZ, 0));
    if (dialog) dialog->show(kDefaultDim);
}

const LayoutButton<GameSettingLayer> GameSettingLayer::kButtons[] = {
    {"mOnClickedClose", &GameSettingLayer::mOnClickedClose},
    {"onMusicOne", &GameSettingLayer::onMusicOne},
    {"onMusicTwo", &GameSettingLayer::onMusicTwo},
    {"onMusicThree", &GameSettingLayer::onMusicThree},
    {"onMusicFour", &GameSettingLayer::onMusicFour},
    {"onPlatform", &GameSettingLayer::onPlatform},
    {"onForum", &GameSettingLayer::onForum},
    {"onPlacard", &GameSettingLayer::onPlacard},
    {"onRecall", &GameSettingLayer::onRecall},
    {"onHelp", &GameSettingLayer::onHelp},
    {"onFacebook", &GameSettingLayer::onFacebook},
    {"onBind", &GameSettingLayer::onBind},
    {"onModify", &GameSettingLayer::onModify},
    {"onLanguageSet", &GameSettingLayer::onLanguageSet},
    {"mOnClickedHome", &GameSettingLayer::mOnClickedHome},
    {"onGiftBag", &GameSettingLayer::onGiftBag},
    {"onZVBind", &GameSettingLayer::onZVBind},
};

void GameSettingLayer::onLayoutBound() {
    // Starts hidden because refreshAccountArea sets this button on the own channel only; on other
    // channels nothing there would hide it.
    mZVBtn->setVisible(false);
    refreshSound();
}
