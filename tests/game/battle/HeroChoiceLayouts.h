/*
 * Holds small node trees as text and compiles them into the binary layouts that the hero screens
 * read in tests. Each tree gives the node class, tags, root names and callback names that the
 * reading code looks up, so those have to stay exactly as written even where they look irregular.
 * Sizes and positions are chosen so that taps at known points meet one control.
 * writeHeroChoiceLayouts turns the texts into bytes and hands each to the caller's function with
 * its path.
 */
#pragma once
#include <string>

#include "engine/core/CCGeometry.h"
#include "tools/ccb_writer/LayoutText.h"

// The layouts of the battle slots and the hero choice as the tests write them, on the 96 x 64
// test window: each popup's panel and scroll view fill the window. A battle slot is 20 x 16
// with its control over the left 10 x 16, the info button at (15, 12) and the clock's button at
// (15, 4) (4 x 4 each); a hero button of the choice is 20 x 20; the remove button 10 x 10.
namespace hero_choice_layouts {

// Where the slot's controls lie, from its bottom-left corner.
inline const CCPoint kSlotTap(5, 8);

// The scroll view is as large as the panel around it, 96 x 64, and is empty here: the slots come
// from the separate slot layout below.
inline const char* const kBattleHeroes = R"(
node BattleHeroLayer {
  size contentSize 100 100 1
  node CCNode {
    integer tag 9999
    size contentSize 96 64 0
    node CCScrollView root mSV { size contentSize 96 64 0 integerChoice direction 0 }
  }
}
)";

// Positions are the centres of controls. The main control at (5, 8) with 10 x 16 covers x 0 to 10,
// the info button x 13 to 17 and y 10 to 14, and the clock's button the same x and y 2 to 6, so no
// two overlap. The clock is a CoverButton inside the slot and therefore repeats the pair of tags
// 1000 for the control and 2000 for the content.
inline const char* const kBattleSlot = R"(
node BattleHeroBtn {
  size contentSize 20 16 0
  node CCControlButton {
    integer tag 1000
    position position 5 8 0
    size preferedSize 10 16 0
    controlCallback ccControl "onClickedHero" 1 32
  }
  node CCNode {
    integer tag 2000
    node CCSprite root mHeroBG { }
    node CCSprite root mSlotBG { }
    node CCSprite root mEmptyBG { }
    node CCLabelBMFont root mTitle { fntFile fntFile "fonts/box.fnt" text string "" }
    node CCLabelBMFont root mLevel { fntFile fntFile "fonts/box.fnt" text string "" }
    node CCLabelBMFont root mTime { fntFile fntFile "fonts/box.fnt" text string "" }
    node CCSprite root mIcon { }
    node CCSprite root mElite { }
    node CCNode root mPBRoot { size contentSize 8 8 0 }
    node CCSprite root mQtPad { }
    node CoverButton root mClockBtn {
      position position 15 4 0
      node CCControlButton { integer tag 1000 size preferedSize 4 4 0 controlCallback ccControl "onClickClock" 1 32 }
      node CCNode { integer tag 2000 }
    }
    node CCControlButton {
      integer tag 3
      position position 15 12 0
      size preferedSize 4 4 0
      controlCallback ccControl "onClickedInfo" 1 32
    }
  }
}
)";

// The panel and scroll view repeat those of the battle heroes. The upgrade button has no position
// and so sits around the panel's bottom-left corner. Its callback name starts with "mOn", unlike
// the others, and has to match letter for letter.
inline const char* const kChoice = R"(
node ChooseHeroLayer {
  size contentSize 100 100 1
  node CCNode {
    integer tag 9999
    size contentSize 96 64 0
    node CCScrollView root mSV { size contentSize 96 64 0 integerChoice direction 0 }
    node CCSprite root ZT { }
    node CCControlButton { integer tag 5 size preferedSize 4 4 0 controlCallback ccControl "mOnClickedUpgrade" 1 32 }
  }
}
)";

