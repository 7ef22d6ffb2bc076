/*
 * Turns frame lists into CCSpriteFrame objects and answers lookups by name from them. A list file
 * is resolved and read, its texture path worked out, and its frames handed on; each frame
 * dictionary is then read by its format, scaled, checked and registered, with its aliases kept
 * apart. Lookups try frames, then aliases, then optionally an image file. A list's name is
 * remembered only after its frames were handled, and removing frames forgets the names so that
 * lists can be read again.
 */
#include "engine/render/CCSpriteFrameCache.h"

#include <cmath>

#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCString.h"
#include "engine/render/CCPlistValues.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"

namespace {

CCSpriteFrameCache* s_sharedSpriteFrameCache = nullptr;

// Frame lists come in formats 0 to 3; a list of any other format registers nothing.
constexpr int kLastFrameListFormat = 3;

// The values of one frame dictionary, in texels of the atlas.
struct FrameValues {
    CCRect rect;
    bool rotated = false;
    CCPoint offset;
    CCSize originalSize;
};

// Brings the four layouts to one shape. The default branch stands for format 3 alone, because
// framesOf refuses formats outside 0 to 3.
FrameValues readFrame(const CCDictionary* frame, int format) {
    FrameValues values;
    switch (format) {
        // Format 0 holds each number under its own key. The untrimmed sizes are read as integers,
        // so "-64.5" becomes -64 and then 64.
        case 0:
            values.rect = CCRect(plistFloat(frame, "x"), plistFloat(frame, "y"),
                                 plistFloat(frame, "width"), plistFloat(frame, "height"));
            values.offset = CCPoint(plistFloat(frame, "offsetX"), plistFloat(frame, "offsetY"));
            // Packing tools write negative untrimmed sizes; only the magnitude counts.
            values.originalSize =
                CCSize(std::fabs(static_cast<float>(plistInt(frame, "originalWidth"))),
                       std::fabs(static_cast<float>(plistInt(frame, "originalHeight"))));
            break;
        case 1:
        case 2:
            values.rect = CCRectFromString(plistText(frame, "frame").c_str());
            // A "rotated" key in a format 1 frame is ignored.
            values.rotated = format == 2 && plistBool(frame, "rotated");
            values.offset = CCPointFromString(plistText(frame, "offset").c_str());
            values.originalSize = CCSizeFromString(plistText(frame, "sourceSize").c_str());
            break;
        default: {
            const CCRect textureRect = CCRectFromString(plistText(frame, "textureRect").c_str());
            const CCSize spriteSize = CCSizeFromString(plistText(frame, "spriteSize").c_str());
            // Only the origin comes from textureRect: {{2,4},{10,20}} with a spriteSize of {16,8}
            // gives a rectangle at 2, 4 of 16 by 8.
            values.rect = CCRect(textureRect.origin.x, textureRect.origin.y, spriteSize.width,
                                 spriteSize.height);
            values.rotated = plistBool(frame, "textureRotated");
            values.offset = CCPointFromString(plistText(frame, "spriteOffset").c_str());
            values.originalSize = CCSizeFromString(plistText(frame, "spriteSourceSize").c_str());
            break;
        }
    }
    return values;
}

void scaleFrame(FrameValues& values, float factor, int format) {
    values.rect.setRect(values.rect.origin.x * factor, values.rect.origin.y * factor,
                        values.rect.size.width * factor, values.rect.size.height * factor);
    values.offset = CCPoint(values.offset.x * factor, values.offset.y * factor);
    values.originalSize.setSize(values.originalSize.width * factor,
                                values.originalSize.height * factor);
    // Format 0 sizes stay whole after scaling: 33 at a scale of 0.5 is 16.5 and becomes 16. The
    // rectangle and the offset keep their fractions.
    if (format == 0)
        values.originalSize.setSize(std::trunc(values.originalSize.width),
                                    std::trunc(values.originalSize.height));
}

// Sizes below zero and values that are no numbers (an "inf" or "nan" text, or an overflow by
// the scale) would reach texture coordinates and vertex positions unchecked: such a frame is
// refused. Zero sizes are kept: they draw nothing.
bool isSound(const FrameValues& values) {
    const float all[] = {values.rect.origin.x,      values.rect.origin.y,
                         values.rect.size.width,    values.rect.size.height,
                         values.offset.x,           values.offset.y,
                         values.originalSize.width, values.originalSize.height};
    for (float value : all)
        if (!std::isfinite(value)) return false;
    // Origins and offsets may be negative, so only sizes are tested for their sign.
    return values.rect.size.width >= 0 && values.rect.size.height >= 0 &&
           values.originalSize.width >= 0 && values.originalSize.height >= 0;
}

bool isUsableScale(float factor) {
    return std::isfinite(factor) && factor > 0;
}

// The frames dictionary of a list and its format; null for a list that cannot be registered.
CCDictionary* framesOf(const CCDictionary* list, int& format) {
    // A list without metadata, or metadata without a format, counts as format 0. A null list
    // passes through as well, since the readers accept null.
    format = plistInt(plistDictionary(list, "metadata"), "format");
    CCDictionary* frames = plistDictionary(list, "frames");
    if (frames && (format < 0 || format > kLastFrameListFormat)) {
        CCLog("engine: frame list of unknown format %d; no frames registered", format);
        return nullptr;
    }
    return frames;
}

// The texture beside a list without a texture name: the list's path with the extension of its
// file name replaced by ".png".
std::string defaultTexturePath(const std::string& listPath) {
    const size_t dot = listPath.rfind('.');
    const size_t slash = listPath.rfind('/');
    // "ui/menu.plist" gives "ui/menu.png"; in "ui.v2/menu" the dot comes before the slash and
    // belongs to the folder, so the result is "ui.v2/menu.png".
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? listPath.substr(0, dot) : listPath) + ".png";
}

}  // namespace

