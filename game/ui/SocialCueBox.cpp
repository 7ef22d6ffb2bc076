#include "game/ui/SocialCueBox.h"

#include "engine/CCDirector.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/ui/UIFactory.h"

SocialCueBox* SocialCueBox::create() {
    return UIFactory::createInitialised<SocialCueBox>();
}

void SocialCueBox::showCue(const std::string& text) {
    m_text = text;
    m_textWaits = true;
    drawText();
    mNotice->setOpacity(255);
    m_timer = 0;
}

void SocialCueBox::drawText() {
    if (!m_textWaits) return;
    const unsigned int frame = CCDirector::sharedDirector()->getTotalFrames();
    if (m_drawn && frame == m_drawnFrame) return;
    mNotice->setString(m_text.c_str());
    m_textWaits = false;
    m_drawn = true;
    m_drawnFrame = frame;
}

void SocialCueBox::showText(const std::string& text, int colour) {
    showCue(text);
    mNotice->setColor(colour == kFaultColour ? ccc3(255, 0, 0) : ccc3(211, 103, 7));
}

// Full up to 5 s included: an opacity of 0 at exactly 5 s would flicker between two full
// frames.
void SocialCueBox::update(float dt) {
    drawText();
    m_timer += dt;
    GLubyte opacity = 0;
    if (m_timer > 0 && m_timer <= kFullSeconds)
        opacity = 255;
    else if (m_timer > kFullSeconds && m_timer < kFadeEndSeconds)
        opacity = static_cast<GLubyte>((kFadeEndSeconds - m_timer) * 255.0f /
                                       (kFadeEndSeconds - kFullSeconds));
    mNotice->setOpacity(opacity);
}

void SocialCueBox::onEnter() {
    scheduleUpdate();
    CCLayer::onEnter();
}

void SocialCueBox::onExit() {
    unscheduleUpdate();
    CCLayer::onExit();
}

void SocialCueBox::onLayoutBound() {
    mNotice->setString("");
}
