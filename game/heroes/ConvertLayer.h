#pragma once
#include <cstdint>

#include "game/ui/PopLayer.h"

// What the two compose popups share so far: the item they are about, shown by showFor. The
// popups' contents and their compose requests come with the hero screens.
class ConvertLayer : public PopLayer {
public:
    // Takes the item and shows the popup at the ordinary dim.
    void showFor(int32_t itemId);
    int32_t itemId() const { return m_itemId; }

    // The compose request of an item whose shortfall was bought (logged until the screens
    // come).
    static void compose(int32_t itemId);

private:
    int32_t m_itemId = 0;
};