CCSpriteFrameCache::~CCSpriteFrameCache() {
    if (m_pSpriteFrames) m_pSpriteFrames->release();
    if (m_pSpriteFramesAliases) m_pSpriteFramesAliases->release();
}

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache() {
    if (!s_sharedSpriteFrameCache) {
        s_sharedSpriteFrameCache = new CCSpriteFrameCache();
        // The constructor leaves both dictionaries null, and registering or looking up needs them,
        // so init must come first.
        s_sharedSpriteFrameCache->init();
    }
    return s_sharedSpriteFrameCache;
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache() {
    if (!s_sharedSpriteFrameCache) return;
    s_sharedSpriteFrameCache->release();
    s_sharedSpriteFrameCache = nullptr;
}

bool CCSpriteFrameCache::init() {
    // A repeated init drops the old frames and aliases; clearing the names lets the same lists be
    // read into the new dictionaries.
    if (m_pSpriteFrames) m_pSpriteFrames->release();
    if (m_pSpriteFramesAliases) m_pSpriteFramesAliases->release();
    m_pSpriteFrames = new CCDictionary();
    m_pSpriteFramesAliases = new CCDictionary();
    m_loadedFileNames.clear();
    return true;
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist) {
    addSpriteFramesWithFile(plist, true, 1.0f);
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const char* plist, bool loadTexture, float scale) {
    if (!plist || m_loadedFileNames.count(plist)) return;
    if (!isUsableScale(scale)) {
        CCLog("engine: frame list %s with scale %g is not read", plist, scale);
        return;
    }

    CCFileUtils* fileUtils = CCFileUtils::sharedFileUtils();
    const std::string path = fileUtils->fullPathFromRelativePath(plist);
    CCDictionary* list = CCDictionary::createWithContentsOfFileThreadSafe(path.c_str());
    int format = 0;
    if (!framesOf(list, format)) {
        list->release();
        return;
    }

    // This may refer to a string inside the list, so the list has to stay alive until texturePath
    // is built.
    const std::string& textureName =
        plistText(plistDictionary(list, "metadata"), "textureFileName");
    const std::string texturePath = textureName.empty()
                                        ? defaultTexturePath(path)
                                        : fileUtils->fullPathFromRelativeFile(textureName, path);
    CCTextureCache* textureCache = CCTextureCache::sharedTextureCache();
    // Set by path before addImage, so the scale is in place whether the texture is loaded now or
    // later by a frame.
    if (scale != 1.0f) textureCache->setTextureScale(texturePath, scale);

    CCTexture2D* texture = nullptr;
    if (loadTexture) {
        texture = textureCache->addImage(texturePath.c_str());
        if (!texture) {
            list->release();
            return;
        }
    }
    addSpriteFramesWithDictionary(list, texture, texturePath.c_str(), scale);
    // A list counts as read even if some or all of its frames were skipped, so those are not
    // looked at again.
    m_loadedFileNames.insert(plist);
    list->release();
}

void CCSpriteFrameCache::addSpriteFramesWithDictionary(CCDictionary* dictionary,
                                                       CCTexture2D* texture,
                                                       const char* texturePath, float scale) {
    int format = 0;
    CCDictionary* frames = framesOf(dictionary, format);
    if (!frames || !isUsableScale(scale)) return;

    CCDICT_FOREACH(frames, element) {
        const std::string name = element->getStrKey();
        // The aliases of a duplicate are skipped along with it.
        if (m_pSpriteFrames->objectForKey(name)) continue;
        auto* frameDictionary = dynamic_cast<CCDictionary*>(element->getObject());
        if (!frameDictionary) continue;

        FrameValues values = readFrame(frameDictionary, format);
        scaleFrame(values, scale, format);
        // Checked after scaling because a finite value can overflow: 1e38 at a scale of 10 is
        // infinite as a float.
        if (!isSound(values)) {
            CCLog("engine: frame %s has a negative or non-numeric size or position; skipped",
                  name.c_str());
            continue;
        }

        // Reached only by frames that passed the check, so a refused frame brings no aliases. An
        // alias that is already known is pointed at the newer frame, unlike a frame name, which
        // keeps its first frame.
        if (format == kLastFrameListFormat) {
            if (CCArray* aliases = plistArray(frameDictionary, "aliases")) {
                for (CCObject* alias : *aliases)
                    if (const char* text = plistString(alias))
                        m_pSpriteFramesAliases->setObject(CCString::create(name), text);
            }
        }

        // With a path, the frame keeps it even when a texture is at hand, which later lets
        // removeUnusedSpriteFrames drop the texture and getTexture reload it.
        auto* frame = new CCSpriteFrame();
        if (texturePath)
            frame->initWithTextureFilename(texturePath, values.rect, values.rotated, values.offset,
                                           values.originalSize);
        else
            frame->initWithTexture(nullptr, values.rect, values.rotated, values.offset,
                                   values.originalSize);
        // Comes after the init, because either init above puts null in place of the texture.
        frame->setTexture(texture);
        m_pSpriteFrames->setObject(frame, name);
        frame->release();
    }
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const char* name) {
    if (frame && name) m_pSpriteFrames->setObject(frame, name);
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const char* name, bool loadImageIfMissing) {
    if (!name) return nullptr;
    auto* frame = static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(name));
    if (!frame) {
        // A frame name takes precedence over an equal alias. The alias is followed one step only:
        // its target is looked up among the frames, not among the aliases again.
        if (const char* target = plistString(m_pSpriteFramesAliases->objectForKey(name)))
            frame = static_cast<CCSpriteFrame*>(m_pSpriteFrames->objectForKey(target));
    }
    if (!frame && loadImageIfMissing) {
        CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(name);
        if (!texture) return nullptr;
        const CCSize size = texture->getContentSize();
        frame = CCSpriteFrame::create(texture, CCRect(0, 0, size.width, size.height));
        // The frame from create is autoreleased, so the dictionary's reference is what keeps it.
        // It has no file name, so removeUnusedSpriteFrames removes it instead of emptying it.
        addSpriteFrame(frame, name);
    }
    return frame;
}

void CCSpriteFrameCache::removeUnusedSpriteFrames() {
    bool removed = false;
    CCDICT_FOREACH(m_pSpriteFrames, element) {
        auto* frame = static_cast<CCSpriteFrame*>(element->getObject());
        if (frame->retainCount() != 1) continue;
        if (!frame->getTextureFilename().empty()) {
            frame->setTexture(nullptr);
        } else {
            m_pSpriteFrames->removeElement(element);
            removed = true;
        }
    }
    // Without this the removed frames could not come back from their lists. On a new read, frames
    // still registered are kept by the name check.
    if (removed) m_loadedFileNames.clear();
}
