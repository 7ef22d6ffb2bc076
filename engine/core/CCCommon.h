#pragma once

// Writes "Engine: ", the formatted text (cut at 16,383 characters) and a newline to standard
// output.
void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
