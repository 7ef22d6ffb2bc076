/*
 * Manages the retained value of a keyframe and the keyframe array of a property.
 */
#include "engine/extension/CCBSequence.h"

#include "engine/core/CCArray.h"

CCBKeyframe::~CCBKeyframe() {
    if (m_pValue) m_pValue->release();
}

// Retaining first keeps a value that is set again over itself alive.
void CCBKeyframe::setValue(CCObject* value) {
    if (value) value->retain();
    if (m_pValue) m_pValue->release();
    m_pValue = value;
}

CCBSequenceProperty::CCBSequenceProperty() {
    init();
}

CCBSequenceProperty::~CCBSequenceProperty() {
    if (m_pKeyframes) m_pKeyframes->release();
}

bool CCBSequenceProperty::init() {
    if (!m_pKeyframes) m_pKeyframes = new CCArray();
    return true;
}
