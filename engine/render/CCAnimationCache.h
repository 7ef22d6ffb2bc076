#pragma once
#include "engine/core/CCObject.h"

class CCAnimation;
class CCDictionary;

// The registry of animations by name, filled from animation property lists of two formats:
// format 1 lists frame names with one delay, format 2 lists frames with their own delay units
// and notifications, a loop count and the restore flag. Frame names are resolved through the
// sprite-frame cache when a list is read; names it cannot resolve are skipped. The cache
// retains its animations. Main thread only.
class CCAnimationCache : public CCObject {
public:
    ~CCAnimationCache() override;

    static CCAnimationCache* sharedAnimationCache();
    // Releases the shared cache; the next use makes an empty one.
    static void purgeSharedAnimationCache();

    bool init();

    // Registers the animation under the name, replacing an earlier one.
    void addAnimation(CCAnimation* animation, const char* name);
    // The animation of the name, or null.
    CCAnimation* animationByName(const char* name) const;

    // Reads the list (again on every call) and registers its animations.
    void addAnimationsWithFile(const char* plist);
    // Registers the sprite sheets the list names, then its animations by its format.
    void addAnimationsWithDictionary(CCDictionary* dictionary);
    void parseVersion1(CCDictionary* animations);
    void parseVersion2(CCDictionary* animations);

private:
    CCAnimationCache() = default;

    CCDictionary* m_pAnimations = nullptr;  // name -> CCAnimation
};
