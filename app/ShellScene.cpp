/*
 * Builds a two-layer scene and, given a positive frame limit, counts updates until it asks the
 * event loop to quit.
 */
#include "app/ShellScene.h"

#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/platform/CCEventLoop.h"

ShellScene* ShellScene::create(long frameLimit) {
    auto* scene = new ShellScene();
    // Must precede init, which reads the limit to decide whether to schedule updates.
    scene->m_frameLimit = frameLimit;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool ShellScene::init() {
    if (!CCScene::init()) return false;
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    CCLayerColor* field =
        CCLayerColor::createWithColor(ccc4(kFieldColour[0], kFieldColour[1], kFieldColour[2], 255));
    addChild(field);
    CCLayerColor* square = CCLayerColor::createWithColor(
        ccc4(kSquareColour[0], kSquareColour[1], kSquareColour[2], 255));
    square->setContentSize(CCSize(kSquareSide, kSquareSide));
    // Centres the square by its lower left corner: a 1024 x 768 size gives (384, 256).
    square->setPosition(CCPoint((size.width - kSquareSide) / 2, (size.height - kSquareSide) / 2));
    addChild(square);
    if (m_frameLimit > 0) scheduleUpdate();
    return true;
}

void ShellScene::update(float dt) {
    // With a limit of 3, two calls return here and the third quits.
    if (++m_frames < m_frameLimit) return;
    unscheduleUpdate();
    CCEventLoop::sharedEventLoop()->quit();
}
