/*
 * Lays the held heroes out as rows in a horizontally scrolling container and finds them again by
 * child index. clear puts the container back to the view's size and corner, then fill places what
 * make returns for each hero. fill adds without removing, so a list that is built again needs
 * clear first. showHero paints one row from the hero's records.
 */
#include "game/heroes/heroRowGrid.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/CCArray.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCSprite.h"
#include "game/data/HeroData.h"
#include "game/data/HeroManager.h"
#include "game/data/tagHero.h"
#include "game/ui/CoverButton.h"
#include "game/ui/ScreenFit.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/showQualityBox.h"

namespace heroRowGrid {

namespace {

// The rows' tops: the second row's offset below the first, on ordinary and very wide screens.
constexpr float kTop = 20;
constexpr float kRowStep = 240;
constexpr float kWideTop = 16;
constexpr float kWideRowStep = 233;
// A hero's picture on a panel: its picture name followed by this number and ".png".
constexpr int kPanelPicture = 2;

}  // namespace

void clear(CCScrollView* view) {
    CCNode* container = view->getContainer();
    container->removeAllChildrenWithCleanup(true);
    container->setContentSize(view->getViewSize());
    container->setPosition(CCPointZero);
}

void fill(CCScrollView* view, const std::function<CoverButton*(int32_t heroType)>& make) {
    // The held heroes in ascending type, the key order of the hero manager's records.
    std::vector<int32_t> ids;
    for (const auto& [type, hero] : HeroManager::instance()->heroes()) ids.push_back(type);
    if (ids.empty()) return;
    CCNode* container = view->getContainer();
    // Rounding up gives an odd last hero its own column: 5 heroes make 3 columns and a width of 3
    // * 260 + 20 = 800.
    const float columns = std::ceil(static_cast<float>(ids.size()) / 2);
    const float width = columns * kColumnWidth + kMargin;
    if (container->getContentSize().width < width)
        view->setContentSize(CCSize(width, container->getContentSize().height));
    const bool wide = isVeryWideScreen();
    for (size_t i = 0; i < ids.size(); ++i) {
        CoverButton* row = make(ids[i]);
        // The index still advances, so the gap stays in the grid, while the container gets one
        // child fewer and rowAt does not count the gap.
        if (row == nullptr) continue;
        const float x = static_cast<float>(i / 2) * kColumnWidth + kMargin;
        const float line = static_cast<float>(i % 2);
        const float y = wide ? kWideTop + kWideRowStep * line : kTop + kRowStep * line;
        addChildAligned(container, row, 0, 0, CCPoint(x, y));
        if (CCControlButton* control = row->getControl()) control->setTapOnly(true);
    }
}

CCNode* rowAt(CCScrollView* view, int index) {
    CCArray* rows = view->getContainer()->getChildren();
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || rows == nullptr || static_cast<unsigned>(index) >= rows->count())
        return nullptr;
    return static_cast<CCNode*>(rows->objectAtIndex(static_cast<unsigned>(index)));
}

void showHero(CoverButton* row, const Look& look, const HeroInfo& info, const tagHero& hero) {
    UIHelpers::showFrame(look.icon, info.pic_name + std::to_string(kPanelPicture) + ".png");
    showQualityBox(row, look.qualityPad, hero.quality);
    look.elite->setVisible(hero.elite != 0);
}

}  // namespace heroRowGrid
