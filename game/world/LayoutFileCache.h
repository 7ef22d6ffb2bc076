#pragma once
#include <map>
#include <string>

class CCBAnimationManager;
class CCBReader;
class CCData;
class CCNode;

// The bytes of layout files read once and kept by name, for an owner that reads the same few
// layouts again and again (a unit's body on every landing, an effect on every hit): a read from
// the cache is the reader's read of the file without the disk. A file that could not be read
// keeps no bytes and is read (and logged) again at every use. Owned by one scene's object;
// holds its bytes (retained) until cleared or gone. Main thread only.
class LayoutFileCache {
public:
    LayoutFileCache() = default;
    ~LayoutFileCache();
    LayoutFileCache(const LayoutFileCache&) = delete;
    LayoutFileCache& operator=(const LayoutFileCache&) = delete;

    // The reader's readNodeGraphFromFile of the named layout, its bytes read on first use.
    CCNode* read(CCBReader* reader, const std::string& name, CCBAnimationManager** manager);
    void clear();

private:
    struct File {
        std::string path;        // the full path the bytes came from
        CCData* data = nullptr;  // retained
    };
    std::map<std::string, File> m_files;  // by the name read
};
