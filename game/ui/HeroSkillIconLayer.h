#pragma once
#include <cstdint>

#include "engine/CCLayer.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"

class CCSprite;

// An effect icon layer of the attack screen that shows a hero's aura buff in "pic". The two
// kinds, heart and damage, differ only by their layouts.
class HeroSkillIconLayer : public CCLayer,
                           public CCBMemberVariableAssigner,
                           public CCBSelectorResolver {
public:
    // "pic" takes the icon of the held hero's aura buff; a hero not held, or a buff without a
    // row, changes nothing.
    void setHero(int32_t type);

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject*, const char*) override {
        return nullptr;
    }
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject*, const char*) override {
        return nullptr;
    }

    CCSprite* pic = nullptr;  // node of the layout
};
