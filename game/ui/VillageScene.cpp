#include "game/ui/VillageScene.h"

namespace {
// Named once by the program at start-up (and by the tests that need a village).
VillageScene::Maker g_maker = nullptr;
}  // namespace

void VillageScene::setMaker(Maker maker) {
    g_maker = maker;
}

CCScene* VillageScene::make() {
    return g_maker ? g_maker() : nullptr;
}
