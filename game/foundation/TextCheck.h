#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Result codes of the text checks; the callers show their own messages.
constexpr int kTextAccepted = 0;
constexpr int kTextListedWordInName = -351;
constexpr int kTextTooLong = -352;
constexpr int kTextEmpty = -353;
constexpr int kTextBadCharacter = -354;  // also: a listed word in a chat text
constexpr int kTextEmptyChat = -355;

// A player-entered name or code: checkNameChars, then checkNameWords when a word list is given.
int checkName(const char* text, size_t maxBytes, const std::vector<std::string>* words);

// kTextEmpty for a null or empty text, kTextTooLong when it has more than maxBytes bytes,
// kTextBadCharacter at a tab, line feed, carriage return or ASCII punctuation, blank or DEL
// (0x20-0x2F, 0x3A-0x40, 0x5B-0x60, 0x7B-0x7F). Digits, letters and every byte of 0x80 and
// above (multi-byte UTF-8 characters) pass.
int checkNameChars(const char* text, size_t maxBytes);

// kTextListedWordInName when a listed word occurs anywhere in the text, ASCII letters compared
// without case; kTextAccepted otherwise or for a null list.
int checkNameWords(const char* text, const std::vector<std::string>* words);

// The chat filter: kTextEmptyChat for an empty text; kTextBadCharacter when a listed word occurs
// in it (compared without case), and then the text is left lower-cased; otherwise
// kTextAccepted with the text unchanged.
int filterText(std::string& text, const std::vector<std::string>& words);
