#pragma once
#include <string>

#include "game/foundation/tagDWORDTime.h"

// The time text of chat bubbles and conversation rows, against the server's time now: hour
// and minute ("%02d:%02d") for today, the text of "show_time_1" for the day before within the
// same month, month and day for anything else.
std::string formatChatTime(const tagDWORDTime& t);
