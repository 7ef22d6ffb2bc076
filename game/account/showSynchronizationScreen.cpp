#include "game/account/showSynchronizationScreen.h"

#include "engine/CCDirector.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "game/account/SynScene.h"
#include "game/account/SynchronizationLayer.h"
#include "game/account/switchScene.h"
#include "game/data/InstructionSystem.h"
#include "game/data/showSynchronization.h"
#include "game/foundation/AccountPlatform.h"
#include "game/ui/readCCBIFitted.h"

namespace {
constexpr const char* kLayout = "layout/interface/load.ccbi";
}

void showSynchronizationScreen(int32_t mode, int32_t flag) {
    InstructionSystem::instance()->reset(false);
    CCDirector::sharedDirector()->purgeCachedData();
    SynScene* scene = SynScene::create();
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("SynchronizationLayer", SynchronizationLayerLoader::loader(mode));
    auto* reader = new CCBReader(library);
    reader->autorelease();
    CCNode* root = readCCBIFitted(reader, kLayout, nullptr, 1, 0, 0);
    if (!root) {
        // The layout is only the screen's face: the login and the loading run in the layer, so
        // a bare layer on a plain scene still takes the player to the village. The reader (or
        // the file utilities, for a missing file) has told the player of the file.
        CCLog("the loading screen %s cannot be read: the synchronisation runs without it", kLayout);
        root = SynchronizationLayer::create(mode);
    }
    if (root) scene->addChild(root);
    if (flag == 1)
        CCDirector::sharedDirector()->runWithScene(scene);
    else
        switchScene(scene, true);
}

void installSynchronization() {
    SynchronizationRequests::instance()->setOpener(showSynchronizationScreen);
    AccountPlatform::instance()->setLoginHooks(
        [] {
            InstructionSystem::instance()->setEnabled(false);
            InstructionSystem::instance()->resetRunState();
        },
        [] { showSynchronization(SynchronizationLayer::kLogin, 0); });
}
