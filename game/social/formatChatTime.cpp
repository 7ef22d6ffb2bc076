/*
 * Compares calendar fields with the server's clock, not elapsed hours.
 */
#include "game/social/formatChatTime.h"

#include <cstdio>

#include "game/data/ServerClock.h"
#include "game/data/StringTable.h"

namespace {

std::string twoNumbers(int a, int b) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", a, b);
    return text;
}

}  // namespace

std::string formatChatTime(const tagDWORDTime& t) {
    const tagDWORDTime now = ServerClock::instance()->now();
    if (t.year() != now.year()) return twoNumbers(t.month(), t.day());
    if (t.month() == now.month() && t.day() == now.day()) return twoNumbers(t.hour(), t.minute());
    // Subtracting days works only within one month: seen on 1 May, 30 April falls through to
    // "04:30".
    if (t.month() == now.month() && now.day() - t.day() == 1)
        return StringTable::shared().get("show_time_1");
    return twoNumbers(t.month(), t.day());
}
