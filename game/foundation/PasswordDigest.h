#pragma once
#include <string>

// The form in which a password is stored and sent: the 32 lower-case hexadecimal digits of the
// MD5 of the password followed by the password salt (CipherSettings). The clear password is
// never kept.
std::string passwordDigest(const std::string& password);
// True for a text that already is such a digest (32 lower-case hexadecimal digits).
bool isPasswordDigest(const std::string& text);
// A stored password as the user defaults must keep it: a digest stays as it is, anything else
// (a password left in the clear) is digested; the empty text stays empty.
std::string storedPasswordDigest(const std::string& text);
