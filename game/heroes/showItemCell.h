#pragma once
#include <cstdint>

class CCNode;

// Puts a new item cell (makeComposeCell) of the item in the middle of the holder, in place of
// the one put there before under the same tag: held against needed, its count and spirit mark
// shown. Nothing is put when the cell cannot be read (logged by makeComposeCell).
void showItemCell(CCNode* holder, int tag, int32_t itemId, int32_t held, int32_t needed);
