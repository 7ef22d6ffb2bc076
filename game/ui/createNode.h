#pragma once
#include <utility>

// The create operation of the game's nodes and scenes: a new T initialised with the arguments,
// autoreleased; null (the object deleted) when its init answers false.
template <typename T, typename... Args>
T* createNode(Args&&... args) {
    T* node = new T();
    if (!node->init(std::forward<Args>(args)...)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}
