#pragma once

class CCNode;
class CCNodeLoader;

// Hears that a node of a layout file, its properties and all its children have been read.
class CCNodeLoaderListener {
public:
    virtual ~CCNodeLoaderListener() = default;
    virtual void onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) = 0;
};
