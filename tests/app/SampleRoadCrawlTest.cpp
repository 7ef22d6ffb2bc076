// The crawl of the sample game (ScreenCrawl.h): from the village, every enabled button of every
// screen it reaches is tapped once, in Chinese and then in English chosen in the settings, on
// the design's 4:3 surface (which the desktop window keeps) and on a wide one, as the sample
// player and as the newcomer once the guide has ended. Each screen reached is read by the
// legibility rules; a button that does nothing fails the test unless it is meant to, and so does a
// layout of the pack that no screen reached reads and that no reason below accounts for.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/CCDirector.h"
#include "engine/core/CCUserDefault.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/platform/CCOpenURL.h"
#include "game/data/InstructionSystem.h"
#include "game/data/LanguageDirectory.h"
#include "game/data/LanguageSetting.h"
#include "game/data/guideGeometry.h"
#include "game/data/i_instruction_action.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/foundation/TcpClient.h"
#include "game/ui/CenterNoticeLayer.h"
#include "game/ui/PopLayer.h"
#include "game/ui/ScrollTextFrame.h"
#include "game/ui/SocialCueBox.h"
#include "game/ui/openPopup.h"
#include "game/village/BuildingMenuLayer.h"
#include "game/village/GameScene.h"
#include "game/village/GameView.h"
#include "game/village/ZeroLayer.h"
#include "game/village/hudCovers.h"
#include "game/world/SceneView.h"
#include "game/world/UnitView.h"
#include "tests/app/AccountCounters.h"
#include "tests/app/FilesOpened.h"
#include "tests/app/GuideAsks.h"
#include "tests/app/LiveLegibility.h"
#include "tests/app/SampleRoad.h"
#include "tests/app/ScreenCrawl.h"
#include "tests/support/ControlFinder.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/TouchInjector.h"

