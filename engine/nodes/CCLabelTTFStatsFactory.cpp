/*
 * Passes creation and text updates to CCLabelTTF; setLabelString casts unchecked, so its node must
 * be a CCLabelTTF, as createLabel makes.
 */
#include "engine/nodes/CCLabelTTFStatsFactory.h"

#include "engine/nodes/CCLabelTTF.h"

CCNode* CCLabelTTFStatsFactory::createLabel(const char* text, const char* fontName,
                                            float fontSize) {
    return CCLabelTTF::create(text, fontName, fontSize);
}

void CCLabelTTFStatsFactory::setLabelString(CCNode* label, const char* text) {
    static_cast<CCLabelTTF*>(label)->setString(text);
}
