#include "game/world/village/GameView.h"
