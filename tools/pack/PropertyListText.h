#pragma once
#include <string>
#include <utility>
#include <vector>

// Builders of XML property-list texts (the plist 1.0 format) for fixtures: each function gives
// the element of one value; plistDocument wraps the top dictionary into a whole file.
namespace plist {

std::string string(const std::string& text);  // escaped for XML
std::string integer(long long value);
std::string real(double value);
std::string boolean(bool value);
std::string array(const std::vector<std::string>& elements);
// Keys in the given order.
std::string dict(const std::vector<std::pair<std::string, std::string>>& entries);
std::string document(const std::string& topDict);

// The geometry texts of frame lists: "{x,y}" and "{{x,y},{w,h}}".
std::string pair(double a, double b);
std::string rect(double x, double y, double width, double height);

}  // namespace plist