namespace crawl_road {

using namespace sample_road;
using screen_crawl::Button;
using screen_crawl::ScreenCrawl;

// The most taps of one language's crawl: more than the sample's screens hold, a bound of a
// crawl that would not end.
constexpr int kMostTaps = 900;
// Frames for the HUD's popups to settle while English is chosen, and for the village to settle
// once entered again.
constexpr int kSettleFrames = 15;
constexpr int kEnteredFrames = 60;
// The newcomer's guide: more taps than it asks for, and frames for what it points at to rise.
constexpr int kGuideTaps = 20;
constexpr int kGuideFrames = 30;
// Stepped before the tap that answers a speech, so the text has time to play out first. It is
// longer than kGuideFrames, which only waits for a pointed-at target to rise.
constexpr int kSpeechFrames = 70;
// Serves twice: it is the place tapped to go on after a speech, and the sample point put to an
// action's filterTouch to learn whether that action is holding touches.
const CCPoint kGoOnPoint(512, 600);
// The id that LanguageSetting must report once English has been chosen; the second crawl does not
// start on any other value.
constexpr int32_t kEnglish = 2;

// Buttons that look enabled and are meant to do nothing, with why.
const std::map<std::string, std::string> kMeantToDoNothing = {
    {"BattleRecordLayer::onDefendPage",
     "the records open on the defence page: its tab shows the page already shown"},
    {"GameSettingLayer::onMusicOne",
     "music on while it plays: the switch turns music on only when it was off"},
    {"GameSettingLayer::onMusicThree",
     "sound effects on while they are on: the switch turns them on only when they were off"},
    {"GainSoulProbability::onBlueSoul",
     "the blue soul is the choice the popup opens on: choosing it again changes nothing"},
    {"BattleSearchLayer::onClickedOpenSP",
     "a door tap while the door is moving does nothing (the crawl taps it as the hunt's door, "
     "tapped just before, still opens)"},
    {"BattleSearchLayer::on_show_cue",
     "runs the hub's cue timeline, which only moves and fades its pictures"},
    {"RecordPlayerLayer::onClickPlayBtn",
     "plays the replay again from its start: a replay whose attack took nothing ends as it "
     "began, its village rebuilt as it stood, 0 stars and 0 %"},
    {"AchvItem::onClickedThis",
     "another player's achievement row, shown read-only in his information: no list of the "
     "player's own to close and no hint of his to start"},
};

// Buttons that lead back from their screen though their handler's name does not say so.
const std::set<std::string> kWaysBack = {
    "BattleSearchLayer::mOnClickedBattle",
    "ModuleNoticeLayer::onModule",
};

// Buttons that end the session or change it for good, never tapped.
const std::map<std::string, std::string> kNeverTapped = {
    {"LanguageSettingLayer::onClickedOK",
     "reloads the account in the language chosen: answered with 取消 here, and English is "
     "chosen once, between the two languages' crawls"},
    {"GameSettingLayer::onFacebook",
     "switches the account: the platform's social account, then the regional channel's login "
     "screen"},
};

// Buttons tapped after the others of their screen.
const std::map<std::string, std::string> kTappedLast = {};

// Why the pack's layouts that no crawl reads are out of its reach, shared by their kinds.
const char* const kLogin =
    "a login screen's: shown before the village (the road enters the remembered server as the "
    "platform's user), never from it";
const char* const kOwnChannel =
    "the account menu's (the settings' platform button opens it on the game's own channel and the "
    "relocation channel only; on the sample's platform channel the button opens the platform's "
    "user centre)";
const char* const kGuideOverlay =
    "the guide's: shown while a guide script runs, and the player's guide ended before the launch";
// Besides standing alone in the table, this reason is joined to the end of a longer one there.
// That entry wraps it in std::string, because + cannot join a literal and a plain character
// pointer.
const char* const kFight =
    "a fight's, once troops are put down: the crawl taps buttons, never a fight's map, and its "
    "fight ends before troops land";
const char* const kContest =
    "the contest's: its buttons open the ranking only from lobby level 5 while the server reports "
    "a contest open, and the sample server opens none";
const char* const kHeroRaising =
    "a hero raising popup's: opened from the hero console's pages for a hero that meets their "
    "terms (stars, quality, a god's rank), which the sample's heroes do not meet";
// Shared by both tables. A tip listed only in the newcomer's table, such as layout/common/xk.ccbi,
// still has to be read in the sample player's runs.
const char* const kVillageTip =
    "a tip over the village's map, shown while a building waits to be harvested, runs a process or "
    "is under a buff: the sample village, entered settled, shows none while the crawl runs";
const char* const kNoCode = "read by no screen of the game and by no other layout";

// The pack's layouts that no crawl reads, with why.
const std::map<std::string, std::string> kNotReached = {
    {"layout/common/achievehortation_btn.ccbi",
     "a row of the give-out parcel, opened on entering the village when the guide is all done: "
     "for a player whose guide ended before the launch the guide stays idle, so the parcel is "
     "never asked for"},
    {"layout/interface/achievehortation.ccbi",
     "the give-out parcel, opened on entering the village when the guide is all done: for a "
     "player whose guide ended before the launch the guide stays idle"},
    {"layout/interface/achievehortation_list.ccbi", "the give-out parcel's list (above)"},
    {"layout/common/brand.ccbi",
     "the numbered platform board over a ground item of a kind that carries one: no such ground "
     "item stands in the sample's villages"},
    {"layout/common/bubble_big.ccbi", kGuideOverlay},
    {"layout/common/bubble_small.ccbi", kGuideOverlay},
    {"layout/common/dh.ccbi", kGuideOverlay},
    {"layout/common/sz_02.ccbi", kGuideOverlay},
    {"layout/interface/backfill_clew01.ccbi", kGuideOverlay},
    {"layout/interface/backfill_clew02.ccbi", kGuideOverlay},
    {"layout/interface/lee_bksg.ccbi",
     "the HUD's hint over the store's button, shown while the guide points there"},
    {"layout/interface/lee_bksg_01.ccbi",
     "the HUD's hint over the battle button, shown while the guide points there"},
    {"layout/common/dwsd_btn.ccbi",
     "a ground skin's card in the store: the sample's store lists no ground skin"},
    {"layout/common/gainres.ccbi", kFight},
    {"layout/common/zdjs_sbBat_xg.ccbi", kFight},
    {"layout/interface/zdjs_new.ccbi", kFight},
    {"layout/interface/kinescope_clew.ccbi",
     "the box that says the records are full, opened by a fight's result: " + std::string(kFight)},
    {"layout/interface/charge.ccbi", kFight},
    {"layout/interface/ljfh.ccbi", kFight},
    {"layout/interface/eff_icon_damage.ccbi", kFight},
    {"layout/interface/eff_icon_heart.ccbi", kFight},
    {"layout/interface/eff_icon_bluesoul_boom.ccbi", kFight},
    {"layout/interface/eff_icon_pureplesoul.ccbi", kFight},
    {"layout/interface/eff_icon_pureplesoul_boom.ccbi", kFight},
    {"layout/interface/tyjm.ccbi",
     "the game's message box: opened by a fight's surrender once troops landed, by the battle "
     "hub's search while the player's shield holds, by the records' revenge warning and by the "
     "social store's confirmations; none of these stands in the sample's game"},
    {"layout/interface/tyjm_xg.ccbi",
     "the game's notice box: shown on a lost connection, an idle time-out, a failed write of the "
     "settings and the own channel's account binding; none happens in a crawl"},
    {"layout/common/integral_glide.ccbi", kContest},
    {"layout/common/see_btn.ccbi", kContest},
    {"layout/interface/integral.ccbi", kContest},
    {"layout/interface/integral_list.ccbi", kContest},
    {"layout/interface/hyg.ccbi", kContest},
    {"layout/interface/untanglehortation.ccbi", kContest},
    {"layout/common/serverchoice_btn.ccbi", kLogin},
    {"layout/common/serverchoice_container.ccbi", kLogin},
    {"layout/interface/serverchoice.ccbi", kLogin},
    {"layout/interface/comegame_01.ccbi", kLogin},
    {"layout/interface/debarkation_01.ccbi", kLogin},
    {"layout/interface/vietnamcomegame.ccbi",
     "the regional channel's login screen: before the village, and after the settings' social "
     "account switch, which is never tapped"},
    {"layout/interface/beginnewgame.ccbi",
     "the relocation channel's new-game screen, before the village"},
    {"layout/interface/account.ccbi", kOwnChannel},
    {"layout/interface/amendpassword.ccbi", kOwnChannel},
    {"layout/interface/colligationaccounts.ccbi", kOwnChannel},
    {"layout/interface/colligationaccounts_01.ccbi", kOwnChannel},
    {"layout/interface/switchaccounts.ccbi", kOwnChannel},
    {"layout/interface/estimateccounts.ccbi", kOwnChannel},
    {"layout/interface/glideinterface.ccbi", kOwnChannel},
    {"layout/interface/glideinterface_note.ccbi", kOwnChannel},
    {"layout/interface/glideinterface_note_form.ccbi", kOwnChannel},
    {"layout/interface/browser.ccbi",
     "the game's web page window: opened by the own channel's account binding and by its "
     "login's password recovery only"},
    {"layout/interface/zhsr.ccbi",
     "the name's entry: asked by the newcomer's guide and by the own channel's account menu"},
    {"layout/interface/cxdl.ccbi",
     "the notice of an attack under way, shown on entering while the server reports the village "
     "attacked"},
    {"layout/interface/gift_01.ccbi",
     "the gift code's entry: the settings show its button only while the server's gift code "
     "switch is on, and the sample server's is off"},
    {"layout/interface/gift_02.ccbi", "the gift code's rewards, after the entry (above)"},
    {"layout/interface/eff_loading.ccbi", "the busy popup of the own channel's account binding"},
    {"layout/common/sqk.ccbi", kVillageTip},
    {"layout/common/sqk_rou.ccbi", kVillageTip},
    {"layout/common/txjdt.ccbi", kVillageTip},
    {"layout/interface/eff_heart_model.ccbi", kVillageTip},
    {"layout/interface/eff_weapons_model.ccbi", kVillageTip},
    {"layout/interface/eff_icon_01.ccbi",
     "the glow of the HUD's worker button, shown while a builder is wanted"},
    {"layout/common/welechat_btn.ccbi",
     "the menu beside a world chat line's name: the sample server sends no world chat"},
    {"layout/common/weltchat_btn.ccbi", "a world chat line: the sample server sends none"},
    {"layout/common/yxcs_btn.ccbi", kHeroRaising},
    {"layout/interface/yxcs_01.ccbi", kHeroRaising},
    {"layout/interface/yxcs_03.ccbi", kHeroRaising},
    {"layout/interface/herogod.ccbi", kHeroRaising},
    {"layout/interface/heroremove.ccbi", kHeroRaising},
    {"layout/interface/heroquality.ccbi", kHeroRaising},
    {"layout/interface/herocharacter_blue.ccbi", kHeroRaising},
    {"layout/interface/herocharacter_green.ccbi", kHeroRaising},
    {"layout/interface/herocharacter_purple.ccbi", kHeroRaising},
    {"layout/interface/heroconsole_baptize.ccbi", kHeroRaising},
    {"layout/interface/heroconsole_character.ccbi", kHeroRaising},
    {"layout/interface/heroconsole_clew01.ccbi", kHeroRaising},
    {"layout/interface/heroconsole_clew02.ccbi", kHeroRaising},
    {"layout/interface/heroconsole_clew03.ccbi", kHeroRaising},
    {"layout/interface/heroconsole_remove.ccbi", kHeroRaising},
    {"layout/interface/heroconsole_swell.ccbi", kHeroRaising},
    {"layout/interface/baptize.ccbi", kHeroRaising},
    {"layout/interface/hero.ccbi",
     "the choice of a hero, opened when the server hands the player heroes to choose from"},
    {"layout/interface/hdyx.ccbi", "the got-hero popup, opened when a chest or a parcel gives one"},
    {"layout/interface/storehouse.ccbi",
     "the offer of a paid chest, opened when the server offers one"},
    {"layout/interface/xycj.ccbi",
     "the lucky draw, opened from its notice when the server announces a draw"},
    {"layout/interface/xycj_clew.ccbi", "the lucky draw's notice, when the server announces one"},
    {"layout/interface/mzgm.ccbi",
     "the notice that a shield refuses a fight, opened when a bought shield would end a fight"},
    {"layout/interface/kinescope_amputate.ccbi",
     "the deletion of a record, offered on the records' second page for a record there: the "
     "sample player's records are all defences"},
    {"layout/interface/klbz.ccbi",
     "the diamonds-short box of a purchase priced above the player's diamonds other than a "
     "finish-now: no such purchase is offered on the screens reached"},
    {"layout/interface/composeclew_02.ccbi",
     "the exchange of two kinds of stuff, offered for items the sample's bag does not hold"},
    {"layout/interface/composeclew_04.ccbi",
     "where an item is got, opened from an item the player lacks on a hero's page"},
    {"layout/interface/sbsx_02_xg.ccbi",
     "a soldier upgrade's details, opened from a soldier upgrade row the sample player has none "
     "of"},
    {"layout/interface/bljm.ccbi",
     "a wild animal's information: no wild animal stands in the sample's village"},
    {"layout/interface/bfwzsj.ccbi",
     "the frozen throne's upgrade: the sample player's throne's menu shows no upgrade button"},
    {"layout/interface/bysj_xg.ccbi",
     "the barrack's upgrade: the sample player's barracks' menu shows no upgrade button"},
    {"layout/interface/dt.ccbi",
     "the lobby's information: a lobby of level 4 to 9, as the sample player's, opens the pages "
     "of the lobby's levels in its place"},
    {"layout/common/switch_btn.ccbi",
     "a cell of the ornament's letters, on the ornament's change page (below)"},
    {"layout/interface/switch.ccbi",
     "the ornament's change page: its button (更换) shows on the ornament's menu, which the crawl "
     "could not show again to tap it"},
    {"layout/interface/ljwc.ccbi",
     "the finish-now box, offered by the menu of a building whose upgrade runs: the crawl's "
     "upgrades start only while a builder is free, which the upgrades it tapped before decide"},
    {"layout/interface/eff_icon_02.ccbi",
     "the store's glow over a card: over a diamond pack when a purchase short of diamonds opens "
     "the store with its hint, over the meat offer while the server marks it: met only on the "
     "crawls whose taps before leave the player short of diamonds"},
    {"layout/interface/zd_xx01.ccbi", kNoCode},
    {"layout/interface/zd_xx02.ccbi", kNoCode},
    {"layout/interface/zd_xx03.ccbi", kNoCode},
};

// The layouts that the sample player's crawl reads and the newcomer's cannot, with why: the
// newcomer's village, as the guide leaves it, holds a lobby of level 2 and none of the buildings
// whose screens these are, no hero, no ornament and no battle record.
const char* const kNoLab = "the research lab's (kind 13), which the newcomer's village lacks";
const char* const kNoHeroCamp = "the hero camp's (kind 14), which the newcomer's village lacks";
const char* const kNoAltar =
    "the hero altar's (kind 16) and its heroes', which the newcomer's village lacks";
const char* const kNoThrone =
    "the frozen throne's (kind 23) and its draws', which the newcomer's village lacks";
const char* const kNoRecord =
    "the battle records': the newcomer has fought no battle and been attacked by none";
// Looked up only in the newcomer's runs, and only for a layout that kNotReached does not list. An
// entry standing here alone therefore excuses nothing for the sample player: if his crawl stops
// reading that layout, his run fails.
const std::map<std::string, std::string> kNotReachedByTheNewcomer = {
    {"layout/interface/yjzx.ccbi", kNoLab},
    {"layout/interface/yjzxsj.ccbi", kNoLab},
    {"layout/interface/sbsx_01.ccbi", kNoLab},
    {"layout/common/sbsx_Bat_xg.ccbi", kNoLab},
    {"layout/interface/yxyd_xg.ccbi", kNoHeroCamp},
    {"layout/interface/yxydsj.ccbi", kNoHeroCamp},
    {"layout/common/yxyd_btn_xg.ccbi", kNoHeroCamp},
    {"layout/interface/lwt.ccbi", "the sentry's (kind 15), which the newcomer's village lacks"},
    {"layout/interface/yxjt_xg.ccbi", kNoAltar},
    {"layout/interface/yxjtsj_xg.ccbi", kNoAltar},
    {"layout/interface/yxxx_xg.ccbi", kNoAltar},
    {"layout/interface/yxsx_01_xg.ccbi", kNoAltar},
    {"layout/interface/yxsx_02_xg.ccbi", kNoAltar},
    {"layout/common/yxsx_btn_xg.ccbi", kNoAltar},
    {"layout/interface/heroconsole_herogod.ccbi", kNoAltar},
    {"layout/interface/xzyx_xg.ccbi", kNoAltar},
    {"layout/common/xzyx_btn01_xg.ccbi", kNoAltar},
    {"layout/common/xzyx_btn02.ccbi", kNoAltar},
    {"layout/interface/czyx_xg.ccbi", kNoAltar},
    {"layout/common/czyx_btn_xg.ccbi", kNoAltar},
    {"layout/interface/composeclew_03.ccbi", kNoAltar},
    {"layout/interface/reslack.ccbi", kNoAltar},
    {"layout/interface/bfwz.ccbi", kNoThrone},
    {"layout/interface/dice.ccbi", kNoThrone},
    {"layout/interface/exhaust.ccbi", kNoThrone},
    {"layout/common/exhaust_btn.ccbi", kNoThrone},
    {"layout/interface/refurbish.ccbi", kNoThrone},
    {"layout/interface/resraffle_01.ccbi", kNoThrone},
    {"layout/interface/resraffle_02.ccbi", kNoThrone},
    {"layout/interface/takeoutaward_01.ccbi", kNoThrone},
    {"layout/interface/takeoutaward_02.ccbi", kNoThrone},
    {"layout/interface/takeoutaward_03.ccbi", kNoThrone},
    {"layout/common/takeoutaward_btn.ccbi", kNoThrone},
    {"layout/interface/placing.ccbi",
     "the sale of an ornament, from an ornament's menu: the newcomer owns no ornament"},
    {"layout/interface/jksj.ccbi",
     "the gold storage's upgrade: the newcomer's storage shows no upgrade on its menu"},
    {"layout/interface/hallupgrade.ccbi",
     "the pages of the lobby's levels 4 to 9: the newcomer's lobby is below level 4 and its "
     "information opens the lobby's panel"},
    {"layout/interface/kinescope_01.ccbi", kNoRecord},
    {"layout/interface/kinescope_01_list.ccbi", kNoRecord},
    {"layout/interface/lx.ccbi", kNoRecord},
    {"layout/interface/psychebargain.ccbi",
     "the odds of the soul drop, offered by the battle hub's soul page from a lobby level the "
     "newcomer lacks"},
    {"layout/interface/unsealrefurbish.ccbi",
     "the hunt's renewal, offered by the battle hub's hunt page from a lobby level the newcomer "
     "lacks"},
    {"layout/interface/eff_fbbox_open.ccbi",
     "a campaign chapter's reward box, offered once its stages are won: the newcomer has won "
     "none"},
    {"layout/interface/storehousehortation.ccbi",
     "a campaign chapter's reward, offered once its stages are won: the newcomer has won none"},
    {"layout/interface/hddj.ccbi",
     "the got-item popup, opened by a draw or a chest the newcomer has none of"},
    {"layout/interface/eff_icon_bluesoul.ccbi", "the glow of a soul the newcomer has none of"},
    {"layout/common/award_btn.ccbi",
     "a reward cell of the store's offers the newcomer's lobby level does not list"},
    {"layout/common/yxsd_btn01.ccbi",
     "a hero's card in the store, listed from a lobby level the newcomer lacks"},
    {"layout/interface/eff_icon_02.ccbi",
     "the highlight of a store card, shown for offers the newcomer's store does not list"},
    {"layout/common/xk.ccbi", kVillageTip},
    {"layout/interface/lee_bksg_02.ccbi",
     "the glow of the HUD's login award, shown while the server reports a day's award pending "
     "(the sample player's does, the newcomer's does not)"},
    {"layout/interface/lee_bksg_03.ccbi",
     "the glow of the day's award on the login award's page, while that award is pending: the "
     "newcomer's is not"},

};

// A crawl's player and surface.
struct Run {
    // Names the player file handed to samplePlayer, and is also what newcomer() compares, so the
    // two surfaces of one player share the same value here.
    const char* player;
    // Becomes the test's name suffix and the label in logs and faults. It must differ between runs
    // and hold only letters, digits and underscores, which is what GoogleTest accepts in a
    // parameter's name.
    const char* name;
    // The surface's size, passed on to SampleRoad. The wide runs use 320 by 200, a ratio of 1.6
    // against the 1.33 of a 4:3 surface.
    int width, height;
};
// GoogleTest finds this function by argument lookup when it prints a parameter. Without it the
// struct would be printed as raw bytes, pointers included, which differ from launch to launch.
void PrintTo(const Run& run, std::ostream* out) {
    *out << run.name;
}

// The handlers the pack's layouts bind, and the layouts the pack builds ("layout/...ccbi").
std::vector<std::string> layoutHandlers() {
    // A set, because one handler may be bound by several layouts; it drops the repeats and leaves
    // the names in sorted order, the same on each launch whatever order the directory is walked
    // in.
    std::set<std::string> names;
    // The group takes the text between the quotes after ccControl, so only names bound as control
    // callbacks are gathered, not other strings of a layout.
    const std::regex call("controlCallback ccControl \"([^\"]+)\"");
    for (const auto& entry : fs::recursive_directory_iterator(DATA_SOURCE_DIR))
        if (entry.path().extension() == ".layout") {
            // The text needs a variable of its own: the regex iterators below point into it and
            // would dangle over a temporary. The default-built iterator named end is the mark of
            // no more matches.
            const std::string text = readText(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
                names.insert((*it)[1]);
        }
    return {names.begin(), names.end()};
}
// Turns each source layout into the name the reason tables use. A source at
// layout/common/brand.layout under DATA_SOURCE_DIR gives common/brand.layout relative to the root,
// then common/brand.ccbi, then layout/common/brand.ccbi. The generic form keeps forward slashes on
// any platform, so the names match the tables' keys.
std::set<std::string> packLayouts() {
    std::set<std::string> layouts;
    const fs::path root = fs::path(DATA_SOURCE_DIR) / "layout";
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.path().extension() == ".layout")
            layouts.insert(
                "layout/" +
                fs::relative(entry.path(), root).replace_extension(".ccbi").generic_string());
    return layouts;
}

// Joins the running sample game to ScreenCrawl. The game() method hands the crawl a set of
// callbacks to step frames, tap, read screens and describe the map, while this fixture keeps what
// outlasts one language: the watch of the layouts read, the touches and the count of pages opened.
// Both crawls of a run share that state, so the layouts are judged once, over the two together.
class SampleRoadCrawl : public SampleRoad, public testing::WithParamInterface<Run> {
protected:
    // GoogleTest sets the parameter before it builds the fixture, so GetParam() can already choose
    // the player and the surface in the base's constructor call.
    SampleRoadCrawl()
        : SampleRoad(samplePlayer(GetParam().player), GetParam().width, GetParam().height) {}

