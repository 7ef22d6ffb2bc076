#pragma once

class CCLayer;
class CCNode;
class CCNodeLoader;
class CCObject;

// Reads a popup's layout through a fresh default loader library that holds the class's loader
// under its name (and the CoverButton loader when withCoverButton is 1), the owner receiving the
// layout's bindings, fitted to the screen by readCCBIFitted's flags. The root, or null when the
// layout cannot be read.
CCNode* readPopupLayout(const char* path, const char* className, CCNodeLoader* loader,
                        CCObject* owner, int withCoverButton, int fullScreen, int noFit,
                        int rotate);

// Reads a popup anew, whatever the parent already holds: the layout's root when it is a layer,
// added to the parent (when one is given) at z-order z under the tag hashName(className). Null,
// adding nothing, when the layout cannot be read or its root is no layer (logged).
CCLayer* openPopupUnder(const char* path, const char* className, CCNodeLoader* loader,
                        CCObject* owner, CCNode* parent, int withCoverButton, int fullScreen,
                        int noFit, int z);
