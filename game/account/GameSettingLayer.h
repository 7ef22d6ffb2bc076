#pragma once
#include <string>

#include "engine/extension/CCLayerLoader.h"
#include "game/ui/LayoutBindings.h"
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
class GameSettingLayer : public PopLayer, public LayoutBindings<GameSettingLayer> {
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

    // The client configuration's value of the key for the channel ("<key>_<code>"), or "".
    static std::string channelConfigString(const char* key);

    // Nodes of the layout that other screens and the tests read.
    CCLabelBMFont* languageLabel() const { return mLanguageName; }
    CCNode* languagePage() const { return mNodeSV; }
    CCNode* mainPage() const { return mOpenNode; }
    CCNode* platformArea() const { return mPlatformNode; }
    CCScrollView* languageList() const { return mSV; }
    CCLabelBMFont* defaultPlatformLabel() const { return mTBTPT; }
    CoverButton* bindButton() const { return mZVBtn; }
    CCNode* musicOffMark() const { return mm1; }
    CCNode* musicOnMark() const { return mm2; }
    CCNode* effectsOffMark() const { return mm3; }
    CCNode* effectsOnMark() const { return mm4; }
    CCNode* firstPlatformMark() const { return mp2; }
    CCNode* defaultForumMark() const { return mp3; }
    CCNode* firstForumMark() const { return mp4; }
    CCNode* defaultPlatformMark() const { return mptbt; }
    CCLabelTTF* playerIdLabel() const { return player_id; }

private:
    friend class LayoutBindings<GameSettingLayer>;
    template <class F>
    static void forEachMember(GameSettingLayer& o, F&& f) {
        f("mm1", o.mm1);
        f("mm2", o.mm2);
        f("mm3", o.mm3);
        f("mm4", o.mm4);
        f("player_id", o.player_id);
        f("mPlatformNode", o.mPlatformNode);
        f("mp1", o.mp1);
        f("mp2", o.mp2);
        f("mp5", o.mp5);
        f("mptbt", o.mptbt);
        f("mpuc", o.mpuc);
        f("mpdl", o.mpdl);
        f("mpit", o.mpit);
        f("mppps", o.mppps);
        f("mTBTPT", o.mTBTPT);
        f("mp3", o.mp3);
        f("mp4", o.mp4);
        f("mpluntanuc", o.mpluntanuc);
        f("mpluntandl", o.mpluntandl);
        f("mpitlt", o.mpitlt);
        f("mpppslt", o.mpppslt);
        f("mModifyPW", o.mModifyPW);
        f("mBindAcct", o.mBindAcct);
        f("mkefu", o.mkefu);
        f("mfankui", o.mfankui);
        f("mLanguageName", o.mLanguageName);
        f("mLanguagePic", o.mLanguagePic);
        f("mOpenNode", o.mOpenNode);
        f("mNodeSV", o.mNodeSV);
        f("mSV", o.mSV);
        f("mHome", o.mHome);
        f("mGiftBagNode", o.mGiftBagNode);
        f("mZVBtn", o.mZVBtn);
        f("mFacebook", o.mFacebook);
    }
    static const LayoutButton<GameSettingLayer> kButtons[];
    // Hides the quick-play bind button and shows the sound switches.
    void onLayoutBound();

    // Shows the one platform mark, or the one forum mark, of the channel.
    void showPlatformMark(int32_t channel);
    void showForumMark(int32_t channel);

    CCNode* mm3 = nullptr;  // the panel's tree holds these too
    CCNode* mm4 = nullptr;
    CCNode* mp1 = nullptr;
    CCNode* mp5 = nullptr;
    CCNode* mpuc = nullptr;
    CCNode* mpdl = nullptr;
    CCNode* mpit = nullptr;
    CCNode* mppps = nullptr;
    CCNode* mpluntanuc = nullptr;
    CCNode* mpluntandl = nullptr;
    CCNode* mpitlt = nullptr;
    CCNode* mpppslt = nullptr;
    CCNode* mModifyPW = nullptr;
    CCNode* mBindAcct = nullptr;
    CCLabelBMFont* mkefu = nullptr;
    CCLabelBMFont* mfankui = nullptr;
    CCNode* mHome = nullptr;
    CCNode* mGiftBagNode = nullptr;
    CCNode* mFacebook = nullptr;

    CCNode* mm1 = nullptr;  // the panel's tree holds them all
    CCNode* mm2 = nullptr;
    CCLabelTTF* player_id = nullptr;
    CCNode* mPlatformNode = nullptr;
    CCNode* mp2 = nullptr;
    CCNode* mptbt = nullptr;
    CCLabelBMFont* mTBTPT = nullptr;
    CCNode* mp3 = nullptr;
    CCNode* mp4 = nullptr;
    CCLabelBMFont* mLanguageName = nullptr;
    CCControlButton* mLanguagePic = nullptr;
    CCNode* mOpenNode = nullptr;
    CCNode* mNodeSV = nullptr;
    CCScrollView* mSV = nullptr;
    CoverButton* mZVBtn = nullptr;
};

class GameSettingLayerLoader
    : public UILoader<GameSettingLayer, CCLayerLoader, GameSettingLayerLoader> {};
