/*
 * Replaces the running scene, either directly or through a transition that m_state guides. enter
 * builds the transition, whose init exits the old scene; onEnter starts the shrinking hole, and
 * onCloudClosed lets update test the ready condition. openOnIncoming then builds the new scene,
 * the end of the "open" animation starts the growing hole, and onSceneOpen schedules handOver. The
 * old and new scenes are not children: draw visits them beneath the clipped clouds, and this class
 * makes their enter, exit and cleanup calls itself.
 */
#include "game/ui/CloudScene.h"

#include <algorithm>
#include <cstring>

#include "engine/CCActionInstant.h"
#include "engine/CCActionInterval.h"
#include "engine/CCCamera.h"
#include "engine/CCDirector.h"
#include "engine/CCLayer.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCClippingNode.h"
#include "game/data/ClientConfig.h"
#include "game/data/PlayerState.h"
#include "game/ui/CircleNode.h"
#include "game/ui/CloudMaskLayer.h"
#include "game/ui/CoverButton.h"
#include "game/ui/UIFactory.h"
#include "game/ui/VillageScene.h"
#include "game/ui/readCCBIFitted.h"

namespace {

constexpr const char* kCloudLayout = "layout/common/yt.ccbi";
constexpr const char* kMaskLayout = "layout/common/yt_mask.ccbi";
// The circle's scale when closed: a dot, not nothing, so that its transform stays invertible.
constexpr float kClosedCircleScale = 0.01f;
// The pause between the circle closing and the clouds counting as closed.
constexpr float kClosedPause = 0.1f;

CCScene* makeVillage() {
    return VillageScene::make();
}

}  // namespace

void CloudScene::enter(const SceneMaker& maker, int flags, const ReadyCondition& ready) {
    if (!maker) CC_TRAP("scene change without a scene maker");
    CCScene* scene = nullptr;
    // The flags combine: 2 | 8 = 10 goes through the clouds without a return button, while 1 alone
    // switches at once and cleans up the old scene. If no transition can be made, the direct path
    // below is taken.
    if (flags & kThroughCloud) {
        if (CloudScene* cloud = create(maker, ready)) {
            cloud->setShowReturnButton((flags & kNoReturnButton) == 0);
            scene = cloud;
        }
    }
    // Without the clouds a maker that gives nothing leads to the village, as it does through
    // them; the director cannot run no scene.
    if (!scene) scene = maker();
    if (!scene) scene = makeVillage();
    if (!scene) CC_TRAP("no scene to enter");
    CCDirector* director = CCDirector::sharedDirector();
    director->replaceScene(scene, (flags & kCleanupOld) != 0);
    director->purgeCachedData();
}

CloudScene* CloudScene::create(const SceneMaker& maker, const ReadyCondition& ready) {
    if (!maker) CC_TRAP("cloud transition without a scene maker");
    return UIFactory::createInitialised<CloudScene>(maker, ready);
}

CloudScene::CloudScene(SceneMaker maker, ReadyCondition ready)
    : m_maker(std::move(maker)), m_ready(std::move(ready)) {}

CloudScene::~CloudScene() {
    if (m_outgoing) m_outgoing->release();
    if (m_incoming) m_incoming->release();
    if (m_cloudAnimation) m_cloudAnimation->release();
}

bool CloudScene::init() {
    if (!CCScene::init()) return false;
    m_outgoing = CCDirector::sharedDirector()->getRunningScene();
    if (!m_outgoing) m_outgoing = CCScene::create();
    m_outgoing->retain();
    // The director leaves these calls to a transition. The scene stays retained and is still drawn
    // by draw, but its actions and schedules have ended.
    m_outgoing->onExit();
    m_outgoing->cleanup();
    return true;
}

void CloudScene::onEnter() {
    CCScene::onEnter();
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("CoverButton", CoverButtonLoader::loader());
    library->registerCCNodeLoader("CloudMaskLayer", CloudMaskLayerLoader::loader());

    CCDirector* director = CCDirector::sharedDirector();
    const CCSize visible = director->getVisibleSize();
    const CCPoint origin = director->getVisibleOrigin();
    m_circle = CircleNode::create();
    m_circle->setPosition(CCPoint(origin.x + visible.width / 2, origin.y + visible.height / 2));
    m_clip = CCClippingNode::create(m_circle);
    // Inverted, the node draws its children only outside the circle, so the circle is the hole
    // through which draw's scene is seen.
    m_clip->setInverted(true);
    m_clip->setContentSize(visible);
    addChild(m_clip);

    // Opaque black under the clouds hides the scene wherever the cloud art leaves gaps, and does
    // so alone when the cloud layout cannot be read.
    m_clip->addChild(CCLayerColor::createWithColor(ccc4(0, 0, 0, 255)));
    auto* cloudReader = new CCBReader(library);
    cloudReader->autorelease();
    CCBAnimationManager* animation = nullptr;
    CCNode* cloud = cloudReader->readNodeGraphFromFile(kCloudLayout, this, &animation);
    if (cloud && animation) {
        m_cloudAnimation = animation;
        m_cloudAnimation->retain();
        m_cloudAnimation->setDelegate(this);
        m_clip->addChild(cloud);
    } else {
        CCLog("CloudScene: %s cannot be read; the hole closes and opens without clouds",
              kCloudLayout);
    }

    auto* maskReader = new CCBReader(library);
    maskReader->autorelease();
    CCNode* mask = readCCBIFitted(maskReader, kMaskLayout, this, 1, 0, 0);
    m_mask = dynamic_cast<CloudMaskLayer*>(mask);
    if (m_mask) {
        m_clip->addChild(m_mask);
        setReturnButtonVisible(false);
        m_mask->onReturn = [this] { returnToVillage(); };
    } else {
        CCLog("CloudScene: %s holds no cloud mask; nothing covers the clouds", kMaskLayout);
    }

    // Closing: the hole shrinks from the whole screen to a dot while the clouds close.
    m_animationTime = clientConfig().getFloat("cloud_scene_anim_time", nullptr, 1.0f);
    const CCSize& circle = m_circle->getContentSize();
    // The larger ratio becomes the radius: at 960 x 640 and a 1 x 1 circle node the scale is 960,
    // well beyond the 577 points from centre to corner.
    m_circleScale = std::max(visible.width / circle.width, visible.height / circle.height);
    m_circle->setScale(m_circleScale);
    // With the default time the hole closes in 1 second and the state changes at 1.1. This action,
    // not the end of the cloud animation, decides when the clouds count as closed.
    m_circle->runAction(CCSequence::create(
        CCScaleTo::create(m_animationTime, kClosedCircleScale), CCDelayTime::create(kClosedPause),
        CCCallFunc::create(this, callfunc_selector(CloudScene::onCloudClosed))));
    if (m_cloudAnimation) m_cloudAnimation->runAnimations("close");
    scheduleUpdate();
}

