#pragma once
#include <set>
#include <string>

#include "engine/core/CCObject.h"

class CCDictionary;
class CCSpriteFrame;
class CCTexture2D;

// The one registry of sprite frames by name. It reads frame lists (property lists in the four
// formats of texture-packing tools), keeps their aliases and the names of the lists it has
// read, and answers a frame for a name: a frame, an alias of one, or (when asked to) a frame of
// the whole image file of that name, registered on the spot. A list may be registered without
// loading its texture (each frame then loads it from its file on first use) and with a scale
// that multiplies every coordinate of its frames and the reported sizes of its texture. The
// first frame registered under a name stays. The cache retains its frames. Main thread only.
class CCSpriteFrameCache : public CCObject {
public:
    ~CCSpriteFrameCache() override;

    static CCSpriteFrameCache* sharedSpriteFrameCache();
    // Releases the shared cache; the next use makes an empty one.
    static void purgeSharedSpriteFrameCache();

    bool init();

    // Reads the frame list once: a name already read, with whatever scale, does nothing. With
    // loadTexture the texture is loaded now and a texture that cannot be loaded leaves the list
    // unread; otherwise every frame keeps the full path of the texture and loads it on use. A
    // list that cannot be read, holds no frames dictionary or has an unknown format registers
    // nothing and is not remembered; so is a scale that is not a positive number.
    void addSpriteFramesWithFile(const char* plist, bool loadTexture, float scale);
    void addSpriteFramesWithFile(const char* plist);
    // Registers the frames of a list already read; texture and texturePath may be null.
    void addSpriteFramesWithDictionary(CCDictionary* dictionary, CCTexture2D* texture,
                                       const char* texturePath, float scale);
    // Registers the frame under the name, replacing any frame of that name.
    void addSpriteFrame(CCSpriteFrame* frame, const char* name);

    // The frame of the name or of the alias of that name; else, with loadImageIfMissing, a
    // frame of the whole image file of that name (registered under it); else null. The frame
    // stays owned by the cache.
    CCSpriteFrame* spriteFrameByName(const char* name, bool loadImageIfMissing = true);

    // Frames that only the cache holds let go of their texture when they can reload it from
    // their file, and are removed otherwise; a removal forgets every list read.
    void removeUnusedSpriteFrames();

private:
    CCSpriteFrameCache() = default;

    CCDictionary* m_pSpriteFrames = nullptr;         // name -> CCSpriteFrame
    CCDictionary* m_pSpriteFramesAliases = nullptr;  // alias -> CCString of the frame name
    std::set<std::string> m_loadedFileNames;         // as passed, not resolved
};
