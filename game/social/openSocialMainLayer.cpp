/*
 * Returns the panel already under the parent, or reads one and adds it.
 */
#include "game/social/openSocialMainLayer.h"

#include "game/foundation/hashName.h"
#include "game/social/SocialMainLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/SlideControl.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {
constexpr int kPanelZ = 2;
}

SocialMainLayer* openSocialMainLayer(CCNode* parent) {
    if (!parent) return nullptr;
    // The cast makes a node of another class count as no panel, so a new one is read.
    if (auto* open = dynamic_cast<SocialMainLayer*>(findPopup("SocialMainLayer", parent)))
        return open;
    auto* panel = dynamic_cast<SocialMainLayer*>(
        readWithLoaders({{"SocialMainLayer", SocialMainLayerLoader::loader()},
                         {"CoverButton", CoverButtonLoader::loader()},
                         {"SlideControl", SlideControlLoader::loader()}},
                        SocialMainLayer::kLayout, parent, 0));
    if (!panel) return nullptr;
    // The tag lets the next call find this panel instead of adding a second.
    parent->addChild(panel, kPanelZ, static_cast<int>(hashName("SocialMainLayer")));
    return panel;
}
