/*
 * Fills placeholders in one pass from left to right, copying plain characters and taking the next
 * value at each match. Inserted values are not scanned again, so a percent sign inside a value
 * stays as it is.
 */
#include "game/data/fillPlaceholder.h"

#include "engine/core/CCCommon.h"

std::string fillPlaceholders(const std::string& text, char conversion,
                             std::initializer_list<std::string> values) {
    std::string out;
    out.reserve(text.size());
    const std::string* next = values.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A percent sign that ends the text has no directive; the '\0' sends it to the logged
        // branch instead of reading past the end.
        const char directive = i + 1 < text.size() ? text[i + 1] : '\0';
        if (directive == '%') {
            out += '%';
        } else if (directive == conversion && next != values.end()) {
            out += *next++;
        } else {
            CCLog(
                "fillPlaceholder: \"%s\" holds a directive other than %zu %%%c; shown as it "
                "stands",
                text.c_str(), values.size(), conversion);
            // Returns the untouched input and drops what was built so far, so a half-filled text
            // is never shown.
            return text;
        }
        ++i;
    }
    return out;
}

std::string fillPlaceholder(const std::string& text, char conversion, const std::string& value) {
    return fillPlaceholders(text, conversion, {value});
}