    // The base is set up first, since the touches are built over its view. The rest must be in
    // place before the test's body enters the village: the language it starts in, the watch that
    // records layouts and the hook that catches web pages.
    void SetUp() override {
        SampleRoad::SetUp();
        // Written to the stored settings rather than chosen on screen, so the first crawl starts
        // in Chinese without a reload.
        CCUserDefault::sharedUserDefault()->setIntegerForKey(LanguageSetting::kLanguageIdKey,
                                                             kChineseLanguage);
        // Watches the directory of the bundle the game reads from, not the source tree, so names
        // come back relative to data/layout. The check right after matters because a watch that
        // never started would make each layout look unread.
        layoutsRead.emplace((fs::path(sandbox.bundle().path()) / "data" / "layout").string());
        ASSERT_TRUE(layoutsRead->ok());
        // Replaces the opening of a browser with a count. The hook that stood before is returned
        // and kept, to be put back in TearDown.
        previousPages = setOpenURLHook([this](const std::string&) { ++pages; });
        touches.emplace(glView);
    }
    void TearDown() override {
        // Destroyed before the base's TearDown, as the injector was made from the base's view and
        // should not outlive it.
        touches.reset();
        // The counting hook captures this fixture, so leaving it installed would let a later test
        // call into a destroyed object.
        setOpenURLHook(previousPages);
        SampleRoad::TearDown();
        // The directory is set through a free function, not held by the fixture, so it has to be
        // cleared here or the language of this run would carry over into the next test.
        setLanguageDirectory(std::nullopt);
    }

