/*
 * Checks player-entered text against a fixed set of refused ASCII bytes and a caller's word list,
 * answering with a result code. Names go through the byte check and then the word search; chat
 * goes through the word search alone. Both searches lower-case the text and each listed word, so
 * the list may be in any case.
 */
#include "game/foundation/TextCheck.h"

#include <cstring>

namespace {

bool forbiddenNameByte(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0x2F) ||
           (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7F);
}

// The C library's lower-casing in the C locale: ASCII letters only.
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Whether a listed word, lower-cased, occurs in the lower-cased text. An empty word would match
// every text and is passed over.
bool containsListedWord(const std::string& lowerText, const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        // The search is for substrings, not whole words: a listed "art" is found in "Party".
        if (word.empty() || word.size() > lowerText.size()) continue;
        if (lowerText.find(lowered(word)) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

int checkName(const char* text, size_t maxBytes, const std::vector<std::string>* words) {
    const int result = checkNameChars(text, maxBytes);
    // A character or length failure wins over a listed word, which is then not looked for.
    if (result != kTextAccepted || words == nullptr) return result;
    return checkNameWords(text, words);
}

int checkNameChars(const char* text, size_t maxBytes) {
    if (text == nullptr || text[0] == '\0') return kTextEmpty;
    // Counts bytes, not characters: a three-byte UTF-8 character uses three of maxBytes, and
    // exactly maxBytes passes.
    if (std::strlen(text) > maxBytes) return kTextTooLong;
    for (const char* p = text; *p != '\0'; ++p)
        if (forbiddenNameByte(static_cast<unsigned char>(*p))) return kTextBadCharacter;
    return kTextAccepted;
}

int checkNameWords(const char* text, const std::vector<std::string>* words) {
    if (words == nullptr || text == nullptr) return kTextAccepted;
    return containsListedWord(lowered(text), *words) ? kTextListedWordInName : kTextAccepted;
}

int filterText(std::string& text, const std::vector<std::string>& words) {
    if (text.empty()) return kTextEmptyChat;
    // Searched in a copy, so that accepted text keeps its capitals.
    std::string lower = lowered(text);
    if (!containsListedWord(lower, words)) return kTextAccepted;
    text = std::move(lower);
    return kTextBadCharacter;
}
