#include "game/data/fillPlaceholder.h"

#include "engine/core/CCCommon.h"

std::string fillPlaceholder(const std::string& text, char conversion, const std::string& value) {
    std::string out;
    out.reserve(text.size() + value.size());
    bool filled = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (next == '%') {
            out += '%';
        } else if (next == conversion && !filled) {
            out += value;
            filled = true;
        } else {
            CCLog(
                "fillPlaceholder: \"%s\" holds a directive other than one %%%c; shown as it stands",
                text.c_str(), conversion);
            return text;
        }
        ++i;
    }
    return out;
}
