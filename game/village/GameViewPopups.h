#pragma once

class CCNode;
class CenterNoticeLayer;
class PopLayer;

// What the village opens by itself beside GameView's own operations: the guide hints that fire
// when the village reaches a given state, the backfill guide, and two look-ups of the popups
// under a node.

// Each starts its guide script, while the tutorial is waiting or done, and answers 1 when it did.
// "lets-upgrade-star": the lobby at level 2 or 3 and a hero of quality 1 with at most two stars
// whose next star the player's meat pays, the meat not the same as when the hint last started.
int hintLetsUpgradeStar();
// "upgrade-wood-storage": the lobby at level 2, the HUD's goods count hidden, a wood storage at
// level 1 (a running upgrade counted), the wood and gold not the same as when it last started.
int hintUpgradeWoodStorage();
// "build-bfwz", with the village on screen; an open hero console closes first.
int hintBuildBfwz();

// After a lost battle while the lobby is at level 4 or below: the backfill guide under the
// parent (GuideLayerOne for a player who has paid over 99, else GuideLayerTwo) with the lost
// battle forgotten; 1 when it opened, else 0.
int showBackfillGuide(CCNode* parent);

// The centre notice over the node, or null.
CenterNoticeLayer* findCenterNotice(CCNode* parent);
// The node's first child that is a popup, or null (also for a null node).
PopLayer* firstPopupChild(CCNode* node);