void CloudScene::onCloudClosed() {
    m_state = kClosed;
    const float delay = clientConfig().getFloat("cloud_show_btn_delay", nullptr, 3.0f);
    CCAction* later = CCSequence::create(
        CCDelayTime::create(delay),
        CCCallFunc::create(this, callfunc_selector(CloudScene::showReturnButton)));
    // The tag lets openOnIncoming cancel the showing of the button while it is still pending.
    later->setTag(kReturnButtonActionTag);
    runAction(later);
}

void CloudScene::showReturnButton() {
    if (m_showReturnButton) setReturnButtonVisible(true);
}

void CloudScene::setReturnButtonVisible(bool visible) {
    if (m_mask && m_mask->returnButton()) m_mask->returnButton()->setVisible(visible);
}

void CloudScene::update(float dt) {
    // The loss is remembered, so a connection that comes back does not make the transition wait
    // again.
    if (!m_connectionLost && !PlayerState::connected()) m_connectionLost = true;
    // The condition is asked on each update until it holds; a lost connection or an empty
    // condition goes ahead without a call. openOnIncoming leaves kClosed, so it runs once.
    if (m_state == kClosed && (m_connectionLost || !m_ready || m_ready())) openOnIncoming();
}

void CloudScene::openOnIncoming() {
    // Given up before the maker runs, so that the transition does not hold the old scene in memory
    // while the new one is built; draw and the destructor skip the null.
    m_outgoing->release();
    m_outgoing = nullptr;
    CCDirector::sharedDirector()->purgeCachedData();
    stopActionByTag(kReturnButtonActionTag);
    setReturnButtonVisible(false);

    CCScene* scene = m_maker();
    if (!scene) scene = makeVillage();
    if (!scene) CC_TRAP("no scene to enter after the clouds");
    m_incoming = scene;
    m_incoming->retain();
    m_incoming->onEnter();
    m_state = kOpening;
    // Without clouds the hole opens at once.
    if (m_cloudAnimation)
        m_cloudAnimation->runAnimations("open");
    else
        completedAnimationSequenceNamed("open");
}

void CloudScene::completedAnimationSequenceNamed(const char* name) {
    // Any other name, such as "close", is ignored: closing is timed by the circle's own action.
    if (std::strcmp(name, "open") != 0) return;
    // The hole grows from the dot to the whole screen, over the incoming scene.
    m_circle->setScale(kClosedCircleScale);
    m_circle->runAction(
        CCSequence::create(CCScaleTo::create(m_animationTime, m_circleScale),
                           CCCallFunc::create(this, callfunc_selector(CloudScene::onSceneOpen))));
}

void CloudScene::onSceneOpen() {
    m_incoming->setVisible(true);
    m_incoming->setPosition(CCPoint(0, 0));
    m_incoming->setScale(1.0f);
    m_incoming->setRotation(0);
    m_incoming->getCamera()->restore();
    scheduleOnce(schedule_selector(CloudScene::handOver), 0);
}

void CloudScene::handOver(float) {
    // Set before the replacement, because onExit reads it to leave the incoming scene entered.
    m_handedOver = true;
    CCDirector::sharedDirector()->replaceScene(m_incoming, true);
}

void CloudScene::returnToVillage() {
    // Once the incoming scene exists the choice is made. Before that, swapping the maker and
    // dropping the condition is enough: the next update in kClosed opens on the village.
    if (m_incoming) return;
    m_maker = makeVillage;
    m_ready = nullptr;
}

void CloudScene::draw() {
    if (m_outgoing) m_outgoing->visit();
    if (m_incoming) m_incoming->visit();
}

void CloudScene::cleanup() {
    // The circle is the clipping node's stencil, not a child: its actions end here.
    if (m_circle) m_circle->cleanup();
    CCScene::cleanup();
}

void CloudScene::onExit() {
    unscheduleUpdate();
    if (m_incoming) {
        m_incoming->onEnterTransitionDidFinish();
        // A transition cut short by another scene change ends the incoming scene itself. After a
        // handover the scene stays entered and the destructor drops the reference.
        if (!m_handedOver) {
            m_incoming->onExit();
            m_incoming->cleanup();
            m_incoming->release();
            m_incoming = nullptr;
        }
    }
    if (m_cloudAnimation) {
        m_cloudAnimation->setDelegate(nullptr);
        m_cloudAnimation->release();
        m_cloudAnimation = nullptr;
    }
    CCScene::onExit();
}
