#include "game/ui/CommonMsgboxEx.h"

#include "engine/core/CCCommon.h"
#include "game/foundation/GameEventBus.h"
#include "game/foundation/GameEvents.h"

void CommonMsgboxEx::show(CCNode*, int32_t tag, const std::string& title, const std::string& text) {
    CCLog("message box %d: %s: %s", tag, title.c_str(), text.c_str());
    instance()->m_open = Box{tag, title, text};
}

void CommonMsgboxEx::pressOk() {
    if (!m_open) return;
    const int32_t tag = m_open->tag;
    m_open.reset();
    GameEventBus::instance()->post(MsgboxExResultEvent(tag));
}
