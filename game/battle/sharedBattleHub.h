#pragma once

class BattleRecordLayer;
class BattleSearchLayer;
class CCBAnimationManager;
class CCObject;

// The battle hub, its layout's animation manager and the battle record list outlive the main
// HUD whose load asks for them (through the opener table, which installBattleScreens fills):
// one reference each is held here from the HUD's first load until the language switch or the
// end of the program, and the layers are added to the popup root only while shown. Null while
// not built. Main thread only.
extern BattleSearchLayer* sharedBattleHub;
extern CCBAnimationManager* sharedBattleHubAnimations;
extern BattleRecordLayer* sharedBattleRecords;

// Reads the hub, its layout's owner the given object and its animation manager's delegate the
// hub, and the record list, each the first time (logged when it cannot be read).
void keepSharedBattleHub(CCObject* owner);

// The run's record list, read and held the first time it is asked for; null (logged) when its
// layout cannot be read.
BattleRecordLayer* sharedBattleRecordLayer();

// Releases the three and clears the pointers, so that the next HUD load builds them again.
void releaseSharedBattleHub();
