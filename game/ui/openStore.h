#pragma once

class CCNode;
class StoreLayer;

// The store under the parent: the one already open there, or a new one read from
// "layout/interface/sd.ccbi" (the parent its owner and its parent, fitted to the screen, at
// z-order 2). Null when the layout cannot be read or there is no parent. The new store stays
// hidden until the caller shows a page.
StoreLayer* openStore(CCNode* parent);

// Starts the store guide of the shop-change goods the player reached: "shop_hero_vs" (-1, none
// bought yet), "shop_kgf" (10006), "shop_rou" (10007), "shop_hero_najiu" (10008); any other id
// starts none.
void startPromotedGoodsGuide(int goods);
