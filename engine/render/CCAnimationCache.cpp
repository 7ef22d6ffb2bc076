/*
 * Turns animation property lists into named animations held in one dictionary. A file is resolved
 * to a full path and read into a dictionary; its sprite sheets are loaded first, and then one of
 * two parsers is picked by the format number. Both parsers look their frame names up in the shared
 * sprite-frame cache, wrap the results in animation frames and register the animation through
 * addAnimation. The dictionary is made by init, which has to run before anything is added or
 * looked up; sharedAnimationCache sees to that for the shared instance.
 */
#include "engine/render/CCAnimationCache.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCFileUtils.h"
#include "engine/render/CCAnimation.h"
#include "engine/render/CCPlistValues.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"

namespace {

CCAnimationCache* s_sharedAnimationCache = nullptr;

// An autoreleased animation frame of the sprite frame.
CCAnimationFrame* animationFrame(CCSpriteFrame* spriteFrame, float delayUnits,
                                 CCDictionary* userInfo) {
    // The new frame starts with one reference, which the autorelease gives up; the array it is
    // added to keeps it alive.
    auto* frame = new CCAnimationFrame();
    frame->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
    frame->autorelease();
    return frame;
}

}  // namespace

CCAnimationCache::~CCAnimationCache() {
    if (m_pAnimations) m_pAnimations->release();
}

CCAnimationCache* CCAnimationCache::sharedAnimationCache() {
    if (!s_sharedAnimationCache) {
        s_sharedAnimationCache = new CCAnimationCache();
        s_sharedAnimationCache->init();
    }
    return s_sharedAnimationCache;
}

void CCAnimationCache::purgeSharedAnimationCache() {
    if (!s_sharedAnimationCache) return;
    s_sharedAnimationCache->release();
    // Clearing the pointer is what lets sharedAnimationCache build a fresh cache later instead of
    // returning the released one.
    s_sharedAnimationCache = nullptr;
}

bool CCAnimationCache::init() {
    if (m_pAnimations) m_pAnimations->release();
    m_pAnimations = new CCDictionary();
    return true;
}

void CCAnimationCache::addAnimation(CCAnimation* animation, const char* name) {
    // A null animation or name is ignored without a message, and an entry already in the
    // dictionary stays as it is.
    if (animation && name) m_pAnimations->setObject(animation, name);
}

CCAnimation* CCAnimationCache::animationByName(const char* name) const {
    return name ? static_cast<CCAnimation*>(m_pAnimations->objectForKey(name)) : nullptr;
}

void CCAnimationCache::addAnimationsWithFile(const char* plist) {
    if (!plist) return;
    const std::string path = CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(plist);
    addAnimationsWithDictionary(CCDictionary::createWithContentsOfFile(path.c_str()));
}

void CCAnimationCache::addAnimationsWithDictionary(CCDictionary* dictionary) {
    CCDictionary* animations = plistDictionary(dictionary, "animations");
    if (!animations) return;

    // A list without a properties dictionary counts as format 1.
    int version = 1;
    if (CCDictionary* properties = plistDictionary(dictionary, "properties")) {
        version = plistInt(properties, "format");
        // The sheets have to be loaded before parsing, because the parsers drop any frame whose
        // name the sprite-frame cache does not know yet.
        if (CCArray* sheets = plistArray(properties, "spritesheets")) {
            for (CCObject* sheet : *sheets)
                if (const char* name = plistString(sheet))
                    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(name);
        }
    }

    // Any other format number registers no animations, although the sheets named above have been
    // loaded by then.
    if (version == 1)
        parseVersion1(animations);
    else if (version == 2)
        parseVersion2(animations);
}

void CCAnimationCache::parseVersion1(CCDictionary* animations) {
    CCSpriteFrameCache* frameCache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCDICT_FOREACH(animations, element) {
        auto* description = dynamic_cast<CCDictionary*>(element->getObject());
        CCArray* names = plistArray(description, "frames");
        if (!names) continue;

        const float delay = plistFloat(description, "delay");
        CCArray* frames = CCArray::createWithCapacity(names->count());
        for (CCObject* name : *names) {
            CCSpriteFrame* spriteFrame = frameCache->spriteFrameByName(plistString(name));
            // Each frame lasts one unit, so the list's delay is the time per frame in seconds: 8
            // resolved names at 0.1 make 0.8 seconds, and if 2 of them are unknown the animation
            // shortens to 0.6.
            if (spriteFrame) frames->addObject(animationFrame(spriteFrame, 1.0f, nullptr));
        }
        // When no name resolves, nothing is registered, so an earlier animation of that name
        // survives. Format 1 has no loop count; it plays once.
        if (frames->count() > 0)
            addAnimation(CCAnimation::create(frames, delay, 1), element->getStrKey());
    }
}

void CCAnimationCache::parseVersion2(CCDictionary* animations) {
    CCSpriteFrameCache* frameCache = CCSpriteFrameCache::sharedSpriteFrameCache();
    CCDICT_FOREACH(animations, element) {
        auto* description = dynamic_cast<CCDictionary*>(element->getObject());
        const auto loops = static_cast<unsigned int>(plistInt(description, "loops"));
        const bool restore = plistBool(description, "restoreOriginalFrame");
        CCArray* entries = plistArray(description, "frames");
        if (!entries) continue;

        CCArray* frames = CCArray::createWithCapacity(entries->count());
        for (CCObject* object : *entries) {
            auto* entry = dynamic_cast<CCDictionary*>(object);
            if (!entry) continue;
            CCSpriteFrame* spriteFrame =
                frameCache->spriteFrameByName(plistText(entry, "spriteframe").c_str());
            // An unknown sprite frame drops this entry alone, its delay units and notification
            // included; the others keep their order.
            if (!spriteFrame) continue;
            frames->addObject(animationFrame(spriteFrame, plistFloat(entry, "delayUnits"),
                                             plistDictionary(entry, "notification")));
        }

        // Made with new rather than create because the restore flag still has to be set before
        // registering.
        auto* animation = new CCAnimation();
        animation->initWithAnimationFrames(frames, plistFloat(description, "delayPerUnit"), loops);
        animation->setRestoreOriginalFrame(restore);
        addAnimation(animation, element->getStrKey());
        // Gives up the reference from new, leaving the cache as the holder. Released before
        // addAnimation, the object would already be gone.
        animation->release();
    }
}
