#pragma once
#include <regex>

// Log lines of the game on the sample pack that tell of a fault: a missing or unreadable file,
// a layout that names what is not registered, a table row passed over or missing, a message
// dropped. The in-process road and the desktop road read their logs with it.
inline const std::regex kSampleRoadFaultLine(
    "cannot|failed|passed over|no corresponding|Unexpected property|Damaged|dropped|not found|"
    "WARNING|lacks|no unit record|has no row",
    std::regex::icase);