    // Compares the player and not the run's name, so newcomer_wide counts as a newcomer too.
    bool newcomer() const { return std::string(GetParam().player) == "newcomer"; }

    // Null whenever the running scene is not the village, as while the language reload is under
    // way. The scene is asked afresh on each call, because entering again replaces it and a kept
    // pointer would go stale.
    GameView* village() const {
        auto* scene = dynamic_cast<GameScene*>(director->getRunningScene());
        return scene ? scene->getView() : nullptr;
    }

    // One thing the guide asks, done: a tap to go on after what it says, a tap where it
    // points. Whether it asked for something (it holds the player's other taps meanwhile).
    bool doWhatTheGuideAsks() {
        // The branches below are tried in order: a speech waiting for a tap, a mask over a
        // control, a mask over a map unit, and last a step that swallows touches. False means the
        // guide asked for nothing that could be done now, and no tap was made.
        InstructionSystem* guide = InstructionSystem::instance();
        if (!guide->enabled() || guide->state() == InstructionSystem::kAllDone) return false;
        // Checked before the kind of the current action, since a speech that waits must be
        // answered first, whatever action is current.
        if (guide->touchFlags().waitingForTap) {
            frames->step(kSpeechFrames);
            touches->tap(1, kGoOnPoint);
        } else if (auto* mask = dynamic_cast<UIMask*>(guide->currentAction())) {
            // A target that is not on screen yet cannot be tapped, so this reports that nothing
            // was done instead of tapping where the control will later be.
            if (!nodeBoxes::shown(guide->uiNode(mask->target))) return false;
            frames->step(kGuideFrames);
            // Measured only after the frames above, and from a fresh look-up of the node: the
            // control may still have been moving, and a position taken earlier could miss it.
            const CCRect target = guide::nodeWorldRect(guide->uiNode(mask->target));
            touches->tap(1, CCPoint(target.getMidX(), target.getMidY()));
        } else if (auto* unitMask = dynamic_cast<UnitMask*>(guide->currentAction())) {
            // The guide names a unit by an id and the type of that id; findGuideUnit turns the
            // pair into a unit of the map, whose view is then looked up. The frames are stepped
            // first so that the view is searched for once it has had time to appear.
            frames->step(kGuideFrames);
            UnitView* unit =
                village() ? village()->sceneView()->findUnitView(guide->screens().findGuideUnit(
                                unitMask->targetId, unitMask->idType))
                          : nullptr;
            // Each link may be missing: no view for the unit, a view without a body, or a body
            // with no children. The first child is read just below, so the list has to exist
            // before that.
            if (!unit || !unit->body() || !unit->body()->getChildren()) return false;
            const CCRect picture = nodeBoxes::worldBox(
                static_cast<CCNode*>(unit->body()->getChildren()->objectAtIndex(0)));
            // The middle of the unit's picture is tapped, not the position of its view, because
            // the picture may be drawn away from the view's own origin.
            touches->tap(1, CCPoint(picture.getMidX(), picture.getMidY()));
        } else if (i_instruction_action* action = guide->currentAction();
                   action && guide->state() == InstructionSystem::kRunning &&
                   action->filterTouch(kGoOnPoint)) {
            // A step that holds every touch for its time (a hint's animation): waited out.
            if (!frames->stepUntil([&] { return guide->currentAction() != action; })) return false;
        } else {
            // The current action neither waits for a tap, nor points at something, nor holds
            // touches, so the player is free to tap elsewhere.
            return false;
        }
        // Gives the guide two frames to take in the tap before a caller looks at its state again;
        // otherwise the same request could be answered twice.
        frames->step(2);
        return true;
    }
    // The newcomer's guide followed as it asks until it ends; whether it ended.
    bool followTheGuide() {
        // Each round waits until the guide has ended or asks for something, then answers one
        // request. The end is looked for before a request is answered, so with a limit of 20
        // rounds at most 19 answers can come before it. A wait that runs out, or a request that
        // cannot be met, gives up at once with false.
        InstructionSystem* guide = InstructionSystem::instance();
        for (int tap = 0; tap < kGuideTaps; ++tap) {
            const bool asks = frames->stepUntil([&] { return guideEndedOrAsks(guide); });
            if (!asks) return false;
            if (guide->state() == InstructionSystem::kAllDone) return true;
            if (!doWhatTheGuideAsks()) return false;
        }
        // The rounds are used up and the guide was not seen to end; the bound keeps a guide that
        // repeats itself from looping for good.
        return false;
    }

