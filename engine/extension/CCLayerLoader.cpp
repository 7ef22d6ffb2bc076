/*
 * Creates layers, colour layers, gradient layers and menus, and sets their own properties from a
 * layout. An override tests the property name, casts the node to the class its loader creates and
 * calls the setter. Names it does not claim pass up through CCLayerLoader to CCNodeLoader, which
 * handles the common ones and logs the rest. The menu loader replaces only node creation and
 * inherits all of its property handling.
 */
#include "engine/extension/CCLayerLoader.h"

#include "engine/CCLayer.h"
#include "engine/core/CCString.h"
#include "engine/nodes/CCMenu.h"

CCLayerLoader* CCLayerLoader::loader() {
    return autoreleasedLoader<CCLayerLoader>();
}

CCNode* CCLayerLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCLayer::create();
}

// Names not matched here reach the base, so "visible" and "ignoreAnchorPointForPosition" work on
// layers and on the loaders derived from this one.
void CCLayerLoader::applyCheck(CCNode* node, CCNode* parent, CCString* name, bool value,
                               CCBReader* reader) {
    auto* layer = static_cast<CCLayer*>(node);
    if (named(name, "isTouchEnabled"))
        layer->setTouchEnabled(value);
    else if (named(name, "isAccelerometerEnabled"))
        layer->setAccelerometerEnabled(value);
    else if (named(name, "isMouseEnabled") || named(name, "isKeyboardEnabled"))
        return;  // no mouse or keyboard layers here; not worth a message
    else
        CCNodeLoader::applyCheck(node, parent, name, value, reader);
}

CCLayerColorLoader* CCLayerColorLoader::loader() {
    return autoreleasedLoader<CCLayerColorLoader>();
}

CCNode* CCLayerColorLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCLayerColor::create();
}

// CCLayerLoader has no colour override of its own, so any name other than "color" ends in the
// CCNodeLoader version and is logged.
void CCLayerColorLoader::applyColour(CCNode* node, CCNode* parent, CCString* name,
                                     const ccColor3B& value, CCBReader* reader) {
    if (named(name, "color"))
        static_cast<CCLayerColor*>(node)->setColor(value);
    else
        CCLayerLoader::applyColour(node, parent, name, value, reader);
}

void CCLayerColorLoader::applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                                   CCBReader* reader) {
    if (named(name, "opacity"))
        static_cast<CCLayerColor*>(node)->setOpacity(value);
    else
        CCLayerLoader::applyByte(node, parent, name, value, reader);
}

void CCLayerColorLoader::applyBlendFunction(CCNode* node, CCNode* parent, CCString* name,
                                            const ccBlendFunc& value, CCBReader* reader) {
    if (named(name, "blendFunc"))
        static_cast<CCLayerColor*>(node)->setBlendFunc(value);
    else
        CCLayerLoader::applyBlendFunction(node, parent, name, value, reader);
}

CCLayerGradientLoader* CCLayerGradientLoader::loader() {
    return autoreleasedLoader<CCLayerGradientLoader>();
}

CCNode* CCLayerGradientLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCLayerGradient::create();
}

// This loader derives from CCLayerLoader and not from CCLayerColorLoader, so a plain "color" is
// not claimed for a gradient. It falls through to the base and is logged, and only the two end
// colours are set.
void CCLayerGradientLoader::applyColour(CCNode* node, CCNode* parent, CCString* name,
                                        const ccColor3B& value, CCBReader* reader) {
    auto* gradient = static_cast<CCLayerGradient*>(node);
    if (named(name, "startColor"))
        gradient->setStartColor(value);
    else if (named(name, "endColor"))
        gradient->setEndColor(value);
    else
        CCLayerLoader::applyColour(node, parent, name, value, reader);
}

// The two ends fade separately; a plain "opacity" is logged, as "color" is above.
void CCLayerGradientLoader::applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                                      CCBReader* reader) {
    auto* gradient = static_cast<CCLayerGradient*>(node);
    if (named(name, "startOpacity"))
        gradient->setStartOpacity(value);
    else if (named(name, "endOpacity"))
        gradient->setEndOpacity(value);
    else
        CCLayerLoader::applyByte(node, parent, name, value, reader);
}

void CCLayerGradientLoader::applyBlendFunction(CCNode* node, CCNode* parent, CCString* name,
                                               const ccBlendFunc& value, CCBReader* reader) {
    if (named(name, "blendFunc"))
        static_cast<CCLayerGradient*>(node)->setBlendFunc(value);
    else
        CCLayerLoader::applyBlendFunction(node, parent, name, value, reader);
}

// readPoint applies no container size or resolution scale, so the gradient gets the direction with
// the numbers written in the file.
void CCLayerGradientLoader::applyPoint(CCNode* node, CCNode* parent, CCString* name,
                                       const CCPoint& value, CCBReader* reader) {
    if (named(name, "vector"))
        static_cast<CCLayerGradient*>(node)->setVector(value);
    else
        CCLayerLoader::applyPoint(node, parent, name, value, reader);
}

CCMenuLoader* CCMenuLoader::loader() {
    return autoreleasedLoader<CCMenuLoader>();
}

// The touch and accelerometer switches still apply to the menu through the inherited applyCheck,
// which casts the node to CCLayer.
CCNode* CCMenuLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCMenu::create();
}
