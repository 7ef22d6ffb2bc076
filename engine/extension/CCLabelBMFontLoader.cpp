/*
 * Sets the font file and text of a bitmap font label from layout properties. Each override claims
 * one property name and passes any other to CCNodeLoader, which logs it.
 */
#include "engine/extension/CCLabelBMFontLoader.h"

#include "engine/core/CCString.h"
#include "engine/extension/CCLabelTTFLoader.h"
#include "engine/nodes/CCLabelBMFont.h"

namespace {

// The cast is unchecked, so node must be a CCLabelBMFont, as createCCNode makes.
CCLabelBMFont* labelOf(CCNode* node) {
    return static_cast<CCLabelBMFont*>(node);
}

}  // namespace

CCLabelBMFontLoader* CCLabelBMFontLoader::loader() {
    return autoreleasedLoader<CCLabelBMFontLoader>();
}

CCNode* CCLabelBMFontLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCLabelBMFont::create();
}

void CCLabelBMFontLoader::applyFontFile(CCNode* node, CCNode* parent, CCString* name,
                                        CCString* value, CCBReader* reader) {
    if (named(name, "fntFile"))
        labelOf(node)->setFntFile(value->getCString());
    else
        CCNodeLoader::applyFontFile(node, parent, name, value, reader);
}

void CCLabelBMFontLoader::applyText(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                                    CCBReader* reader) {
    // The file's string is only the fallback here, since layoutLabelText prefers a node text map
    // entry.
    if (named(name, "string"))
        labelOf(node)->setString(layoutLabelText(value, reader));
    else
        CCNodeLoader::applyText(node, parent, name, value, reader);
}
