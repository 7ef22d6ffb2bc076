#pragma once
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSelectorResolver.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "game/ui/bindMember.h"

// A control handler of Owner by the name its layout binds.
template <class Owner>
struct LayoutButton {
    const char* name;
    void (Owner::*handler)(CCObject*, CCControlEvent);
};

// A menu-item handler of Owner by the name its layout binds.
template <class Owner>
struct LayoutMenuItem {
    const char* name;
    void (Owner::*handler)(CCObject*);
};

// Whether every layout that reads the class binds the member. An optional member stays null
// when its layout leaves it out or names a node of another class; the class checks it before
// each use.
enum class LayoutMember { kRequired, kOptional };

namespace layout_bindings_detail {
// The handler of that name in a table of handlers, or null; a class without the table declares
// it as nullptr (LayoutBindings does, for classes that declare none).
template <class Table>
auto findHandler(const Table& table, const char* name) {
    if constexpr (std::is_null_pointer_v<std::decay_t<Table>>) {
        return nullptr;
    } else {
        for (const auto& entry : table)
            if (std::strcmp(entry.name, name) == 0) return entry.handler;
        return decltype(table[0].handler){};
    }
}

// Binds one node to a member when the layout's name is the member's: a pointer becomes the node,
// a list of pointers gains it at its end.
template <class T>
bool bind(CCString* memberName, const char* name, CCNode* node, T*& member, LayoutMember kind) {
    return kind == LayoutMember::kRequired ? bindMember(memberName, name, node, member)
                                           : bindMemberOrNull(memberName, name, node, member);
}

template <class T>
bool bind(CCString* memberName, const char* name, CCNode* node, std::vector<T*>& members,
          LayoutMember kind) {
    T* member = nullptr;
    if (!bind(memberName, name, node, member, kind)) return false;
    if (member) members.push_back(member);
    return true;
}

// Whether the layout bound the member: a pointer set, a list with at least one node.
template <class T>
bool isBound(T* member) {
    return member != nullptr;
}

template <class T>
bool isBound(const std::vector<T*>& members) {
    return !members.empty();
}
}  // namespace layout_bindings_detail

// The layout reader's callbacks of a class read from a layout, answered from what the class
// declares once:
// - a static forEachMember(Owner&, f) that hands f each kept node's name and member, and
//   LayoutMember::kOptional as a third argument for a member its layout may leave out; a
//   member that is a std::vector of pointers keeps every node of its name, in layout order
//   (required: at least one);
// - a table kButtons of its control handlers and a table kMenuItems of its menu-item handlers
//   (arrays of LayoutButton / LayoutMenuItem), each only where the layout binds such handlers;
// - onLayoutBound(), run once the layout has bound every member, where there is work then.
// Only callbacks whose target is the owner are answered. A node of another class than its
// required member traps (bindMember); so does a required member the layout left unbound, when
// the read ends: layouts are part of the program. The owner may keep forEachMember, its tables
// and onLayoutBound private by befriending LayoutBindings<Owner>.
// The listener is a virtual base, shared with an owner's other base that listens too (a cover
// button): such an owner overrides onNodeLoaded and calls both bases' in its order.
template <class Owner>
class LayoutBindings : public CCBSelectorResolver,
                       public CCBMemberVariableAssigner,
                       public virtual CCNodeLoaderListener {
public:
    SEL_MenuHandler onResolveCCBCCMenuItemSelector(CCObject* target, const char* name) override {
        if (target != layoutOwnerObject()) return nullptr;
        return static_cast<SEL_MenuHandler>(
            layout_bindings_detail::findHandler(Owner::kMenuItems, name));
    }

    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* name) override {
        if (target != layoutOwnerObject()) return nullptr;
        return static_cast<SEL_CCControlHandler>(
            layout_bindings_detail::findHandler(Owner::kButtons, name));
    }

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberName, CCNode* node) override {
        if (target != layoutOwnerObject()) return false;
        bool bound = false;
        Owner::forEachMember(*layoutOwner(), [&](const char* name, auto& member,
                                                 LayoutMember kind = LayoutMember::kRequired) {
            if (!bound) bound = layout_bindings_detail::bind(memberName, name, node, member, kind);
        });
        return bound;
    }

    void onNodeLoaded(CCNode*, CCNodeLoader*) override {
        Owner::forEachMember(*layoutOwner(), [](const char* name, const auto& member,
                                                LayoutMember kind = LayoutMember::kRequired) {
            if (kind == LayoutMember::kOptional || layout_bindings_detail::isBound(member)) return;
            CCLog("the layout binds no %s", name);
            CC_TRAP("a layout left a member unbound");
        });
        layoutOwner()->onLayoutBound();
    }

protected:
    // What a class without handlers of a kind, or without work after the read, inherits.
    static constexpr std::nullptr_t kButtons = nullptr;
    static constexpr std::nullptr_t kMenuItems = nullptr;
    void onLayoutBound() {}

private:
    Owner* layoutOwner() { return static_cast<Owner*>(this); }
    CCObject* layoutOwnerObject() { return static_cast<CCObject*>(layoutOwner()); }
};
