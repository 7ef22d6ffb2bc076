#include "game/heroes/HeroConsoleLayer.h"

#include "game/data/tagHero.h"
#include "game/ui/UIFactory.h"

namespace {

constexpr int32_t kStar = 1;
constexpr int32_t kBeyondGod = 2;
constexpr int32_t kPromote = 3;
constexpr int32_t kNothing = 4;
constexpr int16_t kTopStarLevel = 10;

}  // namespace

int32_t HeroConsoleLayer::upgradeKind(const tagHero& hero) {
    if (hero.starLevel < 1 || hero.starLevel >= kTopStarLevel) return kNothing;
    if (hero.starLevel != 4 && hero.starLevel != 6 && hero.starLevel != 8) return kStar;
    // At star level 4 quality 1 has reached its cap, at 6 quality 2, at 8 quality 3.
    const int16_t capped = static_cast<int16_t>(hero.starLevel / 2 - 1);
    if (hero.quality == capped) return kBeyondGod;
    if (hero.quality == capped + 1) return hero.elite != 0 ? kStar : kPromote;
    return kNothing;
}

HeroConsoleLayer* HeroConsoleLayer::create() {
    return UIFactory::createInitialised<HeroConsoleLayer>();
}

HeroConsoleLayer::~HeroConsoleLayer() {
    if (m_animations) m_animations->release();
}

void HeroConsoleLayer::cleanup() {
    setAnimationManager(nullptr);
    PopLayer::cleanup();
}

void HeroConsoleLayer::setAnimationManager(CCBAnimationManager* manager) {
    if (manager) manager->retain();
    if (m_animations) m_animations->release();
    m_animations = manager;
}
