#pragma once
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// Log lines of the game on the sample pack that tell of a fault: a missing or unreadable file,
// a layout that names what is not registered, a table row passed over or missing, a message
// dropped. The in-process road and the desktop road read their logs with it.
inline const std::regex kSampleRoadFaultLine(
    "cannot|failed|passed over|no corresponding|Unexpected property|Damaged|dropped|not found|"
    "WARNING|lacks|no unit record|has no row",
    std::regex::icase);

// The lines of a log that the pattern finds, in order.
inline std::vector<std::string> logLinesMatching(const std::string& log,
                                                 const std::regex& pattern) {
    std::vector<std::string> found;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, pattern)) found.push_back(line);
    return found;
}
