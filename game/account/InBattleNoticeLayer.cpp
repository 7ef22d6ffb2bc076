#include "game/account/InBattleNoticeLayer.h"

#include <cstdio>

#include "engine/core/CCCommon.h"
#include "game/data/PlayerState.h"
#include "game/data/StringTable.h"
#include "game/foundation/NetWriter.h"
#include "game/foundation/SimpleNetSession.h"
#include "game/ui/UIFactory.h"

InBattleNoticeLayer* InBattleNoticeLayer::create() {
    return UIFactory::createInitialised<InBattleNoticeLayer>();
}

bool InBattleNoticeLayer::init() {
    if (!CCLayer::init()) return false;
    setVisible(false);
    return true;
}

void InBattleNoticeLayer::showRemainingTime(int32_t seconds) {
    char duration[16];
    std::snprintf(duration, sizeof duration, "%d:%02d", seconds / 60, seconds % 60);
    showText(std::string(StringTable::shared().get("battle_end_time")) + duration);
}

void InBattleNoticeLayer::showSettling() {
    showText(StringTable::shared().get("cal_battle_notice"));
}

void InBattleNoticeLayer::showText(const std::string& text) {
    m_text = text;
    CCLog("in-battle notice: %s", text.c_str());
    setVisible(true);
    if (m_left <= 0) scheduleUpdate();
    m_left = kCountdownSeconds;
}

void InBattleNoticeLayer::update(float dt) {
    m_left -= dt;
    if (m_left > 0) return;
    m_left = 0;
    unscheduleUpdate();
    setVisible(false);
    NetWriter select("NET_SIC_select_player", 12);
    select.u32At(8, PlayerState::instance()->loginPlayerId);
    SimpleNetSession::instance()->send(select.bytes().data(), select.size());
}
