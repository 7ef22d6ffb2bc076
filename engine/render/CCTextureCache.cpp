/*
 * Turns a path into a shared texture: the path is made full, looked up in the dictionary and, on a
 * miss, loaded by the PVR, ETC or image route and stored. The name sets and the scale table are
 * read during a load, so they have to be filled before the textures they concern are first
 * requested. The dictionary's reference keeps a texture alive between uses; a caller that holds on
 * to a returned pointer must retain it, or removeUnusedTextures may free it.
 */
#include "engine/render/CCTextureCache.h"

#include <memory>
#include <vector>

#include "engine/core/CCDamagedFile.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/ccUtils.h"
#include "engine/render/CCImage.h"
#include "engine/render/CCTexture2D.h"

namespace {
CCTextureCache* s_sharedTextureCache = nullptr;

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The decoder's format code for the lower-case path: the first of the tests that matches.
CCImage::EImageFormat imageFormatOf(const std::string& lower) {
    // The tests look anywhere in the path, not just at its end: "a.jpg.png" counts as PNG, and
    // ".tif" covers ".tiff" as well.
    if (contains(lower, ".png")) return CCImage::kFmtPng;
    if (contains(lower, ".jpg") || contains(lower, ".jpeg")) return CCImage::kFmtJpg;
    if (contains(lower, ".tif")) return CCImage::kFmtTiff;
    return CCImage::kFmtUnKnown;
}

// Adds the full path of every name to the set.
void addFullPaths(const std::vector<std::string>& names, std::set<std::string>& set) {
    // The names get the same conversion as the key in addImage; without it the lookups there would
    // not match.
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    for (const std::string& name : names) set.insert(files->fullPathFromRelativePath(name));
}
}  // namespace

CCTextureCache::CCTextureCache() : m_pTextures(new CCDictionary()) {}

CCTextureCache::~CCTextureCache() {
    m_pTextures->release();
}

CCTextureCache* CCTextureCache::sharedTextureCache() {
    if (!s_sharedTextureCache) s_sharedTextureCache = new CCTextureCache();
    return s_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache() {
    if (s_sharedTextureCache) s_sharedTextureCache->release();
    s_sharedTextureCache = nullptr;
}

void CCTextureCache::setDownscaleTextures(const std::vector<std::string>& names) {
    addFullPaths(names, m_downscaleTextures);
}

void CCTextureCache::setForce16BitTextures(const std::vector<std::string>& names) {
    addFullPaths(names, m_force16BitTextures);
}

void CCTextureCache::setTextureScale(const std::string& path, float scale) {
    // The path is used as given, without the conversion the name sets get, so it must already be
    // the full path that addImage uses as its key.
    if (scale == 1.0f)
        m_textureScales.erase(path);
    else
        m_textureScales[path] = scale;
}

CCTexture2D* CCTextureCache::addImage(const char* path) {
    if (!path) return nullptr;
    const std::string key = CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(path);
    // Different spellings share one texture when they resolve to the same full path. The key keeps
    // its letter case; the lower-case copy serves just for the tests on the name.
    if (auto* cached = static_cast<CCTexture2D*>(m_pTextures->objectForKey(key))) return cached;

    const std::string lower = ccLowerCase(key);
    CCTexture2D* texture = nullptr;
    // Found anywhere in the name, so that "a.pvr.ccz" and "a.pvr.gz" take this route too.
    if (contains(lower, ".pvr")) {
        texture = addPVRImage(key.c_str());
    } else if (contains(lower, ".pkm")) {
        texture = addETCImage(key.c_str());
    } else {
        unsigned long size = 0;
        const std::unique_ptr<unsigned char[]> data(
            CCFileUtils::sharedFileUtils()->getFileData(key.c_str(), "rb", &size));
        CCImage* image = new CCImage();
        if (image->initWithImageData(data.get(), static_cast<long>(size), imageFormatOf(lower))) {
            const bool downscale = m_downscaleTextures.count(key) != 0;
            const bool force16Bit = m_force16BitTextures.count(key) != 0;
            // The default alpha format is a setting shared by all textures, so it is changed for
            // this one load and then put back.
            const CCTexture2DPixelFormat saved = CCTexture2D::defaultAlphaPixelFormat();
            if (force16Bit)
                CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
            texture = new CCTexture2D();
            if (texture->initWithImage(image, downscale)) {
                m_pTextures->setObject(texture, key);
                // The dictionary took its own reference in setObject; this gives up the one from
                // new.
                texture->release();
            } else {
                texture = nullptr;  // it has released itself
            }
            // Runs after a failed load too, or later images would also be made as RGBA4444.
            if (force16Bit) CCTexture2D::setDefaultAlphaPixelFormat(saved);
        } else if (data) {
            // There but not a picture (cut short, emptied); a missing one the file utilities
            // have told.
            CCReportDamagedFile(path, "the picture is not shown");
        }
        image->release();
    }

    if (texture) {
        if (contains(lower, "@a.")) texture->m_bAlphaAtlas = true;
        const auto scale = m_textureScales.find(key);
        texture->m_fScaleFactor = scale != m_textureScales.end() ? scale->second : 1.0f;
    }
    return texture;
}

CCTexture2D* CCTextureCache::addPVRImage(const char* path) {
    return addContainerImage(path, &CCTexture2D::initWithPVRFile);
}

CCTexture2D* CCTextureCache::addETCImage(const char* path) {
    return addContainerImage(path, &CCTexture2D::initWithETCFile);
}

CCTexture2D* CCTextureCache::addContainerImage(const char* path,
                                               bool (CCTexture2D::*load)(const char*)) {
    // addImage has already looked its key up; this lookup serves direct calls of addPVRImage and
    // addETCImage.
    if (auto* cached = static_cast<CCTexture2D*>(m_pTextures->objectForKey(path))) return cached;
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(path);
    auto* texture = new CCTexture2D();
    if (!(texture->*load)(fullPath.c_str())) {
        texture->release();
        return nullptr;
    }
    // Stored under the path as given, the same string the lookup above uses, while the file is
    // read from the full path.
    m_pTextures->setObject(texture, path);
    // Defers the release of the reference from new, so until the pool drains the count stays above
    // 1 and removeUnusedTextures keeps the texture.
    texture->autorelease();
    return texture;
}

void CCTextureCache::removeUnusedTextures() {
    if (m_pTextures->count() == 0) return;
    // Collected first and removed afterwards, because removing an element inside the loop would
    // change the dictionary while it is being walked.
    std::vector<CCDictElement*> unused;
    CCDICT_FOREACH(m_pTextures, element) {
        // A count of 1 is the dictionary's own reference.
        if (element->getObject()->retainCount() == 1) unused.push_back(element);
    }
    for (CCDictElement* element : unused) m_pTextures->removeElement(element);
}
