#pragma once
#include <cstdint>

class CCNode;
class ItemIcon;

// Puts a new item cell (makeComposeCell) of the item in the middle of the holder, in place of
// the one put there before under the same tag: held against needed, its count shown and its
// spirit mark kept unless asked otherwise (ItemIcon::setItem). Returns the cell, owned by the
// holder; nothing is put, and null returned, when the cell cannot be read (logged by
// makeComposeCell).
ItemIcon* showItemCell(CCNode* holder, int tag, int32_t itemId, int32_t held, int32_t needed,
                       bool showCount = true, bool hideSpirit = false);
