#pragma once
#include <initializer_list>
#include <string>

// Puts values into the placeholders a text of the string table is expected to hold: the
// conversion 'd' or 's' ("%d", "%s"), filled in order, at most as many as there are values;
// "%%" reads as a percent sign. The text comes from data files, so it never serves as a format:
// a text with any other directive, or with more placeholders than values, is returned as it
// stands (logged).
std::string fillPlaceholders(const std::string& text, char conversion,
                             std::initializer_list<std::string> values);
// The text of one value.
std::string fillPlaceholder(const std::string& text, char conversion, const std::string& value);
