#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <boost/format.hpp>

#include "engine/core/ccTypes.h"

// The duration text of the screens: at most two parts among days "d ", hours "h ", minutes "m "
// and seconds "s", each the number followed by its unit (90061 gives "1d 1h ", 65 "1m 5s",
// 86405 "1d 5s", 0 the empty text). Negative durations keep their sign in every part.
std::string formatDuration(int seconds);

// The decimal text with a blank between groups of three digits from the right: 2500000 gives
// "2 500 000". A minus sign stays in front of the first group.
std::string groupDigits(int64_t value);

// The colour of a hero quality: 1 green, 2 blue, 3 purple, 4 orange, any other white.
ccColor3B qualityColor(int quality);
// The colour of a level: 1 red, 2 yellow, 3 and 4 green, any other white.
ccColor3B levelColor(int level);

// Checks, before anything is formatted, the numbers of the format's directives against the
// buffer: a field width or tab column of size or more would make the text at least that long
// (boost would build it whole first), so it throws std::length_error; an argument number past
// the values throws boost's too_few_args.
void checkFormatFits(const char* format, size_t size, size_t values);

// Formats one or two integers with a printf-style format (boost format) into a fixed-size
// buffer, zero-terminated. Throws std::length_error, leaving the buffer as it was, when the
// text has size bytes or more (a width past the buffer is found before formatting); a format
// that does not match its values throws boost's format_error (also a std::exception).
template <class... Values>
void formatToBuffer(char* buffer, size_t size, const char* format, Values... values) {
    static_assert(sizeof...(Values) == 1 || sizeof...(Values) == 2, "one or two values");
    static_assert((std::is_integral_v<Values> && ...), "integer values");
    checkFormatFits(format, size, sizeof...(Values));
    boost::format formatter(format);
    (formatter % ... % values);
    const std::string text = formatter.str();
    if (text.size() >= size) throw std::length_error("formatted text does not fit its buffer");
    std::memcpy(buffer, text.c_str(), text.size() + 1);
}
