#pragma once

class PlayerRecord;
class tagDWORDTime;

// The paid refresh of the hunt lasts for the week: its time is cleared once it lies before the
// last Monday 00:00:00 of the server clock's now. (A check of that one second alone would keep a
// refresh for good when no frame ran in it.)
void clearStaleHuntRefresh(PlayerRecord& record, const tagDWORDTime& now);
