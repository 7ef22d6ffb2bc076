#pragma once
#include <utility>

#include "engine/extension/CCControlButton.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCSprite.h"
#include "game/buildings/BuildingPanel.h"
#include "game/ui/LayoutBindings.h"

// A member of the building panel family as its layout reads it. Panel declares its nodes with
// a forEachMember that hands over the family's (BuildingPanel::forEachMember) and then its own,
// or inherits the family's when it has none. The close and upgrade handlers have the names the
// panel's shape gives them, known only at run time, so they are answered from the shape rather
// than from a table. The family's node classes are included here, where the binding is made.
template <class Panel>
class BuildingPanelBindings : public BuildingPanel, public LayoutBindings<Panel> {
public:
    SEL_CCControlHandler onResolveCCBCCControlSelector(CCObject* target,
                                                       const char* name) override {
        return target == static_cast<CCObject*>(this) ? handlerNamed(name) : nullptr;
    }

protected:
    explicit BuildingPanelBindings(BuildingPanelShape shape) : BuildingPanel(std::move(shape)) {}
    using BuildingPanel::onLayoutBound;

private:
    friend class LayoutBindings<Panel>;
};
