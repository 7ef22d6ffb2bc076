/*
 * Slides the text box being edited into view and shares one input mutex among a form's boxes.
 * addTextBox gives a box the mutex and a callback; when the box begins input, the callback runs
 * the virtual onInputBegan, which here calls attachTo with the box as the frame.
 */
#include "game/ui/AttachNode.h"

#include <algorithm>

#include "engine/CCActionInterval.h"
#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/extension/CCScrollView.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/ImeMutex.h"
#include "game/ui/InputLayer.h"

AttachNode::AttachNode() : m_imeMutex(ImeMutex::create()) {
    // Keeps the mutex alive until the destructor's matching release.
    m_imeMutex->retain();
}

AttachNode::~AttachNode() {
    m_imeMutex->release();
}

void AttachNode::onEnter() {
    CCNode::onEnter();
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(m_imeMutex, 0, false);
}

void AttachNode::onExit() {
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(m_imeMutex);
    CCNode::onExit();
}

void AttachNode::onInputBegan(CursorTextBox* box) {
    attachTo(box);
}

void AttachNode::attachTo(CCNode* frame, CCNode* moving, CCScrollView* view) {
    CCNode* node = moving ? moving : getParent();
    CCScrollView* scroll = view ? view : (m_owner ? m_owner->scrollView() : nullptr);
    if (!node || !scroll || !frame) return;
    const CCSize& size = frame->getContentSize();
    const CCPoint centre = frame->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
    // Measured in the moving node's own space, so for a frame inside that node the current scroll
    // position does not change the result.
    const float y = node->convertToNodeSpace(centre).y;
    const float viewHeight = scroll->getViewSize().height;
    const float limit = std::max(0.0f, node->getContentSize().height - viewHeight);
    // With content 1000 high and a view of 400, the limit is 600: y 700 gives 500, y 100 is held
    // at 0 and y 950 at 600. The node then moves to the negative of that offset.
    const float offset = std::min(std::max(0.0f, y - viewHeight / 2), limit);
    const float target = offset > 0 ? -offset : 0.0f;
    node->runAction(CCMoveTo::create(kSlideSeconds, CCPoint(node->getPositionX(), target)));
}

void AttachNode::addTextBox(CursorTextBox* box) {
    box->setImeMutex(m_imeMutex);
    box->setOnBeginInput([this](CursorTextBox* began) { onInputBegan(began); });
    m_boxes.push_back(box);
}

void AttachNode::endAllInput() {
    for (CursorTextBox* box : m_boxes) box->endInput();
}
