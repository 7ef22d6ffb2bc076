#include "engine/platform/CCMessageBox.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/core/CCCommon.h"
#include "engine/core/ccClosingMark.h"
#include "engine/platform/CCHasDisplay.h"

namespace {
CCMessageBoxHook& installedHook() {
    static CCMessageBoxHook hook;
    return hook;
}

// The East Asian wide and full-width blocks: Hangul Jamo, the CJK symbols, kana and
// ideographs, Yi, Hangul syllables, the compatibility ideographs and forms, the full-width
// forms and the supplementary ideograph planes.
constexpr std::pair<char32_t, char32_t> kWideRanges[] = {
    {0x1100, 0x115F}, {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
    {0xA000, 0xA4CF}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F}, {0xFF00, 0xFF60},
    {0xFFE0, 0xFFE6}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

bool isWide(char32_t c) {
    for (const auto& range : kWideRanges)
        if (c >= range.first && c <= range.second) return true;
    return false;
}

// One character of a UTF-8 text: its bytes, the columns it takes and whether it is a closing
// mark.
struct Glyph {
    size_t bytes;
    size_t columns;
    bool closes = false;
};

// The character that starts at the byte; a byte that starts no well-formed sequence is a
// character of one byte and one column.
Glyph glyphAt(const std::string& text, size_t at) {
    constexpr Glyph kLoneByte = {1, 1};
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80             ? 1
                          : (lead & 0xE0) == 0xC0 ? 2
                          : (lead & 0xF0) == 0xE0 ? 3
                          : (lead & 0xF8) == 0xF0 ? 4
                                                  : 0;
    if (length == 0 || length > text.size() - at) return kLoneByte;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return kLoneByte;
        c = c << 6 | (next & 0x3F);
    }
    return {length, isWide(c) ? 2u : 1u, ccIsClosingMark(c)};
}

size_t columnsOf(const std::string& word) {
    size_t columns = 0;
    for (size_t at = 0; at < word.size();) {
        const Glyph glyph = glyphAt(word, at);
        columns += glyph.columns;
        at += glyph.bytes;
    }
    return columns;
}

// Appends one line of the text (it holds no newline), wrapped.
void wrapLine(const std::string& line, size_t columns, std::string& out) {
    std::vector<std::string> words;
    for (size_t at = 0;;) {
        const size_t space = line.find(' ', at);
        words.push_back(line.substr(at, space == std::string::npos ? space : space - at));
        if (space == std::string::npos) break;
        at = space + 1;
    }

    size_t used = 0;
    bool atBreak = false;  // the line began where the text was broken: its spaces are dropped
    // Where each character of the current line starts in the text out, and whether it closes.
    std::vector<std::pair<size_t, bool>> placed;
    auto breakLine = [&] {
        out += '\n';
        used = 0;
        atBreak = true;
        placed.clear();
    };
    auto place = [&](const std::string& from, size_t at, const Glyph& glyph) {
        placed.emplace_back(out.size(), glyph.closes);
        out.append(from, at, glyph.bytes);
        used += glyph.columns;
        atBreak = false;
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (i > 0 && !atBreak) {  // a space stood before the word
            if (used + 1 + columnsOf(word) <= columns) {
                out += ' ';
                ++used;
            } else if (used > 0) {
                breakLine();
            }
        }
        for (size_t at = 0; at < word.size();) {
            const Glyph glyph = glyphAt(word, at);
            if (used > 0 && used + glyph.columns > columns) {
                // A closing mark never begins a line: the character it closes goes down with
                // it, with the marks between them, unless that character begins the line.
                size_t carried = placed.size();
                if (glyph.closes)
                    while (carried > 0 && placed[carried - 1].second) --carried;
                const std::string tail =
                    glyph.closes && carried > 1 ? out.substr(placed[carried - 1].first) : "";
                out.erase(out.size() - tail.size());
                breakLine();
                for (size_t from = 0; from < tail.size();) {
                    const Glyph moved = glyphAt(tail, from);
                    place(tail, from, moved);
                    from += moved.bytes;
                }
            }
            place(word, at, glyph);
            at += glyph.bytes;
        }
    }
}
}  // namespace

std::string CCWrapMessageBoxText(const std::string& text, size_t columns) {
    std::string wrapped;
    for (size_t at = 0;;) {
        const size_t newline = text.find('\n', at);
        wrapLine(text.substr(at, newline == std::string::npos ? newline : newline - at), columns,
                 wrapped);
        if (newline == std::string::npos) break;
        wrapped += '\n';
        at = newline + 1;
    }
    return wrapped;
}

void CCMessageBox(const char* message, const char* title, const char* button) {
    const char* shownTitle = title ? title : "";
    const char* shownMessage = message ? message : "";
    const char* shownButton = button ? button : kCCMessageBoxButton;
    const CCMessageBoxHook& hook = installedHook();
    if (hook || !CCHasDisplay()) {
        CCLog("engine: message box: %s: %s", shownTitle, shownMessage);
        if (hook) hook(shownTitle, shownMessage, shownButton);
        return;
    }
    // The window system's box waits for its button, which Return and Escape press too; a
    // failure to show it is only logged.
    const std::string wrapped = CCWrapMessageBoxText(shownMessage);
    SDL_MessageBoxButtonData only = {};
    only.flags = SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    only.text = shownButton;
    SDL_MessageBoxData box = {};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = SDL_GL_GetCurrentWindow();
    box.title = shownTitle;
    box.message = wrapped.c_str();
    box.numbuttons = 1;
    box.buttons = &only;
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        CCLog("engine: message box not shown (%s): %s: %s", SDL_GetError(), shownTitle,
              shownMessage);
}

CCMessageBoxHook setMessageBoxHook(CCMessageBoxHook hook) {
    return std::exchange(installedHook(), std::move(hook));
}