    // The building selected on the village's map, or -1.
    int32_t selectedBuilding() const {
        // Something counts as selected only while its menu is really shown. A selection whose menu
        // is hidden gives -1, so callers that get an id can rely on a view and a visible menu.
        GameView* view = village();
        if (!view || !view->selected()) return -1;
        BuildingMenuLayer* menu = view->buildingMenu();
        return menu && nodeBoxes::shown(menu) ? menu->currentBuilding() : -1;
    }
    // The box of the building's picture on the village's map, when it shows one.
    std::optional<CCRect> pictureBox(int32_t building) const {
        // Takes the server's building id through the map's unit to its view, and measures the
        // first child of the view's body, which is the building's picture. It gives nothing when a
        // link is missing, and the box may lie off the screen or under the HUD.
        GameView* view = village();
        UnitView* unit =
            view ? view->sceneView()->findUnitView(view->unitOfBuilding(building)) : nullptr;
        if (!unit || !unit->body() || !unit->body()->getChildren()) return std::nullopt;
        return nodeBoxes::worldBox(
            static_cast<CCNode*>(unit->body()->getChildren()->objectAtIndex(0)));
    }
    // A point of the building's picture on the village's map that a player can tap: on the
    // screen and clear of the HUD (its middle where it can), when it shows one.
    std::optional<CCPoint> pictureOf(int32_t building) const {
        // Five points are tried, the middle first and then halfway towards each side. For a
        // picture 100 by 80 with its lower left corner at (200, 100) they are (250, 140), (250,
        // 120), (250, 160), (225, 140) and (275, 140); the first one on screen and clear of the
        // HUD is taken.
        const std::optional<CCRect> shown = pictureBox(building);
        if (!shown) return std::nullopt;
        const CCRect& box = *shown;
        // The visible area need not start at zero nor fill the design surface, so both its origin
        // and its size are asked of the director.
        const CCRect visible(director->getVisibleOrigin().x, director->getVisibleOrigin().y,
                             director->getVisibleSize().width, director->getVisibleSize().height);
        // May be null when the scene holds no HUD; the point then only has to be on the screen.
        auto* hud = findInTree<ZeroLayer>(director->getRunningScene());
        const float across[][2] = {
            {0.5f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.75f}, {0.25f, 0.5f}, {0.75f, 0.5f}};
        for (const auto& [x, y] : across) {
            const CCPoint point(box.getMinX() + box.size.width * x,
                                box.getMinY() + box.size.height * y);
            // The HUD test takes a rectangle, so the point is passed as one of zero size.
            if (visible.containsPoint(point) &&
                !(hud && hudCovers(hud, CCRect(point.x, point.y, 0, 0))))
                return point;
        }
        // None of the five points can be tapped; callers must scroll the map or tap somewhere
        // else.
        return std::nullopt;
    }
    // A point of the village's map a player can tap on bare ground: a free cell of the
    // building grid, clear of the HUD, of every unit and of every bubble.
    std::optional<CCPoint> bareGround() const {
        // Tries a lattice of 9 by 9 points inside the screen, row by row from the bottom left, and
        // takes the first that is free. Null points and guesses are never returned: with no free
        // point, or no village, there is no result.
        GameView* view = village();
        if (!view) return std::nullopt;
        cc_engine::cc_game& map = view->world();
        const CCPoint origin = director->getVisibleOrigin();
        const CCSize size = director->getVisibleSize();
        auto* hud = findInTree<ZeroLayer>(director->getRunningScene());
        constexpr int kSteps = 10;
        for (int row = 1; row < kSteps; ++row)
            for (int column = 1; column < kSteps; ++column) {
                // Rows and columns run from 1 to 9 tenths, which leaves out the screen's edges. On
                // an area of 1000 by 500 the first point lies 100 to the right of the origin and
                // 50 above it.
                const CCPoint point(origin.x + size.width * column / kSteps,
                                    origin.y + size.height * row / kSteps);
                if (hud && hudCovers(hud, CCRect(point.x, point.y, 0, 0))) continue;
                // Two steps: the screen point goes to the map's own coordinates, which takes
                // account of the scroll, and from there to a cell of the grid that units are
                // looked up by.
                const cc_engine::cc_point<int32_t> cell =
                    cc_engine::cc_game::world_to_cell(view->sceneView()->worldToMap(point));
                // Two cells clear all round: a unit near the cell answers a tap on it.
                bool clear = cc_engine::cc_game::is_buildable_cell(cell);
                // Looks at the square of 5 by 5 cells round the point for a building, a hero or an
                // animal. The flag is part of both loop conditions, so the search stops at the
                // first one found, and does not start at all when the cell itself cannot be built
                // on.
                for (int dx = -2; clear && dx <= 2; ++dx)
                    for (int dy = -2; clear && dy <= 2; ++dy) {
                        const cc_engine::cc_point<int32_t> near{cell.x + dx, cell.y + dy};
                        clear = !map.pick_building_at_cell(near) &&
                                !map.find_hero_near_cell(near) && !map.find_animal_near_cell(near);
                    }
                if (clear) return point;
            }
        return std::nullopt;
    }
    // Asks the loopback server's village, not the client's, and gives -1 for an id it does not
    // hold. The buildings are kept in a local so that the iterator stays valid while the kind is
    // read.
    int16_t kindOf(int32_t building) const {
        const auto buildings = world.buildings();
        const auto found = buildings.find(static_cast<uint32_t>(building));
        return found == buildings.end() ? -1 : found->second.kind;
    }

