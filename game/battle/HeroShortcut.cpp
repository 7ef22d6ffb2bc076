/*
 * Shows a deployed hero's portrait inside its quality frame, or a tomb once the hero is dead. The
 * parts are looked up when the layout is bound, and the setters use them unchecked. setHero() and
 * setDead() both choose the picture through showPicture(), whose result setPartsVisible()
 * respects, so a hero without a row never shows an empty portrait.
 */
#include "game/battle/HeroShortcut.h"

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/HeroData.h"
#include "game/ui/UIFactory.h"
#include "game/ui/UIHelpers.h"

HeroShortcut* HeroShortcut::create() {
    return UIFactory::createInitialised<HeroShortcut>();
}

void HeroShortcut::onLayoutBound() {
    m_portrait = dynamic_cast<CCSprite*>(getChildByTag(kPortraitTag));
    m_frame = dynamic_cast<CCScale9Sprite*>(getChildByTag(kFrameTag));
    m_third = getChildByTag(kThirdTag);
    if (!m_portrait || !m_frame || !m_third) CC_TRAP("a hero portrait's layout lacks a part");
}

void HeroShortcut::setHero(int32_t type, int32_t quality) {
    if (type == m_type && quality == m_quality) return;
    m_type = type;
    m_quality = quality;
    // showPicture() reads m_type and m_dead, so the new type must be stored before this call.
    m_hasPicture = showPicture();
    const std::string frameName = UIHelpers::qualityFramePath(quality);
    if (CCSpriteFrame* frame =
            CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str())) {
        m_frame->setSpriteFrame(frame);
        // The size is set after the frame because a new frame brings its own size; the nine-slice
        // is then stretched to fill the node.
        m_frame->setPreferredSize(getContentSize());
    }
    setPartsVisible(true);
}

void HeroShortcut::setDead(bool dead) {
    if (dead == m_dead) return;
    m_dead = dead;
    // Before a hero is set only the flag is kept, and the first setHero() then shows the tomb.
    // Parts that were hidden stay hidden.
    if (m_type != -1) m_hasPicture = showPicture();
}

void HeroShortcut::setPartsVisible(bool visible) {
    m_portrait->setVisible(visible && m_hasPicture);
    m_frame->setVisible(visible);
    m_third->setVisible(visible);
}

bool HeroShortcut::showPicture() {
    const HeroInfo* row = HeroData::instance()->find(m_type);
    if (!row) {
        CCLog("HeroShortcut: hero %d has no hero row; no portrait", m_type);
        m_portrait->setVisible(false);
        return false;
    }
    UIHelpers::showFrame(m_portrait, m_dead ? std::string(kTomb) : row->pic_name + "0.png");
    return true;
}
