#pragma once

class CCNode;
class GetItemConnectorLayer;
class ItemHeroSpiritLayer;

// The item hints under a parent: each the one of its class open there, or a new one read from
// its layout, fitted to the screen. Null when there is no parent or the layout cannot be read.
// The caller fills and shows them.

// The hero-spirit hint ("layout/interface/composeclew_03.ccbi"), at z-order 100, above the
// other popups.
ItemHeroSpiritLayer* openItemHeroSpiritLayer(CCNode* parent);
// The get-item hint ("layout/interface/composeclew_04.ccbi"), at z-order 2.
GetItemConnectorLayer* openGetItemConnectorLayer(CCNode* parent);