// The control spans the whole 20 x 20 and names no callback, so whoever uses the button has to
// attach one. The info button has a callback but neither size nor position, so these tests'
// geometry gives it no tap area of its own.
inline const char* const kHeroButton = R"(
node HeroDefenceBtn {
  size contentSize 20 20 0
  node CCControlButton { integer tag 1000 position position 10 10 0 size preferedSize 20 20 0 }
  node CCNode {
    integer tag 2000
    node CCLabelBMFont root mTitle { fntFile fntFile "fonts/box.fnt" }
    node CCSprite root mIcon { }
    node CCLabelBMFont root mCD { fntFile fntFile "fonts/box.fnt" }
    node CCNode root mPBRoot { size contentSize 10 10 0 }
    node CCLabelBMFont root mLevel { fntFile fntFile "fonts/box.fnt" }
    node CCSprite root mQtPad { }
    node CCSprite root mElite { }
    node CCControlButton root mInfoBtn { controlCallback ccControl "onClickedInfo" 1 32 }
  }
}
)";

// The node is a plain CoverButton with an empty content node; its control, centred at (5, 5),
// fills the 10 x 10.
inline const char* const kRemoveButton = R"(
node CoverButton {
  size contentSize 10 10 0
  node CCControlButton { integer tag 1000 position position 5 5 0 size preferedSize 10 10 0 }
  node CCNode { integer tag 2000 }
}
)";

// The panel is 48 x 32, half the window each way, and holds four labels that start empty. It has
// no control, so nothing in it can be tapped through this layout.
inline const char* const kRevive = R"(
node HeroReviveLayer {
  size contentSize 100 100 1
  node CCNode {
    integer tag 9999
    size contentSize 48 32 0
    node CCLabelBMFont root mCost { fntFile fntFile "fonts/box.fnt" text string "" }
    node CCLabelBMFont root mCostGold { fntFile fntFile "fonts/box.fnt" text string "" }
    node CCLabelBMFont root mNum1 { fntFile fntFile "fonts/box.fnt" text string "" }
    node CCLabelBMFont root mNum2 { fntFile fntFile "fonts/box.fnt" text string "" }
  }
}
)";

// Root names here mix forms such as mCost, num and show_cue; they are lookup keys, so making them
// uniform would leave members unbound. The charge button has a size but no position, which puts it
// around the panel's bottom-left corner.
inline const char* const kEnergy = R"(
node hero_revive_energy {
  size contentSize 100 100 1
  node CCNode {
    integer tag 9999
    size contentSize 48 32 0
    node CCLabelBMFont root mCost { fntFile fntFile "fonts/box.fnt" text string "" }
    node CCLabelBMFont root mOk { fntFile fntFile "fonts/box.fnt" text string "" }
    node CCLabelTTF root num { fontName fontName "DejaVu Sans" scaledFloat fontSize 6 0 text string "" }
    node CCLabelTTF root mLimitNum { fontName fontName "DejaVu Sans" scaledFloat fontSize 6 0 text string "" }
    node CCLabelTTF root mNotice { fontName fontName "DejaVu Sans" scaledFloat fontSize 6 0 text string "" }
    node CCLabelTTF root show_cue { fontName fontName "DejaVu Sans" scaledFloat fontSize 6 0 text string "" }
    node CCSprite root mCostType { }
    node CCControlButton { integer tag 21 size preferedSize 8 8 0 controlCallback ccControl "onClickedcharge" 1 32 }
  }
}
)";

// Writes them all through write(path, bytes).
template <class Write>
void writeHeroChoiceLayouts(Write write) {
    // The paths leave out any leading folder, so the caller's function decides where the files
    // land. Each text is compiled anew on each call, and a path must stay paired with the layout
    // whose root class its reader expects.
    write("layout/interface/czyx_xg.ccbi", ccbwriter::compileLayoutText(kBattleHeroes));
    write("layout/common/czyx_btn_xg.ccbi", ccbwriter::compileLayoutText(kBattleSlot));
    write("layout/interface/xzyx_xg.ccbi", ccbwriter::compileLayoutText(kChoice));
    write("layout/common/xzyx_btn01_xg.ccbi", ccbwriter::compileLayoutText(kHeroButton));
    write("layout/common/xzyx_btn02.ccbi", ccbwriter::compileLayoutText(kRemoveButton));
    write("layout/interface/ljfh.ccbi", ccbwriter::compileLayoutText(kRevive));
    write("layout/interface/charge.ccbi", ccbwriter::compileLayoutText(kEnergy));
}

}  // namespace hero_choice_layouts
