#include "engine/extension/CCLabelTTFLoader.h"

#include "engine/core/CCString.h"
#include "engine/extension/CCBReader.h"
#include "engine/nodes/CCLabelTTF.h"

const char* layoutLabelText(CCString* fileText, CCBReader* reader) {
    const auto& map = CCBReader::getNodeTextMap();
    auto found = map.find(reader->getNodePath());
    return found == map.end() ? fileText->getCString() : found->second.c_str();
}

namespace {

CCLabelTTF* labelOf(CCNode* node) {
    return static_cast<CCLabelTTF*>(node);
}

}  // namespace

CCLabelTTFLoader* CCLabelTTFLoader::loader() {
    return autoreleasedLoader<CCLabelTTFLoader>();
}

CCNode* CCLabelTTFLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCLabelTTF::create();
}

void CCLabelTTFLoader::applyColour(CCNode* node, CCNode* parent, CCString* name,
                                   const ccColor3B& value, CCBReader* reader) {
    if (named(name, "color"))
        labelOf(node)->setColor(value);
    else
        CCNodeLoader::applyColour(node, parent, name, value, reader);
}

void CCLabelTTFLoader::applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                                 CCBReader* reader) {
    if (named(name, "opacity"))
        labelOf(node)->setOpacity(value);
    else
        CCNodeLoader::applyByte(node, parent, name, value, reader);
}

void CCLabelTTFLoader::applyBlendFunction(CCNode* node, CCNode* parent, CCString* name,
                                          const ccBlendFunc& value, CCBReader* reader) {
    if (named(name, "blendFunc"))
        labelOf(node)->setBlendFunc(value);
    else
        CCNodeLoader::applyBlendFunction(node, parent, name, value, reader);
}

void CCLabelTTFLoader::applyFontName(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                                     CCBReader* reader) {
    if (named(name, "fontName"))
        labelOf(node)->setFontName(value->getCString());
    else
        CCNodeLoader::applyFontName(node, parent, name, value, reader);
}

void CCLabelTTFLoader::applyText(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                                 CCBReader* reader) {
    if (named(name, "string"))
        labelOf(node)->setString(layoutLabelText(value, reader));
    else
        CCNodeLoader::applyText(node, parent, name, value, reader);
}

void CCLabelTTFLoader::applyScaledFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                                        CCBReader* reader) {
    if (named(name, "fontSize"))
        labelOf(node)->setFontSize(value);
    else
        CCNodeLoader::applyScaledFloat(node, parent, name, value, reader);
}

void CCLabelTTFLoader::applyIntegerChoice(CCNode* node, CCNode* parent, CCString* name, int value,
                                          CCBReader* reader) {
    if (named(name, "horizontalAlignment"))
        labelOf(node)->setHorizontalAlignment(value);
    else if (named(name, "verticalAlignment"))
        labelOf(node)->setVerticalAlignment(value);
    else
        CCNodeLoader::applyIntegerChoice(node, parent, name, value, reader);
}

void CCLabelTTFLoader::applySize(CCNode* node, CCNode* parent, CCString* name, const CCSize& value,
                                 CCBReader* reader) {
    if (named(name, "dimensions"))
        labelOf(node)->setDimensions(value);
    else
        CCNodeLoader::applySize(node, parent, name, value, reader);
}
