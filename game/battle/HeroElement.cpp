/*
 * Collects a result layout's parts by tag once the layout has loaded and prepares its progress
 * bar. A missing child leaves its pointer null, so users of the public members must check them.
 */
#include "game/battle/HeroElement.h"

#include "engine/nodes/CCProgressTimer.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

namespace {

constexpr char kBarFrame[] = "layout/layoutpic/c_sjt_zdjs_lvtiao.png";
constexpr int kBarBoxTag = 10;

}  // namespace

HeroElement* HeroElement::create() {
    return UIFactory::createUninitialised<HeroElement>();
}

void HeroElement::onNodeLoaded(CCNode*, CCNodeLoader*) {
    tagged2 = getChildByTag(2);
    tagged1 = getChildByTag(1);
    tagged3 = getChildByTag(3);
    tagged4 = getChildByTag(4);
    CCNode* box = getChildByTag(kBarBoxTag);
    // Tag 1 is searched again inside the box, so this is a different node from tagged1.
    barHolder = box ? box->getChildByTag(1) : nullptr;
    if (barHolder) {
        bar = UIHelpers::makeProgressBar(kBarFrame, 0);
        if (bar) {
            const CCSize size = barHolder->getContentSize();
            bar->setPosition(CCPoint(size.width / 2, size.height / 2));
            bar->setVisible(false);
            // The holder keeps the bar alive from here on; the member is a plain pointer into the
            // tree.
            barHolder->addChild(bar);
        }
    }
    if (tagged3) tagged3->setVisible(false);
    if (tagged4) tagged4->setVisible(false);
}
