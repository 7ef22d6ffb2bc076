#pragma once
#include <map>
#include <string>

#include "engine/core/CCObject.h"

class CCNodeLoader;
class CCString;

// The loaders of a read by the class names of the layout file, compared byte by byte. The
// first loader registered under a name stays. Retains its loaders.
class CCNodeLoaderLibrary : public CCObject {
public:
    ~CCNodeLoaderLibrary() override;
    static CCNodeLoaderLibrary* create();
    // A library with the engine's own loaders.
    static CCNodeLoaderLibrary* newDefaultCCNodeLoaderLibrary();

    void registerDefaultLoaders();
    void registerCCNodeLoader(const char* className, CCNodeLoader* loader);
    // Null when none is registered under the name.
    CCNodeLoader* findLoader(CCString* className) const;

private:
    std::map<std::string, CCNodeLoader*> m_loaders;
};
