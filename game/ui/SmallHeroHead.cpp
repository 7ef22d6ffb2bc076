/*
 * Turns a hero's level and quality number into what the bound nodes show. The two setters are
 * independent and can come in any order once the layout has bound the nodes.
 */
#include "game/ui/SmallHeroHead.h"

#include <string>

#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"
#include "game/ui/figureText.h"

SmallHeroHead* SmallHeroHead::create() {
    return UIFactory::createInitialised<SmallHeroHead>();
}

void SmallHeroHead::setLevel(int32_t level) {
    if (mLevel) mLevel->setString(figureText(level, kMostShownLevel).c_str());
}

void SmallHeroHead::setHero(int32_t quality) {
    const std::string background = UIHelpers::qualityFramePath(quality);
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(background.c_str());
    // Without the node or the frame the background stays as it is.
    if (mQtBG && frame) {
        mQtBG->setSpriteFrame(frame);
        // A new frame resets a scale-nine sprite to that frame's own size, so the stretch to the
        // head's size has to come after it.
        mQtBG->setPreferredSize(getContentSize());
    }
    UIHelpers::showFrame(mPad, UIHelpers::itemFramePath(quality));
}

template <class F>
void SmallHeroHead::forEachMember(SmallHeroHead& o, F&& f) {
    f("mIcon", o.mIcon, LayoutMember::kOptional);
    f("mLevel", o.mLevel, LayoutMember::kOptional);
    f("mQtBG", o.mQtBG, LayoutMember::kOptional);
    f("mElite", o.mElite, LayoutMember::kOptional);
    f("mPad", o.mPad, LayoutMember::kOptional);
}
