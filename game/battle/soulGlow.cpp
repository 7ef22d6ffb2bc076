/*
 * Adds and removes the soul effects on a button's node. The tag ties the parts together: a child
 * under it marks the effect as present, which makes repeated adds harmless and tells the removal
 * whether there is anything to take off. A glow and a burst on the same node therefore need
 * different tags, or the first one blocks the second.
 */
#include "game/battle/soulGlow.h"

#include "engine/CCAction.h"
#include "engine/CCActionInterval.h"
#include "engine/CCNode.h"
#include "engine/core/CCCommon.h"
#include "game/ui/addChildAligned.h"
#include "game/ui/readCCBIFitted.h"

namespace {
constexpr uint8_t kBlue = 1;
constexpr uint8_t kPurple = 2;
constexpr float kPulseSeconds = 1.1f;
constexpr uint8_t kPulseOpacity = 170;
constexpr uint8_t kFullOpacity = 255;

// The layout added under the tag with its middle on the node's: the effect's own box is
// centred there, not its corner; false when it cannot be read (logged).
bool addCentred(CCNode* node, const char* path, int tag) {
    CCNode* effect = loadCCBINode(path);
    if (!effect) {
        CCLog("soul glow: the effect %s cannot be read", path);
        return false;
    }
    addChildAlignedTagged(node, effect, 1, 1, CCPointZero, tag);
    return true;
}

}  // namespace

bool addSoulGlow(CCNode* node, uint8_t kind, int tag) {
    // True here means that nothing failed, not that a glow was added: a null node and an unknown
    // kind also answer true.
    if (!node || (kind != kBlue && kind != kPurple) || node->getChildByTag(tag)) return true;
    // The effect goes on before the pulse starts, so a layout that cannot be read leaves the node
    // without a pulse and a later call can try again.
    if (!addCentred(node,
                    kind == kBlue ? "layout/interface/eff_icon_bluesoul.ccbi"
                                  : "layout/interface/eff_icon_pureplesoul.ccbi",
                    tag))
        return false;
    CCAction* pulse = CCRepeatForever::create(
        CCSequence::createWithTwoActions(CCFadeTo::create(kPulseSeconds, kPulseOpacity),
                                         CCFadeTo::create(kPulseSeconds, kFullOpacity)));
    pulse->setTag(tag);
    node->runAction(pulse);
    return true;
}

void removeSoulGlow(CCNode* node, int tag) {
    if (!node || !node->getChildByTag(tag)) return;
    node->removeChildByTag(tag, true);
    // This stops every action on the node, not just the tagged pulse, so anything else the caller
    // runs there ends too.
    node->stopAllActions();
}

bool addSoulBoom(CCNode* node, uint8_t kind, int tag) {
    // Unlike addSoulGlow, a null node or an unknown kind answers false here.
    if (!node || (kind != kBlue && kind != kPurple)) return false;
    if (node->getChildByTag(tag)) return true;
    return addCentred(node,
                      kind == kBlue ? "layout/interface/eff_icon_bluesoul_boom.ccbi"
                                    : "layout/interface/eff_icon_pureplesoul_boom.ccbi",
                      tag);
}
