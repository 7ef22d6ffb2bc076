/*
 * Hands each marquee announcement that reads completely to the owner's hook, being subscribed from
 * construction to destruction.
 */
#include "game/data/MarqueeAnnouncement.h"

#include "game/foundation/NetDispatcher.h"
#include "game/foundation/NetReader.h"

namespace {
constexpr const char* kMarqueeMessage = "NET_SIS_notify_marquee";
}  // namespace

MarqueeAnnouncement::MarqueeAnnouncement(Shown shown) : m_shown(std::move(shown)) {
    NetDispatcher::instance()->subscribe(kMarqueeMessage, this, &MarqueeAnnouncement::onMarquee,
                                         NetMsgSize::exactly(kMessageBytes));
}

MarqueeAnnouncement::~MarqueeAnnouncement() {
    NetDispatcher::instance()->unsubscribe(kMarqueeMessage, this, &MarqueeAnnouncement::onMarquee);
}

void MarqueeAnnouncement::onMarquee(const NetMsg& msg, int) {
    const NetReader reader(msg);
    std::string text;
    uint32_t interval = 0;
    uint32_t duration = 0;
    // All three reads must succeed before the hook runs, so the strip gets a whole announcement or
    // none: text from 16 to 271, interval at 272, duration at 276.
    if (!reader.textAt(kTextOffset, kTextBytes, text) || !reader.u32At(kIntervalOffset, interval) ||
        !reader.u32At(kDurationOffset, duration))
        return;
    if (m_shown) m_shown(text, interval, duration);
}
