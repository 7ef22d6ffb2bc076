/*
 * Turns named properties from a layout reader into setter calls on a control or a control button.
 * Each apply method compares the name with those it knows, calls the matching setter, and hands
 * any other name to its base class, so a lookup runs from the button loader through the control
 * loader to CCNodeLoader. Names that carry a button state go through stateOf, whose result both
 * picks the state and tells whether the name matched. The casts to the control types are
 * unchecked, so the node passed in must really be of that type.
 */
#include "engine/extension/CCControlLoader.h"

#include <cstring>

#include "engine/core/CCString.h"
#include "engine/extension/CCControlButton.h"

namespace {

// The state that a per-state property name ends in: "|1" normal, "|2" highlighted, "|3"
// disabled; 0 when the name is not `base` followed by one of them.
CCControlState stateOf(CCString* name, const char* base) {
    const std::string& text = name->m_sString;
    const size_t length = std::strlen(base);
    // The exact length is tested first, so the two characters after the base are there to read. It
    // also keeps names with a common start apart: "titleTTF|2" has 10 characters, which fails for
    // "title" (5 + 2 = 7) but fits "titleTTF" (8 + 2 = 10) and gives the highlighted state.
    if (text.size() != length + 2 || text.compare(0, length, base) != 0 || text[length] != '|')
        return 0;
    switch (text[length + 1]) {
        case '1': return CCControlStateNormal;
        case '2': return CCControlStateHighlighted;
        case '3': return CCControlStateDisabled;
        // An unknown digit counts as no match, so "title|4" goes on to the base loader. Callers
        // test the result as a condition, which requires every real state to be non-zero.
        default: return 0;
    }
}

CCControlButton* buttonOf(CCNode* node) {
    return static_cast<CCControlButton*>(node);
}

}  // namespace

void CCControlLoader::applyCheck(CCNode* node, CCNode* parent, CCString* name, bool value,
                                 CCBReader* reader) {
    if (named(name, "enabled"))
        static_cast<CCControl*>(node)->setEnabled(value);
    else if (named(name, "selected"))
        static_cast<CCControl*>(node)->setSelected(value);
    else
        CCNodeLoader::applyCheck(node, parent, name, value, reader);
}

void CCControlLoader::applyControlCallback(CCNode* node, CCNode* parent, CCString* name,
                                           const BlockCCControlData* block, CCBReader* reader) {
    if (!named(name, "ccControl")) {
        CCNodeLoader::applyControlCallback(node, parent, name, block, reader);
        return;
    }
    // A null block still counts as handled: no target is added and the base loader is not asked.
    if (block)
        static_cast<CCControl*>(node)->addTarget(block->target, block->selector,
                                                 block->controlEvents);
}

CCControlButtonLoader* CCControlButtonLoader::loader() {
    return autoreleasedLoader<CCControlButtonLoader>();
}

CCNode* CCControlButtonLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    // The button starts with an empty title and background, which the properties applied later
    // fill in. The result is null when its init fails.
    return CCControlButton::create();
}

void CCControlButtonLoader::applyCheck(CCNode* node, CCNode* parent, CCString* name, bool value,
                                       CCBReader* reader) {
    if (named(name, "zoomOnTouchDown"))
        buttonOf(node)->setZoomOnTouchDown(value);
    else
        CCControlLoader::applyCheck(node, parent, name, value, reader);
}

void CCControlButtonLoader::applyString(CCNode* node, CCNode* parent, CCString* name,
                                        CCString* value, CCBReader* reader) {
    if (CCControlState state = stateOf(name, "title"))
        buttonOf(node)->setTitleForState(value, state);
    else
        CCControlLoader::applyString(node, parent, name, value, reader);
}

void CCControlButtonLoader::applyFontName(CCNode* node, CCNode* parent, CCString* name,
                                          CCString* value, CCBReader* reader) {
    // The setter builds a text label at size 12; the size arrives as a property of its own,
    // "titleTTFSize".
    if (CCControlState state = stateOf(name, "titleTTF"))
        buttonOf(node)->setTitleTTFForState(value->getCString(), state);
    else
        CCControlLoader::applyFontName(node, parent, name, value, reader);
}

void CCControlButtonLoader::applyScaledFloat(CCNode* node, CCNode* parent, CCString* name,
                                             float value, CCBReader* reader) {
    if (CCControlState state = stateOf(name, "titleTTFSize"))
        buttonOf(node)->setTitleTTFSizeForState(value, state);
    else
        CCControlLoader::applyScaledFloat(node, parent, name, value, reader);
}

void CCControlButtonLoader::applyPoint(CCNode* node, CCNode* parent, CCString* name,
                                       const CCPoint& value, CCBReader* reader) {
    if (named(name, "labelAnchorPoint"))
        buttonOf(node)->setLabelAnchorPoint(value);
    else
        CCControlLoader::applyPoint(node, parent, name, value, reader);
}

void CCControlButtonLoader::applySize(CCNode* node, CCNode* parent, CCString* name,
                                      const CCSize& value, CCBReader* reader) {
    // The spelling with one "r" is the key being matched; changing it would send that property to
    // the base loader.
    if (named(name, "preferedSize"))
        buttonOf(node)->setPreferredSize(value);
    else
        CCControlLoader::applySize(node, parent, name, value, reader);
}

void CCControlButtonLoader::applySpriteFrame(CCNode* node, CCNode* parent, CCString* name,
                                             CCSpriteFrame* frame, CCBReader* reader) {
    if (CCControlState state = stateOf(name, "backgroundSpriteFrame")) {
        // A null frame leaves the state's background as it was, and the name still counts as
        // handled.
        if (frame) buttonOf(node)->setBackgroundSpriteFrameForState(frame, state);
    } else {
        CCControlLoader::applySpriteFrame(node, parent, name, frame, reader);
    }
}

void CCControlButtonLoader::applyColour(CCNode* node, CCNode* parent, CCString* name,
                                        const ccColor3B& value, CCBReader* reader) {
    if (CCControlState state = stateOf(name, "titleColor"))
        buttonOf(node)->setTitleColorForState(value, state);
    else
        CCControlLoader::applyColour(node, parent, name, value, reader);
}
