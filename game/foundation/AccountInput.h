#pragma once
#include <cstddef>
#include <string>

// The character classes of account input. Each holds when every byte of the text is in the
// class (the empty text passes); bytes of 0x80 and above are in none, so no non-ASCII text
// passes a filtered box.

// "0"-"9", "A"-"Z", "a"-"z": passwords, and the account names of the relocate login and of
// the account forms off the own channel.
bool isAlnumText(const std::string& text);
// Letters and digits plus "-", ".", "@" and "_": the own platform's account names, as its login
// and its bind take them, and the account forms on the own channel.
bool isAccountChar(const std::string& text);
// "0"-"9": mobile-number boxes.
bool isDigitText(const std::string& text);
// An 11-byte text whose first character is "1"; the empty text is not one.
bool isMobileNumber(const std::string& text);

// The maximum widths of the login screens' boxes (CursorTextBox units): the own platform's
// account names and passwords, and both boxes of the relocate login.
constexpr int kAccountNameUnits = 32;
constexpr int kAccountPasswordUnits = 30;
constexpr int kRelocateUnits = 20;
// The shortest password any screen accepts, in bytes.
constexpr size_t kMinPasswordBytes = 6;
