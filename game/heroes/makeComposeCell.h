#pragma once

class ItemIcon;

// A new item cell read from "layout/common/composeclew_btn.ccbi" without an owner, for the
// compose popups and the item hints to fill with ItemIcon::setItem. Null (logged) when the
// layout cannot be read or its root is not an item cell.
ItemIcon* makeComposeCell();