    // Builds the callbacks ScreenCrawl drives the game with. Most of them capture this fixture, so
    // the result must not outlive it. They keep no state of their own and look up scene, menu and
    // nodes at each call, which is why a fresh set can be made whenever one is needed.
    screen_crawl::Game game() {
        screen_crawl::Game game;
        // The kernel's queue of the layouts read is emptied as the crawl goes, before it fills.
        game.step = [this](int count) {
            frames->step(count);
            layoutsRead->collect();
        };
        // Lets an amount of time go by where step counts frames; it empties the queue as well,
        // since layouts can be read during either.
        game.pass = [this](float seconds) {
            frames->stepBy(seconds);
            layoutsRead->collect();
        };
        game.guide = [this] { return doWhatTheGuideAsks(); };
        game.stepUntil = [this](const std::function<bool()>& condition) {
            return frames->stepUntil(condition);
        };
        // All of the crawl's taps use touch id 1, one finger after another.
        game.tap = [this](const CCPoint& point) { touches->tap(1, point); };
        // The legibility faults name the run beside the language and the surface.
        game.read = [this](const std::string& screen) {
            expectLegible(screen + " (" + GetParam().name + ")");
        };
        // A running total of the session's client, so what counts is the difference between two
        // readings, not the number itself.
        game.requestsSent = [] { return SimpleNetSession::instance()->client().messagesSent(); };
        game.nativeBoxes = [this] { return sandbox.alerts().size(); };
        // Grows by one for each address the game asks to open, and is not set back between the two
        // languages.
        game.pagesOpened = [this] { return pages; };
        game.counters = [] {
            // Joins four numbers of the HUD into one text that can be compared as a whole. The
            // spaces keep neighbours apart: 1 and 23 read differently from 12 and 3.
            const Counters shown = hudCounters();
            return std::to_string(std::get<0>(shown)) + " " + std::to_string(std::get<1>(shown)) +
                   " " + std::to_string(std::get<2>(shown)) + " " +
                   std::to_string(std::get<3>(shown));
        };
        // Names the state by the building's kind and not its id, so the menus of two buildings of
        // one kind count as the same state. A building of kind 6 gives "the menu of a building of
        // kind 6"; with no menu shown the text is empty.
        game.sceneState = [this]() -> std::string {
            const int32_t building = selectedBuilding();
            if (building < 0) return "";
            return "the menu of a building of kind " + std::to_string(kindOf(building));
        };
        game.stateRoot = [this]() -> CCNode* {
            // The village needs no null check here: selectedBuilding() gives an id only when there
            // is a view with a menu.
            return selectedBuilding() >= 0 ? village()->buildingMenu() : nullptr;
        };
        game.points = [this] {
            std::vector<Button> points;
            GameView* view = village();
            // The map's buildings are offered only from the plain village. While one is selected
            // its menu is the state being crawled, and a tap on another building would leave it.
            if (!view || selectedBuilding() >= 0) return points;
            std::set<int16_t> kinds;
            for (const auto& [id, building] : world.buildings()) {
                // One building stands for its kind, the first met in the server's list, since
                // buildings of a kind share their screens.
                if (!kinds.insert(building.kind).second) continue;
                const std::optional<CCRect> box = pictureBox(id);
                if (!box) continue;
                Button point{"the map's building of kind " + std::to_string(building.kind),
                             CCPoint(box->getMidX(), box->getMidY()),
                             nullptr,
                             {}};
                // A player scrolls the map to a building out of reach or under the HUD.
                point.aim = [this, id = id] {
                    // Runs when the point is about to be tapped, not when the list is made, so the
                    // box is measured again: taps made since then may have scrolled the map. The
                    // id is copied into the capture by name, because a structured binding cannot
                    // be captured directly in C++17.
                    const std::optional<CCRect> shown = pictureBox(id);
                    // The type is spelled out so that both returns of the lambda agree; a bare
                    // nullopt would give it a second return type and not compile.
                    if (!shown) return std::optional<CCPoint>();
                    const CCPoint middle(
                        director->getVisibleOrigin().x + director->getVisibleSize().width / 2,
                        director->getVisibleOrigin().y + director->getVisibleSize().height / 2);
                    // Scrolls by the way from the picture's middle to the screen's. With the
                    // picture's middle at (900, 100) and the screen's at (512, 384) that is -388
                    // across and 284 up.
                    village()->sceneView()->scrollBy(middle.x - shown->getMidX(),
                                                     middle.y - shown->getMidY());
                    // One frame lets the scroll reach the nodes' positions before pictureOf
                    // measures them. Where the picture really ended up is then tested against the
                    // screen and the HUD, not taken for granted.
                    frames->step(1);
                    return pictureOf(id);
                };
                points.push_back(std::move(point));
            }
            return points;
        };
        // A tap on the selected building again puts its menu away.
        // A tap on the selected building again puts its menu away; where it does not (a
        // building under way shows another picture), a tap on the bare ground.
        game.leaveSceneState = [this] {
            // Nothing is selected, so there is no state to leave; false tells the caller that no
            // tap was made.
            const int32_t building = selectedBuilding();
            if (building < 0) return false;
            // Skipped when no point of the picture can be tapped, as when the HUD covers it; the
            // bare ground is then tried at once.
            if (const std::optional<CCPoint> point = pictureOf(building)) {
                touches->tap(1, *point);
                frames->step(kSettleFrames);
                // The selection is read again after the frames, because a tap that landed need not
                // have put the menu away.
                if (selectedBuilding() < 0) return true;
            }
            const std::optional<CCPoint> ground = bareGround();
            if (ground) touches->tap(1, *ground);
            // Says whether the ground was tapped, not whether the menu has gone. No frames are
            // stepped after this tap, so the caller has to step some before it looks at the
            // selection.
            return ground.has_value();
        };
        // Gathers the nodes whose content moves without a button being tapped: the scroll views of
        // the map's worlds and the running text lines. The set is built anew at each call, as its
        // pointers are good only while the present scene's nodes live.
        game.unsteady = [this] {
            std::set<const CCNode*> nodes;
            CCScene* scene = director->getRunningScene();
            if (!scene) return nodes;
            for (SceneView* world : sceneWorlds(scene))
                if (world) nodes.insert(world->scrollView());
            std::vector<ScrollTextFrame*> marquees;
            collectInTree(scene, marquees);
            nodes.insert(marquees.begin(), marquees.end());
            return nodes;
        };
        // The notices that fade by themselves: the centre's and the social screens' line.
        game.quiet = [this] {
            // With no scene running there is no notice to wait for, so that counts as quiet.
            CCScene* scene = director->getRunningScene();
            if (!scene) return true;
            std::vector<CenterNoticeLayer*> centre;
            collectInTree(scene, centre);
            // A notice shows only when three things hold: it is not faded out, its text is not
            // empty, and it and its parents are visible. The node of a notice stays in the tree
            // after it fades, so finding the node proves nothing.
            const auto showing = [](CCLabelTTF* line) {
                return line->getOpacity() > 0 && *line->getString() && nodeBoxes::shown(line);
            };
            for (CenterNoticeLayer* notice : centre)
                if (showing(notice->noticeLabel())) return false;
            std::vector<SocialCueBox*> cues;
            collectInTree(scene, cues);
            for (SocialCueBox* cue : cues)
                if (showing(cue->notice())) return false;
            return true;
        };
        return game;
    }

