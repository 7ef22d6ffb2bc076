#include "game/foundation/TextFormat.h"

#include <cstdlib>

namespace {
constexpr long long kSecondsPerDay = 86400;
constexpr long long kSecondsPerHour = 3600;
constexpr long long kSecondsPerMinute = 60;
constexpr size_t kDigitsPerGroup = 3;
}  // namespace

std::string formatDuration(int seconds) {
    long long s = seconds;  // |INT_MIN| does not fit an int
    std::string text;
    int parts = 0;
    bool days = false;
    if (std::llabs(s) >= kSecondsPerDay) {
        text += std::to_string(s / kSecondsPerDay) + "d ";
        s %= kSecondsPerDay;
        ++parts;
        days = true;
    }
    if (std::llabs(s) >= kSecondsPerHour) {
        text += std::to_string(s / kSecondsPerHour) + "h ";
        s %= kSecondsPerHour;
        ++parts;
        if (days) return text;
    }
    if (std::llabs(s) >= kSecondsPerMinute) {
        text += std::to_string(s / kSecondsPerMinute) + "m ";
        s %= kSecondsPerMinute;
        ++parts;
    }
    if (parts <= 1 && s != 0) text += std::to_string(s) + "s";
    return text;
}

std::string groupDigits(int64_t value) {
    const std::string digits = std::to_string(value);
    const size_t sign = digits[0] == '-' ? 1 : 0;
    std::string text = digits.substr(0, sign);
    for (size_t i = sign; i < digits.size(); ++i) {
        if (i > sign && (digits.size() - i) % kDigitsPerGroup == 0) text.push_back(' ');
        text.push_back(digits[i]);
    }
    return text;
}

ccColor3B qualityColor(int quality) {
    switch (quality) {
    case 1: return ccc3(65, 214, 50);
    case 2: return ccc3(36, 168, 223);
    case 3: return ccc3(115, 36, 223);
    case 4: return ccc3(214, 104, 50);
    default: return ccc3(255, 255, 255);
    }
}

ccColor3B levelColor(int level) {
    switch (level) {
    case 1: return ccc3(255, 0, 0);
    case 2: return ccc3(255, 230, 27);
    case 3:
    case 4: return ccc3(77, 213, 13);
    default: return ccc3(255, 255, 255);
    }
}
