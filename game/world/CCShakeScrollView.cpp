/*
 * Makes an action that does nothing but last as long as the first sequence of a layout file.
 */
#include "game/world/CCShakeScrollView.h"

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCBSequence.h"
#include "engine/extension/CCNodeLoaderLibrary.h"

CCShakeScrollView* CCShakeScrollView::create(const char* file) {
    auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
    reader->autorelease();
    CCBAnimationManager* manager = nullptr;
    CCNode* root = reader->readNodeGraphFromFile(file, nullptr, &manager);
    if (!root) return nullptr;
    CCArray* sequences = manager->getSequences();
    // -1 marks a layout without sequences, which the check below turns into null after the
    // clean-up.
    const float duration =
        sequences->count() ? static_cast<CCBSequence*>(sequences->objectAtIndex(0))->getDuration()
                           : -1;
    // The tree was read only for its duration. Cleaning it up breaks the hold between root and
    // animation manager, so that both can go.
    root->cleanup();
    if (duration < 0) return nullptr;
    auto* shake = new CCShakeScrollView();
    shake->initWithDuration(duration);
    shake->m_layoutFile = file;
    shake->autorelease();
    return shake;
}

CCObject* CCShakeScrollView::copyWithZone(CCZone* zone) {
    return create(m_layoutFile.c_str());
}