    // One language's crawl from the plain village; its faults reported.
    void crawlIn(const char* language) {
        // Added to the crawl's messages to tell the runs apart, for example " [zh player_wide]".
        const std::string where = std::string(" [") + language + " " + GetParam().name + "]";
        // The order of the tables matters: the first three have the same type, so two of them
        // swapped would still compile and, say, let a button that ends the session be tapped.
        ScreenCrawl crawl(game(), {kMeantToDoNothing, kNeverTapped, kTappedLast, kWaysBack},
                          handlers, where, kMostTaps);
        crawl.crawl();
        std::string taps;
        // One line per tap: the screen, the button, what came of it and, where there is one, the
        // detail in brackets.
        for (const screen_crawl::Tap& tap : crawl.taps())
            taps += "  " + tap.screen + " | " + tap.button + " -> " + describe(tap.result) +
                    (tap.detail.empty() ? "" : " (" + tap.detail + ")") + "\n";
        std::string screens;
        for (const std::string& screen : crawl.screens()) screens += "  " + screen + "\n";
        std::string untapped;
        for (const std::string& line : crawl.untapped()) untapped += "  " + line + "\n";
        // Written whether or not the crawl finds faults, and before they are checked, so a log
        // always shows how far it got and which buttons it left.
        std::fprintf(stderr, "The crawl%s reached %zu screens:\n%sand tapped:\n%sand left:\n%s",
                     where.c_str(), crawl.screens().size(), screens.c_str(), taps.c_str(),
                     untapped.c_str());
        std::string faults;
        for (const std::string& fault : crawl.faults()) faults += fault + "\n";
        // An EXPECT and not an ASSERT, so a faulty Chinese crawl does not keep the English one
        // from running. Comparing the joined text with an empty one reports the faults together.
        EXPECT_EQ(faults, "") << faults;
    }

