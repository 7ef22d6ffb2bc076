/*
 * Builds property-list markup from the inside out by plain concatenation: single values become
 * elements, array and dict join finished elements, and document puts the file frame around the top
 * dictionary. Text and keys are escaped here, but the elements handed to array, dict and document
 * go in unchanged, so they must already be valid markup.
 */
#include "tools/pack/PropertyListText.h"

#include <sstream>

namespace plist {

namespace {

// Works on one input character at a time, so the ampersands it adds are not escaped again: a<b&c
// becomes a&lt;b&amp;c.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// A text that reads back as the same double.
std::string number(double value) {
    std::ostringstream out;
    // 17 significant digits tell any two doubles apart. 0.1 comes out as 0.10000000000000001,
    // while 2 stays 2.
    out.precision(17);
    out << value;
    return out.str();
}

}  // namespace

std::string string(const std::string& text) {
    return "<string>" + escaped(text) + "</string>";
}

std::string integer(long long value) {
    return "<integer>" + std::to_string(value) + "</integer>";
}

std::string real(double value) {
    return "<real>" + number(value) + "</real>";
}

std::string boolean(bool value) {
    return value ? "<true/>" : "<false/>";
}

std::string array(const std::vector<std::string>& elements) {
    std::string out = "<array>";
    for (const auto& element : elements) out += element;
    return out + "</array>";
}

std::string dict(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out = "<dict>";
    for (const auto& [key, value] : entries) out += "<key>" + escaped(key) + "</key>" + value;
    return out + "</dict>";
}

std::string document(const std::string& topDict) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           topDict + "</plist>\n";
}

std::string pair(double a, double b) {
    return "{" + number(a) + "," + number(b) + "}";
}

// rect(1, 2, 3, 4) gives {{1,2},{3,4}}.
std::string rect(double x, double y, double width, double height) {
    return "{" + pair(x, y) + "," + pair(width, height) + "}";
}

}  // namespace plist
