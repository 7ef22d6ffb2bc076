#pragma once
#include <string>

// The saved accounts of the device, as user defaults: "AccountName" and "AccountPW" (the
// password's digest as the login proof sends it, never the password), "AccountSaved" (a game
// account is saved) and "ZVAccountSaved" (an own-platform account is saved). Each writer
// flushes the user-default file when asked.

// Stores the account's name and its password digest, in that order.
void saveAccount(const std::string& name, const std::string& digest, bool flush);
void setAccountSaved(bool saved, bool flush);
void setZVAccountSaved(bool saved, bool flush);
bool accountSaved();
bool zvAccountSaved();

// The device's identifier for the own platform's guest and the test login: the client
// configuration's "fake_mac" when it is not empty, else the machine's MAC address text.
std::string deviceId();
