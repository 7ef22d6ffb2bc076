#pragma once
#include <string>

// Puts a value into the one placeholder a text of the string table is expected to hold: the
// conversion 'd' or 's' ("%d", "%s"), at most once; "%%" reads as a percent sign. The text comes
// from data files, so it never serves as a format: a text with any other directive, or with the
// placeholder twice, is returned as it stands (logged).
std::string fillPlaceholder(const std::string& text, char conversion, const std::string& value);
