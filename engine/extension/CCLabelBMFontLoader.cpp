#include "engine/extension/CCLabelBMFontLoader.h"

#include "engine/core/CCString.h"
#include "engine/extension/CCLabelTTFLoader.h"
#include "engine/nodes/CCLabelBMFont.h"

namespace {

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

void CCLabelBMFontLoader::applyColour(CCNode* node, CCNode* parent, CCString* name,
                                      const ccColor3B& value, CCBReader* reader) {
    if (named(name, "color"))
        labelOf(node)->setColor(value);
    else
        CCNodeLoader::applyColour(node, parent, name, value, reader);
}

void CCLabelBMFontLoader::applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                                    CCBReader* reader) {
    if (named(name, "opacity"))
        labelOf(node)->setOpacity(value);
    else
        CCNodeLoader::applyByte(node, parent, name, value, reader);
}

void CCLabelBMFontLoader::applyBlendFunction(CCNode* node, CCNode* parent, CCString* name,
                                             const ccBlendFunc& value, CCBReader* reader) {
    if (named(name, "blendFunc"))
        labelOf(node)->setBlendFunc(value);
    else
        CCNodeLoader::applyBlendFunction(node, parent, name, value, reader);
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
    if (named(name, "string"))
        labelOf(node)->setString(layoutLabelText(value, reader));
    else
        CCNodeLoader::applyText(node, parent, name, value, reader);
}
