#pragma once

class CCLayer;
class CCNode;
class CCNodeLoader;
class CCObject;

// Opens a popup by its class name and layout file, or answers the one already open. When the
// parent (the UI root for a null parent) holds a popup of the class, it comes back unchanged:
// not read again, not shown again, not moved to the front. Otherwise a fresh default loader
// library gets the loader under the class name (and the CoverButton loader when
// withCoverButton is 1), the layout is read with the owner receiving its bindings and fitted
// to the screen (readCCBIFitted's flags), and the parent adds the root at z-order z under the
// tag hashName(className). Null, adding nothing, when the layout cannot be read, when the
// parent is null (the layout is read and dropped) or when the root is not a layer (logged).
// The caller fills the popup and shows it.
CCLayer* openPopup(const char* path, const char* className, CCNodeLoader* loader, CCObject* owner,
                   CCNode* parent, int withCoverButton, int fullScreen, int noFit, int z,
                   int rotate);

// The node under which popups are placed in the village: the UI root of the running village
// scene (while the clouds of a scene change run, of the village being entered, else of the
// village being left), or null in any other scene (or none).
CCLayer* getUIRoot();

// The popup of the class open under the parent (the UI root for a null parent): its first
// child tagged hashName of the class name; null when there is none, or neither a parent nor a
// UI root.
CCNode* findPopup(const char* className, CCNode* parent);

// Whether a UI root stands and shows no popup: none of its children is a visible PopLayer.
bool noVisiblePopLayer();
