#include "game/world/CCShakeScrollView.h"

#include "engine/core/CCArray.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCBSequence.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScrollView.h"

CCShakeScrollView::~CCShakeScrollView() {
    finish();
    if (m_animationManager) m_animationManager->release();
    if (m_shakeNode) {
        // The timeline's actions wait on the layout's nodes (retaining them) until cleaned up,
        // also when the layout never entered a scene.
        if (CCNode* root = m_shakeNode->getParent()) root->cleanup();
        m_shakeNode->removeFromParentAndCleanup(true);
        m_shakeNode->release();
    }
}

CCShakeScrollView* CCShakeScrollView::create(const char* layoutFile) {
    auto* action = new CCShakeScrollView();
    if (!action->initWithFile(layoutFile)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

bool CCShakeScrollView::initWithFile(const char* layoutFile) {
    m_layoutFile = layoutFile ? layoutFile : "";
    auto* reader = new CCBReader(CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary());
    reader->autorelease();
    CCBAnimationManager* manager = nullptr;
    CCNode* root = reader->readNodeGraphFromFile(m_layoutFile.c_str(), nullptr, &manager);
    if (!root || !manager || !root->getChildren() || root->getChildrenCount() == 0) {
        if (root) root->cleanup();
        return false;
    }
    CCArray* sequences = manager->getSequences();
    const float duration =
        sequences && sequences->count() > 0
            ? static_cast<CCBSequence*>(sequences->objectAtIndex(0))->getDuration()
            : 0.0f;
    if (!CCActionInterval::initWithDuration(duration)) return false;
    m_shakeNode = static_cast<CCNode*>(root->getChildren()->objectAtIndex(0));
    m_shakeNode->retain();
    m_animationManager = manager;
    m_animationManager->retain();
    return true;
}

CCObject* CCShakeScrollView::copyWithZone(CCZone* zone) {
    CCShakeScrollView* copy = zone && zone->m_pCopyObject
                                  ? static_cast<CCShakeScrollView*>(zone->m_pCopyObject)
                                  : new CCShakeScrollView();
    CCZone base(copy);
    CCActionInterval::copyWithZone(&base);
    copy->initWithFile(m_layoutFile.c_str());
    return copy;
}

void CCShakeScrollView::startWithTarget(CCNode* target) {
    auto* view = dynamic_cast<CCScrollView*>(target);
    if (!view) CC_TRAP("a screen shake runs on a scroll view only");
    finish();
    CCActionInterval::startWithTarget(target);
    m_view = view;
    m_view->retain();
}

void CCShakeScrollView::update(float t) {
    CCScrollView* view = m_view;
    if (!view || !m_shakeNode) return;
    // The timeline plays once its root is in the running scene.
    CCNode* root = m_shakeNode->getParent();
    if (root && !root->getParent()) view->addChild(root);
    const CCPoint offset = view->getContentOffset();
    if (t == 0) {
        m_startOffset = offset;
        m_restorePending = true;
    } else if (t == 1) {
        view->setContentOffset(m_startOffset, false);
        m_restorePending = false;
    } else {
        const CCPoint& shake = m_shakeNode->getPosition();
        view->setContentOffset(CCPoint(offset.x + shake.x, offset.y + shake.y), false);
    }
}

void CCShakeScrollView::stop() {
    finish();
    CCActionInterval::stop();
}

void CCShakeScrollView::finish() {
    if (!m_view) return;
    // Cut short (a newer shake takes over): back to the start offset first, so that the next
    // shake starts from where the map rested.
    if (m_restorePending) m_view->setContentOffset(m_startOffset, false);
    m_restorePending = false;
    CCNode* root = m_shakeNode ? m_shakeNode->getParent() : nullptr;
    if (root && root->getParent()) root->removeFromParentAndCleanup(true);
    m_view->release();
    m_view = nullptr;
}
