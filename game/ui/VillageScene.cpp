#include "game/ui/VillageScene.h"

#include "engine/CCDirector.h"
#include "game/ui/CloudScene.h"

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

VillageScene* VillageScene::running() {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (auto* cloud = dynamic_cast<CloudScene*>(scene)) {
        scene = dynamic_cast<VillageScene*>(cloud->getIncomingScene()) ? cloud->getIncomingScene()
                                                                       : cloud->getOutgoingScene();
    }
    return dynamic_cast<VillageScene*>(scene);
}
