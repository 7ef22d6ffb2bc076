#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/CCObject.h"

class CCDictionary;
class CCTexture2D;

// The one place where image files become textures, each loaded once and shared, keyed by the
// file's full path. The loader follows the path's extension: PVR files (plain, ".ccz",
// ".gz") go to the PVR loader, ".pkm" is refused, everything else is decoded as an image
// (PNG, JPEG, TIFF). Decoded images named in the downscale set load at half resolution, those
// in the 16-bit set as RGBA4444; every newly loaded texture takes its alpha-atlas flag from
// "@a." in its name and its scale factor from the scale table. The cache holds one reference
// to each texture. One instance per process; main thread only.
class CCTextureCache : public CCObject {
public:
    ~CCTextureCache() override;

    static CCTextureCache* sharedTextureCache();
    // Releases the instance and with it its textures; the next call makes an empty cache.
    static void purgeSharedTextureCache();

    // Adds the full path of each name to the set; a path already present stays once.
    void setDownscaleTextures(const std::vector<std::string>& names);
    void setForce16BitTextures(const std::vector<std::string>& names);
    // Records the scale factor of the full path; exactly 1.0 removes the record. Only
    // textures loaded afterwards take it.
    void setTextureScale(const std::string& path, float scale);

    // The texture of the file, loaded on first use; null when the file cannot be read or
    // decoded or is too large. A failed load is not remembered; a file there that does not
    // decode is reported as damaged (CCReportDamagedFile).
    CCTexture2D* addImage(const char* path);
    // The PVR texture stored under the path or newly loaded (autoreleased as well as cached).
    CCTexture2D* addPVRImage(const char* path);
    // ETC textures are refused on this platform: always null.
    CCTexture2D* addETCImage(const char* path);

    // Drops every texture that only the cache still references.
    void removeUnusedTextures();

private:
    CCTextureCache();
    // Makes a texture with the loader and stores it under the path (autoreleased), or null.
    CCTexture2D* addContainerImage(const char* path, bool (CCTexture2D::*load)(const char*));

    CCDictionary* m_pTextures;  // full path -> CCTexture2D
    std::set<std::string> m_downscaleTextures;
    std::set<std::string> m_force16BitTextures;
    std::map<std::string, float> m_textureScales;  // absent paths stand for 1.0
};
