#pragma once
#include <string>
#include <vector>

// The pieces of the text between separators, in order. Each separator ends a piece, so empty
// pieces between two separators or before a leading one are kept; the text after the last
// separator is a piece only when it is not empty. An empty text has no pieces.
std::vector<std::string> splitString(const std::string& text, char separator);
