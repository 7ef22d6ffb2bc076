/*
 * Shows one cue at a time from a stored text and a running timer. showCue stores the text, tries
 * to draw it and restarts the timer; update then retries a waiting text and works out the opacity
 * from the time passed.
 */
#include "game/ui/SocialCueBox.h"

#include "engine/CCDirector.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCLabelTTF.h"
#include "game/ui/UIFactory.h"

SocialCueBox* SocialCueBox::create() {
    return UIFactory::createInitialised<SocialCueBox>();
}

void SocialCueBox::showCue(const std::string& text) {
    m_text = text;
    m_textWaits = true;
    drawText();
    setShown(255);
    m_timer = 0;
}

void SocialCueBox::drawText() {
    if (!m_textWaits) return;
    const unsigned int frame = CCDirector::sharedDirector()->getTotalFrames();
    if (m_drawn && frame == m_drawnFrame) return;
    // The text goes in first because the plate is measured from the label: a text of 100 by 20
    // gives a plate of 124 by 28.
    mNotice->setString(m_text.c_str());
    const CCSize& size = mNotice->getContentSize();
    mPlate->setPreferredSize(
        CCSize(size.width + 2 * kPlateMarginX, size.height + 2 * kPlateMarginY));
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
    // The 0 stands from 6.5 s on. The fade between is linear: at 5.75 s it is 0.75 * 255 / 1.5 =
    // 127.5, cut to 127.
    GLubyte opacity = 0;
    if (m_timer > 0 && m_timer <= kFullSeconds)
        opacity = 255;
    else if (m_timer > kFullSeconds && m_timer < kFadeEndSeconds)
        opacity = static_cast<GLubyte>((kFadeEndSeconds - m_timer) * 255.0f /
                                       (kFadeEndSeconds - kFullSeconds));
    setShown(opacity);
}

void SocialCueBox::setShown(uint8_t opacity) {
    mNotice->setOpacity(opacity);
    // The plate goes with its text: nothing of it stays over the screen once the text has faded.
    mPlate->setOpacity(opacity);
    mPlate->setVisible(opacity > 0);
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
    mPlate->setVisible(false);
}
