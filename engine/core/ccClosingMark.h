#pragma once

// Whether the character is a mark that closes what it follows: a full stop, comma, colon,
// semicolon, question or exclamation mark, a closing bracket or quote, an ellipsis, in its
// Chinese (full-width) or its ASCII form. Chinese typesetting never begins a line with one: it
// stays on the line of the text it closes. The line breakers of the labels and of the native
// boxes keep it there.
bool ccIsClosingMark(char32_t c);
