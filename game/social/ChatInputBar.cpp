#include "game/social/ChatInputBar.h"

#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCSprite.h"
#include "game/ui/CursorTextBox.h"
#include "game/ui/addChildAligned.h"

namespace {
constexpr int kAlignLeft = 0, kChatInputBarAlignMiddle = 1, kAlignBottom = 2;
}

void ChatInputBar::build(CCNode* bar, int maxUnits, std::function<void()> onReturn) {
    m_bar = bar;
    const CCSize size = bar->getContentSize();
    m_frame = CCScrollView::create(size, nullptr);
    m_frame->setBounceable(false);
    m_frame->setClippingToBounds(true);
    m_frame->setDirection(kCCScrollViewDirectionVertical);
    m_frame->setContentSize(size);
    addChildAligned(bar, m_frame, kAlignLeft, kAlignBottom, CCPointZero);

    // The box is as wide as its text, so that its cursor follows the text's end.
    m_box = createCursorTextBox("", "", "STHeiti", kFontSize, 0, false);
    m_box->setColor(ccc3(0, 0, 0));
    if (CCSprite* cursor = m_box->cursor()) cursor->setColor(ccc3(255, 0, 0));
    if (maxUnits > 0) m_box->setMaxUnits(maxUnits);
    m_box->setOnReturn(std::move(onReturn));
    m_box->setTouchArea(bar);
    // The box keeps its end in view: it aligns against the frame's size, which its container
    // shares.
    m_frame->getContainer()->setContentSize(size);
    addChildAligned(m_frame->getContainer(), m_box, kAlignLeft, kChatInputBarAlignMiddle,
                    CCPointZero);
    m_box->setLeftAnchored(true);

    bar->setContentSize(CCSize(size.width + kWidening, size.height));
    m_frame->setPositionX(m_box->getPositionX() + kInset);
}

void ChatInputBar::clear() {
    if (!m_box) return;
    m_box->setText("");
    m_box->setPositionX(0);
    m_frame->setContentSize(m_bar->getContentSize());
    m_frame->setPositionX(kInset);
}
