#include "game/ui/CenterNoticeLayer.h"

#include "engine/nodes/CCLabelTTF.h"
#include "game/data/StringTable.h"
#include "game/foundation/GameEvents.h"
#include "game/ui/UIFactory.h"

CenterNoticeLayer* CenterNoticeLayer::create() {
    return UIFactory::createInitialised<CenterNoticeLayer>();
}

void CenterNoticeLayer::showNotice(const NoticeTextEvent& notice) {
    showText(notice.key, notice.flag == 0 ? 1 : 0);
}

void CenterNoticeLayer::showText(const std::string& text, int red) {
    // The client state posts its refusals by string-table key ("gold_not_enough"), the screens
    // post texts: a key shows its text, anything else shows as it is.
    const char* known = StringTable::shared().find(text.c_str());
    mNotice->setString(known ? known : text.c_str());
    mNotice->setColor(red == 1 ? kRed : kOrange);
    mNotice->setOpacity(255);
    m_elapsed = 0;
}

void CenterNoticeLayer::update(float dt) {
    m_elapsed += dt;
    int opacity = 0;
    if (m_elapsed > 0 && m_elapsed < kShowSeconds) {
        opacity = 255;
    } else if (m_elapsed > kShowSeconds && m_elapsed < kGoneSeconds) {
        opacity =
            static_cast<int>((kGoneSeconds - m_elapsed) * 255 / (kGoneSeconds - kShowSeconds));
    }
    mNotice->setOpacity(static_cast<uint8_t>(opacity));
}

void CenterNoticeLayer::onEnter() {
    scheduleUpdate();
    CCLayer::onEnter();
}

void CenterNoticeLayer::onExit() {
    unscheduleUpdate();
    CCLayer::onExit();
}

void CenterNoticeLayer::onLayoutBound() {
    mNotice->setString("");
    // The line stands over whatever the screen shows there (the map, a HUD plate): a dark
    // outline keeps it readable on light and dark ground alike.
    mNotice->enableStroke(kOutline, kOutlineWidth);
}
