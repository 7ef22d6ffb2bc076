#pragma once
#include <initializer_list>
#include <utility>

class CCBAnimationManager;
class CCNode;
class CCNodeLoader;
class CCObject;

// Reads a layout with the engine's loaders and the given ones (each registered under its class
// name), fitted full-screen without the screen fit's scale, the owner receiving its bindings;
// the reader's animation manager comes back through manager when asked. Null when the layout
// cannot be read.
CCNode* readWithLoaders(std::initializer_list<std::pair<const char*, CCNodeLoader*>> loaders,
                        const char* layout, CCObject* owner, int rotate,
                        CCBAnimationManager** manager = nullptr);
