#pragma once
#include <string>

#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCLayerLoader.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/PopLayer.h"
#include "game/ui/UILoader.h"

class CCControlButton;
class CCLabelBMFont;
class CCLabelTTF;
class CCScrollView;
class CoverButton;

// The settings panel the main HUD opens ("layout/interface/sz.ccbi"): the player's number, the
// music and sound-effect switches (saved at once), the current language, the platform area of
// the channel (user centre or account menu, forum, notice board, customer service, help, gift
// code, the account forms) and a second page listing the languages. Every member must be in
// the layout (a missing one traps).
class GameSettingLayer : public PopLayer,
                         public CCBSelectorResolver,
                         public CCBMemberVariableAssigner,
                         public CCNodeLoaderListener {
public:
    static constexpr char kLayout[] = "layout/interface/sz.ccbi";
    static constexpr char kLanguageCellLayout[] = "layout/common/sz_btn.ccbi";
    static constexpr int32_t kPlayerNumberBase = 1000000;
    // The language page: each row's share of the list's least height, the gap between rows.
    static constexpr float kRowShare = 57.0f;
    static constexpr float kRowGap = 10.0f;
    // The addresses used when the channel's configuration gives none.
    static constexpr char kDefaultRecallUrl[] = "http://service.village.example/contact";
    static constexpr char kDefaultManualUrl[] = "http://service.village.example/manual";

    // The panel open under the UI root (reused when open), the opener its owner, on its main
    // page and shown; null without a UI root or when the layout cannot be read.
    static GameSettingLayer* open(CCObject* opener);
    static GameSettingLayer* create();

    // The main page, refreshed, shown with the ordinary dim.
    void openMainPage();
    void refresh();
    void refreshSound();
    void refreshAccountArea();
    void refreshLanguage();
    // Writes both sound flags and flushes the user defaults.
    static void saveSound();

    void onMusicOne(CCObject*, CCControlEvent);
    void onMusicTwo(CCObject*, CCControlEvent);
    void onMusicThree(CCObject*, CCControlEvent);
    void onMusicFour(CCObject*, CCControlEvent);
    void onPlatform(CCObject*, CCControlEvent);
    void onForum(CCObject*, CCControlEvent);
    void onPlacard(CCObject*, CCControlEvent);
    void onRecall(CCObject*, CCControlEvent);
    void onHelp(CCObject*, CCControlEvent);
    void onFacebook(CCObject*, CCControlEvent);
    void onBind(CCObject*, CCControlEvent);
    void onModify(CCObject*, CCControlEvent);
    void onLanguageSet(CCObject*, CCControlEvent);
    void mOnClickedHome(CCObject*, CCControlEvent);
    void mOnClickedClose(CCObject*, CCControlEvent) { close(); }
    void onGiftBag(CCObject*, CCControlEvent);
    void onZVBind(CCObject*, CCControlEvent);

    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* selectorName) override;
    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    // Hides the quick-play bind button and shows the sound switches.
    void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) override;

    // The client configuration's value of the key for the channel ("<key>_<code>"), or "".
    static std::string channelConfigString(const char* key);

    CCNode* mm1 = nullptr;  // the panel's tree holds them all
    CCNode* mm2 = nullptr;
    CCNode* mm3 = nullptr;
    CCNode* mm4 = nullptr;
    CCLabelTTF* player_id = nullptr;
    CCNode* mPlatformNode = nullptr;
    CCNode* mp1 = nullptr;
    CCNode* mp2 = nullptr;
    CCNode* mp5 = nullptr;
    CCNode* mptbt = nullptr;
    CCNode* mpuc = nullptr;
    CCNode* mpdl = nullptr;
    CCNode* mpit = nullptr;
    CCNode* mppps = nullptr;
    CCLabelBMFont* mTBTPT = nullptr;
    CCNode* mp3 = nullptr;
    CCNode* mp4 = nullptr;
    CCNode* mpluntanuc = nullptr;
    CCNode* mpluntandl = nullptr;
    CCNode* mpitlt = nullptr;
    CCNode* mpppslt = nullptr;
    CCNode* mModifyPW = nullptr;
    CCNode* mBindAcct = nullptr;
    CCLabelBMFont* mkefu = nullptr;
    CCLabelBMFont* mfankui = nullptr;
    CCLabelBMFont* mLanguageName = nullptr;
    CCControlButton* mLanguagePic = nullptr;
    CCNode* mOpenNode = nullptr;
    CCNode* mNodeSV = nullptr;
    CCScrollView* mSV = nullptr;
    CCNode* mHome = nullptr;
    CCNode* mGiftBagNode = nullptr;
    CoverButton* mZVBtn = nullptr;
    CCNode* mFacebook = nullptr;

private:
    // Shows the one platform mark, or the one forum mark, of the channel.
    void showPlatformMark(int32_t channel);
    void showForumMark(int32_t channel);
};

class GameSettingLayerLoader
    : public UILoader<GameSettingLayer, CCLayerLoader, GameSettingLayerLoader> {};
