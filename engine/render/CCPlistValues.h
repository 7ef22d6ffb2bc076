#pragma once
#include <string>

class CCArray;
class CCDictionary;
class CCObject;

// Typed reads of the values of a property-list tree (every number and boolean is held as its
// text). A key that is missing, or holds a value of another kind, reads as 0, false, the empty
// text or null, so a malformed file can never make a reader take one kind of value for another.

// The text of a string value, else the empty text.
const std::string& plistText(const CCDictionary* dictionary, const char* key);
// The text read as a float (as atof does); 0 for a missing key.
float plistFloat(const CCDictionary* dictionary, const char* key);
// The text read as a base-10 integer (as strtol does), bounded to 32 bits.
int plistInt(const CCDictionary* dictionary, const char* key);
// False for a missing key, the empty text, "0" and "false"; true otherwise.
bool plistBool(const CCDictionary* dictionary, const char* key);
CCDictionary* plistDictionary(const CCDictionary* dictionary, const char* key);
CCArray* plistArray(const CCDictionary* dictionary, const char* key);
// The text of a string element, or null for any other kind of value.
const char* plistString(CCObject* value);
