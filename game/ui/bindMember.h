#pragma once
#include "engine/core/CCString.h"
#include "engine/core/CCTrap.h"

class CCNode;

// One member binding of a layout read: when the layout's member name is name, the node becomes
// the member and the answer is true. The layouts are part of the program, so a node of another
// class than the member's is a programming error.
template <class T>
bool bindMember(CCString* memberName, const char* name, CCNode* node, T*& member) {
    if (memberName->compare(name) != 0) return false;
    member = dynamic_cast<T*>(node);
    if (!member) CC_TRAP("a layout member of the wrong class");
    return true;
}

// The same binding for layouts whose members may be absent or of another class: the member
// becomes null then, and the caller checks it before each use.
template <class T>
bool bindMemberOrNull(CCString* memberName, const char* name, CCNode* node, T*& member) {
    if (memberName->compare(name) != 0) return false;
    member = dynamic_cast<T*>(node);
    return true;
}
