#pragma once
#include "engine/CCNode.h"
#include "engine/core/CCArray.h"

// The first child of the parent, in child order, that is a T; null when the parent is null or
// has no such child.
template <class T>
T* findChild(CCNode* parent) {
    CCArray* children = parent ? parent->getChildren() : nullptr;
    if (children == nullptr) return nullptr;
    for (CCObject* child : *children)
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// The first child of the parent, in child order, that is a T and visible; null when the parent
// is null or has no such child.
template <class T>
T* findShownChild(CCNode* parent) {
    CCArray* children = parent ? parent->getChildren() : nullptr;
    if (children == nullptr) return nullptr;
    for (CCObject* child : *children) {
        auto* found = dynamic_cast<T*>(child);
        if (found && found->isVisible()) return found;
    }
    return nullptr;
}
