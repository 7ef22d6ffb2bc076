#include "game/ui/ScrollTextBox.h"

#include <string>

#include "engine/core/CCTrap.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/data/ServerClock.h"
#include "game/ui/UIFactory.h"

namespace {

// The label's horizontal alignment: left.
constexpr int kAlignLeft = 0;

// Seconds from since to now as the marquee compares them: a now before since is very late.
uint32_t secondsSince(const tagDWORDTime& since) {
    return static_cast<uint32_t>(tagDWORDTime::compare(ServerClock::instance()->now(), since));
}

// The width of the text in font sizes: a byte each, less half the bytes of multi-byte
// characters (a three-byte character is two wide). Only the text counts, not the zero padding
// behind it.
size_t widthInFontSizes(const std::string& text) {
    size_t high = 0;
    for (unsigned char c : text)
        if (c & 0x80) ++high;
    return text.size() - high / 2;
}

}  // namespace

ScrollTextBox* ScrollTextBox::create() {
    return UIFactory::createUninitialised<ScrollTextBox>();
}

ScrollTextBox::ScrollTextBox()
    : m_announcements([this](const std::string& text, uint32_t interval, uint32_t duration) {
          show(text, interval, duration);
      }) {}

ScrollTextBox::~ScrollTextBox() = default;

void ScrollTextBox::onNodeLoaded(CCNode* node, CCNodeLoader* nodeLoader) {
    m_label = dynamic_cast<CCLabelTTF*>(getChildByTag(kLabelTag));
    if (!m_label) CC_TRAP("the marquee has no text label");
    m_label->setHorizontalAlignment(kAlignLeft);
}

void ScrollTextBox::show(const std::string& text, uint32_t interval, uint32_t duration) {
    m_interval = interval;
    m_duration = duration;
    if (!m_label) return;
    const CCSize size(static_cast<float>(widthInFontSizes(text)) * m_label->getFontSize(),
                      m_label->getDimensions().height);
    m_label->setContentSize(size);
    m_label->setDimensions(size);
    m_label->setString(text.c_str());
    m_active = true;
    m_shownSince = ServerClock::instance()->now();
    startPass();
}

void ScrollTextBox::startPass() {
    m_label->setPositionX(static_cast<float>(m_label->getDimensions().width * 0.5 + kStartX));
    m_passStart = ServerClock::instance()->now();
    m_passDone = false;
}

void ScrollTextBox::step() {
    const float x = static_cast<float>(m_label->getPositionX() - kStep);
    m_label->setPositionX(x);
    if (x < -m_label->getDimensions().width * 0.5) m_passDone = true;
}

void ScrollTextBox::update(float dt) {
    if (!m_active) return;
    if (secondsSince(m_shownSince) > m_duration && m_passDone) {
        m_active = false;
        m_interval = 0;
        m_passStart = tagDWORDTime();
        m_label->setString("");
        return;
    }
    if (!m_passDone)
        step();
    else if (secondsSince(m_passStart) > m_interval)
        startPass();
}

void ScrollTextBox::onEnter() {
    scheduleUpdate();
    CCNode::onEnter();
}

void ScrollTextBox::onExit() {
    unscheduleUpdate();
    CCNode::onExit();
}