    // The newcomer's guide followed to its end, which leaves the battle hub open and the lobby
    // it pointed at selected: both put away as a player does.
    void endTheNewcomersGuide() {
        // Does nothing for the sample player, whose guide ended before the launch, so the test can
        // call it in each run.
        if (!newcomer()) return;
        // A failed ASSERT leaves only this method, not the test, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_TRUE(followTheGuide()) << "the guide did not end";
        frames->step(kSettleFrames);
        // Looked for only after the frames above, once the hub has had time to open. Its absence
        // is a failure, because the steps below count on the state the guide leaves behind.
        auto* hub = findPopup("BattleSearchLayer", getUIRoot());
        ASSERT_NE(hub, nullptr);
        // The hub is closed by its own battle button, the one kWaysBack lists as leading back from
        // it.
        touches->tap(1, controlFinder::centreOf(
                            controlFinder::controlCalling(hub, hub, "mOnClickedBattle")));
        frames->step(kSettleFrames);
        // Puts the lobby's menu away by the same steps the crawl uses, after the hub is closed,
        // since an open hub would take the tap. The frames that follow let the menu go before the
        // crawl reads the first screen.
        game().leaveSceneState();
        frames->step(kSettleFrames);
    }

    void enterAgain() {
        // The reload leaves the village and comes back, so the scene is waited for first; the
        // settling frames after it would be of no use if they ran while another screen was still
        // up.
        ASSERT_TRUE(frames->stepUntil([this] { return showing<GameScene>(); }));
        frames->step(kEnteredFrames);
    }

    // The pack's layouts that no screen of the launch read; those without a reason fail.
    void expectEveryLayoutReachedOrExplained() {
        // Takes in what was read since the last step, so that the final screens count. The check
        // after it rules out lost events, which would make a layout that was read look unread.
        layoutsRead->collect();
        ASSERT_TRUE(layoutsRead->ok()) << "the watch of the layouts lost events";
        std::string unexplained, explained;
        for (const std::string& layout : packLayouts()) {
            // The watch gives names relative to data/layout, so the leading folder is cut off:
            // layout/common/xk.ccbi is looked up as common/xk.ccbi. Only unread layouts go on to
            // the tables, so a reason kept for a layout that was read has no effect.
            if (layoutsRead->opened().count(layout.substr(std::string("layout/").size()))) continue;
            auto reason = kNotReached.find(layout);
            // The general table comes first and the newcomer's own table is only a second chance,
            // so for a layout listed in both, the general reason is the one printed.
            if (reason == kNotReached.end() && newcomer()) {
                reason = kNotReachedByTheNewcomer.find(layout);
                // A miss in the second table is turned into the end of the first, the single mark
                // of "no reason" that the code below tests.
                if (reason == kNotReachedByTheNewcomer.end()) reason = kNotReached.end();
            }
            if (reason == kNotReached.end())
                unexplained += "  " + layout + "\n";
            else
                explained += "  " + layout + ": " + reason->second + "\n";
        }
        // The excused layouts are printed with their reasons even when the test passes, so a
        // change in what the crawl reaches can be seen in the log.
        std::fprintf(stderr, "Layouts no screen reached [%s]:\n%s", GetParam().name,
                     explained.c_str());
        EXPECT_EQ(unexplained, "")
            << "layouts no screen reached, with no reason [" << GetParam().name << "]:\n"
            << unexplained;
    }

    // Optional because its path is known only once the sandbox's bundle is set up; it is filled in
    // SetUp and from then on gathers the layouts of the whole launch.
    std::optional<FilesOpened> layoutsRead;
    std::optional<TouchInjector> touches;
    // The hook that stood before this fixture's own, held from SetUp until TearDown puts it back.
    CCOpenURLHook previousPages;
    size_t pages = 0;
    // Read once from the layout sources when the fixture is built, and given to both languages'
    // crawls.
    const std::vector<std::string> handlers = layoutHandlers();
};

// The order is fixed: the guide must end before a crawl, because it holds the player's other taps,
// and the layouts are judged last, because either crawl may be the one that reads them.
TEST_P(SampleRoadCrawl, EveryButtonOfEveryScreenInChineseThenInEnglish) {
    playToTheVillage(false);
    // Entering the village reads many layouts at once, so the queue is emptied here, before the
    // guide is followed.
    layoutsRead->collect();
    ASSERT_NO_FATAL_FAILURE(endTheNewcomersGuide());
    // The crawl reads the node tree, and the readings draw what they measure themselves.
    frames->drawNoFrames();
    crawlIn("zh");
    // This is the one place where the language screen's OK is pressed, which the crawl itself
    // never does. It happens between the crawls because it reloads the account.
    chooseEnglishInTheSettings(*touches, kSettleFrames);
    layoutsRead->collect();
    enterAgain();
    // Without this check a choice that did not take hold would let the second crawl repeat the
    // first in Chinese and pass as English.
    ASSERT_EQ(LanguageSetting::instance()->current(), kEnglish);
    // The language's reload stops the guide, and the village entered again starts it anew.
    ASSERT_NO_FATAL_FAILURE(endTheNewcomersGuide());
    crawlIn("en");
    // Comes after both crawls, so a layout read in only one of the languages counts as reached.
    expectEveryLayoutReachedOrExplained();
}

// Two players on two surfaces make four runs. The empty first argument leaves the suite's name
// without a prefix, and the last one names each run by its own name in place of an index, as in
// SampleRoadCrawl.EveryButtonOfEveryScreenInChineseThenInEnglish/player_wide.
INSTANTIATE_TEST_SUITE_P(, SampleRoadCrawl,
                         testing::Values(Run{"player", "player", kSurfaceWidth, kSurfaceHeight},
                                         Run{"newcomer", "newcomer", kSurfaceWidth, kSurfaceHeight},
                                         Run{"player", "player_wide", 320, 200},
                                         Run{"newcomer", "newcomer_wide", 320, 200}),
                         [](const testing::TestParamInfo<Run>& info) { return info.param.name; });

}  // namespace crawl_road
