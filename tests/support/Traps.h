#pragma once
#include <csignal>

#include <gtest/gtest.h>

// A programming error stops the program at once through CC_TRAP: a line in the log, then a trap
// instruction. The statement runs in a child process, which must die of the trap's signal.
#define EXPECT_TRAPS(statement) EXPECT_EXIT(statement, ::testing::KilledBySignal(SIGILL), "")
