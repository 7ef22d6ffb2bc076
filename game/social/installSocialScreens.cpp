#include "game/social/installSocialScreens.h"

#include "game/social/openScoreRanking.h"
#include "game/ui/ScreenOpeners.h"

void installSocialScreens() {
    screenOpeners().openScoreRanking = [](CCNode* parent) { openScoreRanking(parent); };
}
