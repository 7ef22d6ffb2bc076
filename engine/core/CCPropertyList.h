#pragma once
#include <string>

class CCDictionary;

// Reads XML property lists (the plist 1.0 format) into engine containers: a dict becomes a
// CCDictionary with string keys, an array a CCArray, a string a CCString of its UTF-8 text,
// an integer or real number a CCString of its decimal text, true and false the strings "1"
// and "0"; dates and data are left out. Entries keep the order of the file.
class CCPropertyList {
public:
    // Deepest nesting of dicts and arrays accepted; deeper files count as unreadable.
    static constexpr int kMaxDepth = 128;

    // A new dictionary (not autoreleased; the caller owns it). Empty when the file cannot be
    // read, is not a well-formed property list, or does not hold a dict at its top.
    static CCDictionary* readDictionary(const std::string& path);
};
