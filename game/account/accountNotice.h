#pragma once

#include <cstdint>

// Posts the centre notice of an account input or request: the string table's text of the key,
// warning style (flag 0, a refusal) unless the flag says success (1).
void accountNotice(const char* key, int32_t flag = 0);
