/*
 * Creates text labels and sets their text, font name, font size, alignments and dimensions from
 * layout properties. Each override compares the property name and passes unknown ones to
 * CCNodeLoader. Label text first goes through layoutLabelText, which the bitmap font label loader
 * uses too.
 */
#include "engine/extension/CCLabelTTFLoader.h"

#include "engine/core/CCString.h"
#include "engine/extension/CCBReader.h"
#include "engine/nodes/CCLabelTTF.h"

// The returned pointer is borrowed from the map entry or from fileText, so callers hand it
// straight to setString and do not keep it.
const char* layoutLabelText(CCString* fileText, CCBReader* reader) {
    const auto& map = CCBReader::getNodeTextMap();
    auto found = map.find(reader->getNodePath());
    // An entry wins by being present, so one with empty text still replaces the file's text.
    return found == map.end() ? fileText->getCString() : found->second.c_str();
}

namespace {

CCLabelTTF* ttfLabelOf(CCNode* node) {
    return static_cast<CCLabelTTF*>(node);
}

}  // namespace

CCLabelTTFLoader* CCLabelTTFLoader::loader() {
    return autoreleasedLoader<CCLabelTTFLoader>();
}

CCNode* CCLabelTTFLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCLabelTTF::create();
}

void CCLabelTTFLoader::applyFontName(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                                     CCBReader* reader) {
    if (named(name, "fontName"))
        ttfLabelOf(node)->setFontName(value->getCString());
    else
        CCNodeLoader::applyFontName(node, parent, name, value, reader);
}

void CCLabelTTFLoader::applyText(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                                 CCBReader* reader) {
    if (named(name, "string"))
        ttfLabelOf(node)->setString(layoutLabelText(value, reader));
    else
        CCNodeLoader::applyText(node, parent, name, value, reader);
}

// The value arrives already multiplied by the resolution scale where the file asked for that, so
// it must not be scaled again here.
void CCLabelTTFLoader::applyScaledFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                                        CCBReader* reader) {
    if (named(name, "fontSize"))
        ttfLabelOf(node)->setFontSize(value);
    else
        CCNodeLoader::applyScaledFloat(node, parent, name, value, reader);
}

void CCLabelTTFLoader::applyIntegerChoice(CCNode* node, CCNode* parent, CCString* name, int value,
                                          CCBReader* reader) {
    if (named(name, "horizontalAlignment"))
        ttfLabelOf(node)->setHorizontalAlignment(value);
    else if (named(name, "verticalAlignment"))
        ttfLabelOf(node)->setVerticalAlignment(value);
    else
        CCNodeLoader::applyIntegerChoice(node, parent, name, value, reader);
}

// readSize has already turned percentages and insets into a width and height, so the label gets
// final dimensions.
void CCLabelTTFLoader::applySize(CCNode* node, CCNode* parent, CCString* name, const CCSize& value,
                                 CCBReader* reader) {
    if (named(name, "dimensions"))
        ttfLabelOf(node)->setDimensions(value);
    else
        CCNodeLoader::applySize(node, parent, name, value, reader);
}
