#pragma once
#include <cstdint>
#include <string>

// Whether the UTF-8 text holds a character of the CJK blocks: the ideographs and radicals
// (U+2E80 to U+9FFF) or the full-width forms and punctuation (U+FF00 to U+FFEF), which a player
// of English could not read.
inline bool hasChinese(const std::string& text) {
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if ((lead & 0xF0) != 0xE0) continue;
        const uint32_t code = ((lead & 0x0Fu) << 12) |
                              ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                              (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
        if ((code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF)) return true;
    }
    return false;
}
