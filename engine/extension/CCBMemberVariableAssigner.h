#pragma once

class CCNode;
class CCObject;
class CCString;

// Binds a named node of a layout file to a member of the object that implements it.
class CCBMemberVariableAssigner {
public:
    virtual ~CCBMemberVariableAssigner() = default;
    // True when the implementer kept the node.
    virtual bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                           CCNode* node) = 0;
};
