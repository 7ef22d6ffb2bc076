#pragma once

// The one way to stop on a programming error (a broken promise between two pieces of our own
// code, never bad input from outside): CC_TRAP("what broke") logs the file, the line and the
// reason through CCLog, then executes a trap instruction. It stops the program in every build.
#define CC_TRAP(reason) ccTrap(__FILE__, __LINE__, reason)

[[noreturn]] void ccTrap(const char* file, int line, const char* reason);
