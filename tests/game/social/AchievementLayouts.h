#pragma once
#include <string>

#include "tests/game/social/RewardLayouts.h"

// The achievement, give-out and ranking layouts on the 96 x 64 test window, in the manner of
// the reward popups: lists are scroll views at the window's origin, labels use
// "fonts/box.fnt", pictures kPicture.
namespace achievement_layouts {

using reward_layouts::box;
using reward_layouts::font;
using reward_layouts::kPanel;
using reward_layouts::kPicture;
using reward_layouts::sprite;
using reward_layouts::ttf;

// The list: 80 x 60 view at the origin; close at (88, 58).
inline constexpr float kListHeight = 60;
inline const std::string kList =
    "node AchievementLayer {\n size contentSize 96 64 0\n" + kPanel +
    "node CCScrollView root mSV { size contentSize 80 60 0 integerChoice direction 1 }\n" +
    login_layouts::controlButton("root mCloseBtn", 88, 58, "onClickedClose") + "}\n";

// A row: 80 x 143, its whole-row control calling "onClickedThis"; the claim button "mBtn" a
// cover button of its own calling "onClickedOK".
inline constexpr float kRowHeight = 143;
inline const std::string kRow =
    "node AchvItem {\n size contentSize 80 143 0\n"
    " node CCControlButton { integer tag 1000 position position 40 71 0 size preferedSize 80 "
    "143 0 controlCallback ccControl \"onClickedThis\" 1 32 }\n"
    " node CCNode { integer tag 2000 }\n" +
    ttf("mTitle") + ttf("mDesc") + sprite("mStar1") + sprite("mStar2") + sprite("mStar3") +
    sprite("mpaodai") + sprite("mpaodai1") +
    "node CCNode root mProbarPad {\n node CCNode root mPBRoot { size contentSize 40 8 0 }\n" +
    font("mHP") + "}\n" +
    "node CoverButton root mBtn {\n size contentSize 10 10 0\n"
    " node CCControlButton { integer tag 1000 size preferedSize 10 10 0 controlCallback "
    "ccControl \"onClickedOK\" 1 32 }\n node CCNode { integer tag 2000 }\n}\n"
    "node CCNode root mRewardPad {\n" +
    font("mMeat") + sprite("mMeatIcon") + font("mCost") + sprite("mRewardIcon2") + "}\n" +
    sprite("mReach") + "}\n";

// The give-out popup: its list an 80 x 60 view at the origin; claim at (50, 10), close at
// (88, 58). A cell: 20 x 20.
inline const std::string kGiveout =
    "node AchieveHortationLayer {\n size contentSize 96 64 0\n" + kPanel +
    "node CCScrollView root mSV { size contentSize 80 60 0 integerChoice direction 1 }\n" +
    ttf("mNotice") + font("mWord") + font("mTitle") +
    login_layouts::controlButton("", 50, 10, "onClickedAchieve") +
    login_layouts::controlButton("", 88, 58, "mOnClickedClose") + "}\n";
inline const std::string kGiveoutCell = "node AchieveHortationBtn {\n size contentSize 20 20 0\n" +
                                        box("mQtPad") + sprite("mItemIcon") + sprite("mCover") +
                                        font("mNum") + "}\n";

// The board: its list an 80 x 60 view at the origin; close at (88, 58). A row: 80 x 20. The see
// button: a hidden menu with its button calling "onVisit".
inline const std::string kBoard =
    "node ScoreRanking {\n size contentSize 96 64 0\n" + kPanel +
    "node CCScrollView root mSV { size contentSize 80 60 0 integerChoice direction 1 }\n" +
    font("mNotice") + font("mMyRanking") + font("mResidueTime") + font("mxisuidan") + font("mrou") +
    login_layouts::controlButton("", 88, 58, "onClickedClose") + "}\n";
inline const std::string kBoardRow = "node ScoreRankingRecord {\n size contentSize 80 20 0\n" +
                                     font("mRank") + ttf("mName") + font("mRep") +
                                     box("mBackgroundPIc") + "}\n";
inline const std::string kSeeButton =
    "node PopMenu {\n size contentSize 10 10 0\n"
    " node CCControlButton { position position 5 5 0 size preferedSize 10 10 0 controlCallback "
    "ccControl \"onVisit\" 2 32 }\n}\n";

}  // namespace achievement_layouts
