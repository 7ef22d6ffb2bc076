#pragma once
#include <cstdint>

#include "engine/CCLayer.h"
#include "engine/nodes/CCSprite.h"
#include "game/ui/LayoutBindings.h"

// An effect icon layer of the attack screen that shows a hero's aura buff in "pic". The two
// kinds, heart and damage, differ only by their layouts.
class HeroSkillIconLayer : public CCLayer, public LayoutBindings<HeroSkillIconLayer> {
public:
    // "pic" takes the icon of the held hero's aura buff; a hero not held, or a buff without a
    // row, changes nothing.
    void setHero(int32_t type);

    CCSprite* icon() const { return pic; }

private:
    friend class LayoutBindings<HeroSkillIconLayer>;
    // Every member the layout binds, with its name. Defined here: the two kinds are made in
    // their headers, which instantiate the bindings wherever they are included.
    template <class F>
    static void forEachMember(HeroSkillIconLayer& o, F&& f) {
        f("pic", o.pic, LayoutMember::kOptional);
    }

    CCSprite* pic = nullptr;  // node of the layout
};
