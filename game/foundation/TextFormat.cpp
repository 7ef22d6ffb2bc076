/*
 * Turns numbers into screen text and colours, and vets format strings before boost formats them.
 * The duration and digit functions build their text directly. checkFormatFits walks a format
 * directive by directive and throws on a number that is too large, so formatToBuffer can call it
 * before boost allocates a wide field.
 */
#include "game/foundation/TextFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "game/foundation/DurationUnits.h"

namespace {
constexpr long long kSecondsPerDay = 86400;
constexpr long long kSecondsPerHour = 3600;
constexpr long long kSecondsPerMinute = 60;
constexpr size_t kDigitsPerGroup = 3;
}  // namespace

std::string formatDuration(int seconds, const DurationUnits& units) {
    long long s = seconds;  // |INT_MIN| does not fit an int
    std::string text;
    int parts = 0;
    bool days = false;
    if (std::llabs(s) >= kSecondsPerDay) {
        text += std::to_string(s / kSecondsPerDay) + units.day + " ";
        // The remainder keeps the sign of the dividend, so -65 goes on to give "-1m -5s"; the
        // comparisons use llabs for the same reason.
        s %= kSecondsPerDay;
        ++parts;
        days = true;
    }
    if (std::llabs(s) >= kSecondsPerHour) {
        text += std::to_string(s / kSecondsPerHour) + units.hour + " ";
        s %= kSecondsPerHour;
        ++parts;
        // Days and hours already make two parts, so minutes are dropped here and the text ends in
        // a blank.
        if (days) return text;
    }
    if (std::llabs(s) >= kSecondsPerMinute) {
        text += std::to_string(s / kSecondsPerMinute) + units.minute + " ";
        s %= kSecondsPerMinute;
        ++parts;
    }
    // Seconds appear only beside at most one larger unit: 3661 gives "1h 1m " without its last
    // second, while 3605 gives "1h 5s".
    if (parts <= 1 && s != 0) text += std::to_string(s) + units.second;
    return text;
}

std::string formatDuration(int seconds) {
    return formatDuration(seconds, DurationUnits{});
}

std::string groupDigits(int64_t value) {
    const std::string digits = std::to_string(value);
    const size_t sign = digits[0] == '-' ? 1 : 0;
    std::string text = digits.substr(0, sign);
    for (size_t i = sign; i < digits.size(); ++i) {
        // A blank goes in where the digits still to come are a multiple of three; i > sign keeps
        // one from following the minus, so -123456 gives "-123 456".
        if (i > sign && (digits.size() - i) % kDigitsPerGroup == 0) text.push_back(' ');
        text.push_back(digits[i]);
    }
    return text;
}

namespace {

// The decimal number at text, read no further than its digits; values past limit read as limit.
size_t readNumber(const char*& text, size_t limit) {
    size_t value = 0;
    // Clamping at each digit keeps a long run from growing without bound: with limit 16, "999"
    // reads 9, 16, 16. The clamped value still meets the width >= size test.
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
        value = value >= limit ? limit : std::min(limit, value * 10 + (*text - '0'));
    return value;
}

}  // namespace

void checkFormatFits(const char* format, size_t size, size_t values) {
    auto tooLong = [size](size_t width) {
        if (width >= size) throw std::length_error("format field does not fit its buffer");
    };
    auto checkArgument = [values](size_t number) {
        if (number > values) throw boost::io::too_few_args(number, values);
    };
    // Every digit run of a directive is an argument number, a width or a tab column, or a
    // precision (which never lengthens an integer).
    for (const char* p = format; (p = std::strchr(p, '%')) != nullptr;) {
        ++p;
        // Both signs of a literal "%%" are skipped, or the second would be taken for the start of
        // a directive.
        if (*p == '%') {
            ++p;
            continue;
        }
        const bool bars = *p == '|';
        if (bars) ++p;
        const char* start = p;
        size_t number = readNumber(p, size);
        // Digits are an argument number only before '$' ("%1$5d") or, outside bars, before a
        // closing '%' ("%1%"), which ends the directive.
        if (p != start && (*p == '$' || (*p == '%' && !bars))) {
            checkArgument(number);
            if (*p++ == '%') continue;
            start = p;
        } else {
            // Rewinds so that in "%05d" the 0 is passed as a flag and the 5 is read as the width.
            p = start;  // no argument number: the digits are flags and a width
        }
        while (*p && std::strchr("-+ #0_='", *p)) ++p;
        start = p;
        number = readNumber(p, size);
        if (p != start) tooLong(number);
        if (*p == '.') {
            ++p;
            readNumber(p, size);
        }
        if (bars) {
            // The rest of a bracketed directive up to its bar: a tab column can follow.
            while (*p && *p != '|') {
                start = p;
                // Where no digit stands, p must be moved by hand, or the loop would stay on the
                // same character for ever.
                number = readNumber(p, size);
                if (p != start)
                    tooLong(number);
                else
                    ++p;
            }
        }
    }
}

// The two scales are separate: 2 is blue here but yellow in levelColor.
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
