/*
 * Keeps the guide's overlays: a dark layer, two pointers, a dialogue with two speech bubbles, and
 * a list of extra arrows. createOverlays fills two parallel arrays, nodes and their animation
 * managers, and holds a reference to each entry, so a node outlives its removal from the tree. The
 * other methods look nodes up by index and pass over missing ones, so they can be called before
 * creation or after a layout failed to load. removeOverlays gives the references back and empties
 * the arrays.
 */
#include "game/guide/InstructionOverlays.h"

#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/guide/InstructionLayer.h"
#include "game/ui/BubbleLayer.h"
#include "game/ui/CloudScene.h"
#include "game/ui/openPopup.h"
#include "game/ui/readWithLoaders.h"

namespace {

// The layouts of the overlays read from files; the dark layer has none.
constexpr const char* kLayouts[GuideOverlays::kCount] = {
    "layout/common/jt_y.ccbi",         "layout/common/sz_02.ccbi",
    "layout/common/dh.ccbi",           nullptr,
    "layout/common/bubble_small.ccbi", "layout/common/bubble_big.ccbi"};
constexpr const char* kExtraArrowLayout = "layout/common/jt_y.ccbi";
const ccColor4B kDarkColour = {64, 64, 64, 255};

bool validIndex(int32_t index) {
    return index >= 0 && index < GuideOverlays::kCount;
}

CCNode* readOverlay(const char* layout, CCBAnimationManager** manager) {
    return readWithLoaders({{"InstructionLayer", InstructionLayerLoader::loader()},
                            {"BubbleLayer", BubbleLayerLoader::loader()}},
                           layout, getUIRoot(), 0, manager);
}

// The scene the overlays are shown in: the running one, or the one a cloud transition holds.
CCScene* overlayScene() {
    if (!CCDirector::directorExists()) return nullptr;
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    // During a cloud transition the incoming scene is preferred; the outgoing one serves only when
    // there is none.
    if (auto* cloud = dynamic_cast<CloudScene*>(scene))
        scene = cloud->getIncomingScene() ? cloud->getIncomingScene() : cloud->getOutgoingScene();
    return scene;
}

void runAutoPlay(CCBAnimationManager* manager) {
    if (manager && manager->getAutoPlaySequenceId() >= 0)
        manager->runAnimations(manager->getAutoPlaySequenceId(), 0);
}

}  // namespace

InstructionOverlays::~InstructionOverlays() {
    // At exit the engine may be gone with the nodes' tree; then nothing is left to release to.
    if (CCDirector::directorExists()) removeOverlays();
}

void InstructionOverlays::createOverlays() {
    // Pointer 0 marks the overlays as created: while it exists a repeated call changes nothing,
    // and when its layout could not be read the next call builds the whole set again.
    if (m_overlays[kPointer0]) return;
    // What an earlier creation made without pointer 0 goes first.
    removeOverlays();
    CCNode* root = getUIRoot();
    if (!root) {
        CCLog("InstructionOverlays: no UI root; the guide shows no overlays");
        return;
    }
    CCLayerColor* dark = CCLayerColor::createWithColor(kDarkColour);
    dark->setOpacity(0);
    // The array's own reference; the layer has no parent until showDarkLayer puts it under the UI
    // root.
    dark->retain();
    m_overlays[kDarkLayer] = dark;
    for (int32_t index : {kPointer0, kPointer1, kDialogue, kSmallBubble, kBigBubble}) {
        CCBAnimationManager* manager = nullptr;
        CCNode* node = readOverlay(kLayouts[index], &manager);
        if (!node) {
            CCLog("InstructionOverlays: %s cannot be read", kLayouts[index]);
            continue;
        }
        node->retain();
        // The manager is held apart from its node, since showOverlay uses it later to start the
        // animation again.
        if (manager) manager->retain();
        m_overlays[static_cast<size_t>(index)] = node;
        m_overlayAnimations[static_cast<size_t>(index)] = manager;
    }
    // Only these three go under the root, hidden until asked for; the bubbles hang in the dialogue
    // instead.
    for (int32_t index : {kPointer0, kPointer1, kDialogue})
        if (CCNode* node = m_overlays[static_cast<size_t>(index)]) {
            root->addChild(node, kOverlayZ);
            node->setVisible(false);
        }
    if (InstructionLayer* layer = dialogue()) {
        // The last bubble attached becomes the dialogue's current one: the big one, or the small
        // one if the big one could not be read.
        layer->attachBubble(m_overlays[kSmallBubble]);
        layer->attachBubble(m_overlays[kBigBubble]);
    }
}

void InstructionOverlays::removeOverlays() {
    for (size_t i = 0; i < m_overlays.size(); ++i) {
        if (CCNode* node = m_overlays[i]) {
            // Removal comes before the release, because the release may destroy the node.
            node->removeFromParentAndCleanup(true);
            node->release();
        }
        if (CCBAnimationManager* manager = m_overlayAnimations[i]) manager->release();
        // Emptied slots make a second call harmless, such as the destructor's after an explicit
        // removal.
        m_overlays[i] = nullptr;
        m_overlayAnimations[i] = nullptr;
    }
    clearExtraArrows();
}

void InstructionOverlays::showOverlay(int32_t index) {
    CCNode* node = overlay(index);
    if (!node) return;
    node->retain();
    // The cleanup stops the node's actions, so its automatic sequence is started afresh once it is
    // in the scene. Without a scene the node is left with no parent, and the array's reference
    // keeps it.
    node->removeFromParentAndCleanup(true);
    if (CCScene* scene = overlayScene()) {
        scene->addChild(node, kOverlayZ);
        runAutoPlay(m_overlayAnimations[static_cast<size_t>(index)]);
    }
    node->release();
}

