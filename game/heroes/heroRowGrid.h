#pragma once
#include <cstdint>
#include <functional>

class CCNode;
class CCScrollView;
class CCSprite;
class CoverButton;
struct HeroInfo;
struct tagHero;

// The grid of hero rows that the star and beyond-god lists share: two rows a column, each
// column 260 points wide, in ascending hero order, and the look every row gives its hero.
namespace heroRowGrid {

constexpr float kColumnWidth = 260;
constexpr float kMargin = 20;

// Empties the scroll view's container, gives it the view's own size and puts it at (0, 0).
void clear(CCScrollView* view);
// Places a row for each held hero, made by make (null: the cell stays empty); the container
// widened to the columns when narrower. A drag over a row presses no row.
void fill(CCScrollView* view, const std::function<CoverButton*(int32_t heroType)>& make);
// The index-th row of the container; null outside.
CCNode* rowAt(CCScrollView* view, int index);

// The hero's panel picture, its stars, its quality as the row's background and quality frame
// (a quality without pictures keeps the laid-out ones) and the elite mark.
struct Look {
    CCSprite* icon;
    CCSprite* qualityPad;
    CCSprite* elite;
};
void showHero(CoverButton* row, const Look& look, const HeroInfo& info, const tagHero& hero);

}  // namespace heroRowGrid
