#pragma once

class CCNode;
class GameView;

// The node under which popups are placed in the village: the GameView of the running
// GameScene, or null in any other scene (or none).
GameView* getUIRoot();

// The popup of the class open under the parent (the UI root for a null parent): its first
// child tagged hashName of the class name; null when there is none, or neither a parent nor a
// UI root.
CCNode* findPopup(const char* className, CCNode* parent);