void InstructionOverlays::showMask(bool visible, const CCPoint& position, int32_t index) {
    if (!validIndex(index)) {
        CCLog("InstructionOverlays: no overlay %d to point with; pointer 0 is used", index);
        index = kPointer0;
    }
    // Both pointers are hidden first, so a change from pointer 0 to pointer 1 does not leave the
    // old one on screen.
    for (int32_t pointer : {kPointer0, kPointer1})
        if (CCNode* node = overlay(pointer)) node->setVisible(false);
    showOverlay(index);
    if (CCNode* node = overlay(index)) {
        // showOverlay has put the node in the scene whatever visible says; false leaves it there
        // unseen.
        node->setVisible(visible);
        node->setPosition(position);
    }
}

bool InstructionOverlays::isArrowShown() const {
    for (int32_t pointer : {kPointer0, kPointer1}) {
        CCNode* node = overlay(pointer);
        // A pointer can keep its visible flag while outside the running scene, so both tests are
        // needed.
        if (node && node->isRunning() && node->isVisible()) return true;
    }
    return false;
}

void InstructionOverlays::showExtraArrow(const CCPoint& position, float angle) {
    CCNode* root = getUIRoot();
    // Extra arrows need the created overlays, for which pointer 0 stands.
    if (!root || !m_overlays[kPointer0]) return;
    CCNode* arrow = readOverlay(kExtraArrowLayout, nullptr);
    if (!arrow) {
        CCLog("InstructionOverlays: %s cannot be read", kExtraArrowLayout);
        return;
    }
    arrow->setPosition(position);
    arrow->setRotation(angle);
    root->addChild(arrow, kOverlayZ);
    // The list's own reference lets clearExtraArrows reach the arrow even after the root has let
    // go of it.
    arrow->retain();
    m_extraArrows.push_back(arrow);
}

void InstructionOverlays::clearExtraArrows() {
    for (CCNode* arrow : m_extraArrows) {
        arrow->removeFromParentAndCleanup(true);
        arrow->release();
    }
    m_extraArrows.clear();
}

void InstructionOverlays::showDarkLayer(bool on) {
    CCNode* dark = m_overlays[kDarkLayer];
    if (!dark) return;
    // The root is looked up on each call and the layer moved to it, which also puts it after the
    // children already there with the same z. Without a root it stays where it is.
    if (CCNode* root = getUIRoot()) {
        dark->retain();
        dark->removeFromParentAndCleanup(false);
        root->addChild(dark, kDarkLayerZ);
        dark->release();
    }
    // The fade starts from the present opacity, so a switch made halfway does not jump.
    dark->runAction(CCFadeTo::create(kDarkFadeSeconds, on ? kDarkOpacity : 0));
}

void InstructionOverlays::showAside(const std::string& text, const std::string& action) {
    // A non-empty action chooses the big bubble, an empty one the small.
    const bool big = !action.empty();
    BubbleLayer* shown = bubble(big ? kBigBubble : kSmallBubble);
    // Done before the test of shown, so the other bubble goes even when the wanted one is missing.
    if (BubbleLayer* hidden = bubble(big ? kSmallBubble : kBigBubble)) hidden->setVisible(false);
    if (!shown) return;
    shown->setVisible(true);
    if (shown->messageLabel()) shown->messageLabel()->setString(text.c_str());
}

void InstructionOverlays::setDialogFlip(bool flip) {
    // The bubbles sit inside the dialogue, so its negative scale mirrors their text too; flipping
    // the labels as well cancels that and keeps the words readable.
    for (int32_t index : {kSmallBubble, kBigBubble})
        if (BubbleLayer* layer = bubble(index); layer && layer->messageLabel())
            layer->messageLabel()->setFlipX(flip);
    if (CCNode* node = overlay(kDialogue)) node->setScaleX(flip ? -1.0f : 1.0f);
}

void InstructionOverlays::setDialogLayout(int32_t layoutIndex) {
    if (InstructionLayer* layer = dialogue()) layer->setLayout(layoutIndex);
}

void InstructionOverlays::setOverlayVisible(int32_t index, bool visible) {
    if (CCNode* node = overlay(index)) node->setVisible(visible);
}

void InstructionOverlays::setPointerRotation(float angle) {
    // Only pointer 0 turns, whereas setPointersPosition moves both.
    if (CCNode* node = overlay(kPointer0)) node->setRotation(angle);
}

void InstructionOverlays::setPointersPosition(const CCPoint& position) {
    for (int32_t pointer : {kPointer0, kPointer1})
        if (CCNode* node = overlay(pointer)) node->setPosition(position);
}

CCNode* InstructionOverlays::overlay(int32_t index) const {
    // An index out of range reads as a missing overlay, so callers need a single null test.
    return validIndex(index) ? m_overlays[static_cast<size_t>(index)] : nullptr;
}

CCBAnimationManager* InstructionOverlays::overlayAnimation(int32_t index) const {
    return validIndex(index) ? m_overlayAnimations[static_cast<size_t>(index)] : nullptr;
}

InstructionLayer* InstructionOverlays::dialogue() const {
    // The cast gives null both for an empty slot and for a layout whose root is of another class.
    return dynamic_cast<InstructionLayer*>(m_overlays[kDialogue]);
}

BubbleLayer* InstructionOverlays::bubble(int32_t index) const {
    return dynamic_cast<BubbleLayer*>(overlay(index));
}
