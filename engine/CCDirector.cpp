/*
 * Runs the frame: mainLoop calls drawScene, which measures the elapsed time, updates the scheduler
 * (and through it the actions), swaps in a waiting scene, draws and presents, after which the
 * autorelease pool is popped. runWithScene and replaceScene merely put a scene on the stack and
 * note it as next; setNextScene makes the change inside a frame. The stack's reference keeps the
 * next scene alive until then. The view supplies the win size on which projection, statistics
 * labels and coordinate conversion depend.
 */
#include "engine/CCDirector.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <GLES2/gl2.h>

#include "engine/CCAccelerometer.h"
#include "engine/CCActionManager.h"
#include "engine/CCApplication.h"
#include "engine/CCEGLViewProtocol.h"
#include "engine/CCKeypadDispatcher.h"
#include "engine/CCScene.h"
#include "engine/CCScheduler.h"
#include "engine/CCTouchDispatcher.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/render/CCBMFontConfiguration.h"
#include "engine/render/CCContentScale.h"
#include "engine/render/CCDrawCounter.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"
#include "engine/render/ccGLStateCache.h"
#include "engine/render/kmGL.h"
#include "engine/render/kmMat4.h"
#include "engine/render/kmVec3.h"

namespace {
CCDirector* s_sharedDirector = nullptr;

// While paused the display link runs at 4 frames per second.
constexpr double kPausedAnimationInterval = 1.0 / 4;
// Statistics refresh at most this often, in seconds.
constexpr float kStatsUpdateInterval = 0.1f;
// The statistics labels' font; its size grows with the screen: 24 points per 320 points of
// the win size's shorter side.
constexpr const char* kStatsFontName = "Arial";
constexpr float kStatsFontSizePer320Points = 24;
// Room for scenes pushed over one another before the stack first grows.
constexpr unsigned int kSceneStackCapacity = 10;

double monotonicSeconds() {
    using namespace std::chrono;
    // A steady clock never runs backwards and ignores changes to the system's time of day, so
    // frame times stay true.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// A reference to the counter itself, not a copy: zeroing it in showStats zeroes the shared count.
unsigned int& CCDirector::g_uNumberOfDraws = g_uNumberOfDrawCalls;

CCDirector* CCDirector::sharedDirector() {
    if (!s_sharedDirector) {
        // The pointer is set before init runs, so a call to sharedDirector from inside init gets
        // this object instead of making a second one.
        s_sharedDirector = new CCDisplayLinkDirector();
        s_sharedDirector->init();
    }
    return s_sharedDirector;
}

bool CCDirector::directorExists() {
    return s_sharedDirector != nullptr;
}

CCDirector::CCDirector() : m_timeSource(monotonicSeconds) {
    ccSetContentScaleFactor(m_fContentScaleFactor);
}

CCDirector::~CCDirector() {
    // Registered receivers are let go first, while the scenes that hold them still stand.
    if (m_pTouchDispatcher) m_pTouchDispatcher->removeAllDelegates();
    releaseStatsLabels();
    // Scenes are released before the scheduler, action manager and dispatchers, which therefore
    // still stand if a scene is destroyed here.
    if (m_pRunningScene) m_pRunningScene->release();
    if (m_pNotificationNode) m_pNotificationNode->release();
    if (m_pobScenesStack) m_pobScenesStack->release();
    if (m_pScheduler) m_pScheduler->release();
    if (m_pActionManager) m_pActionManager->release();
    if (m_pTouchDispatcher) m_pTouchDispatcher->release();
    if (m_pKeypadDispatcher) m_pKeypadDispatcher->release();
    delete m_pAccelerometer;
    delete m_pobOpenGLView;
    // Cleared last: a sharedDirector call during the teardown must not build a new director.
    if (s_sharedDirector == this) s_sharedDirector = nullptr;
}

long CCDirector::getClassTypeInfo() {
    static const long id = typeNameHash("CCDirector");
    return id;
}

bool CCDirector::init() {
    m_pobScenesStack = new CCArray(kSceneStackCapacity);
    m_lastUpdate = now();

    m_pScheduler = new CCScheduler();
    m_pActionManager = new CCActionManager();
    // This registration is what drives the actions; while the director is paused the scheduler is
    // not updated, so they stand still too.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
    m_pTouchDispatcher = new CCTouchDispatcher();
    m_pTouchDispatcher->init();
    m_pKeypadDispatcher = new CCKeypadDispatcher();
    m_pAccelerometer = new CCAccelerometer();

    // Gives objects autoreleased before the first frame a pool to go to; mainLoop pops at the end
    // of a frame.
    CCPoolManager::sharedPoolManager()->push();
    return true;
}

void CCDirector::setScheduler(CCScheduler* scheduler) {
    if (scheduler == m_pScheduler) return;
    if (scheduler) scheduler->retain();
    if (m_pScheduler) m_pScheduler->release();
    m_pScheduler = scheduler;
}

void CCDirector::setActionManager(CCActionManager* actionManager) {
    if (actionManager == m_pActionManager) return;
    if (actionManager) actionManager->retain();
    if (m_pActionManager) m_pActionManager->release();
    m_pActionManager = actionManager;
}

void CCDirector::setTouchDispatcher(CCTouchDispatcher* touchDispatcher) {
    if (touchDispatcher == m_pTouchDispatcher) return;
    if (touchDispatcher) touchDispatcher->retain();
    if (m_pTouchDispatcher) m_pTouchDispatcher->release();
    m_pTouchDispatcher = touchDispatcher;
}

void CCDirector::setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher) {
    // There is no early return for the same object here, so the order matters: releasing first
    // could destroy a dispatcher whose sole reference is the director's. setNotificationNode
    // relies on the same order.
    if (keypadDispatcher) keypadDispatcher->retain();
    if (m_pKeypadDispatcher) m_pKeypadDispatcher->release();
    m_pKeypadDispatcher = keypadDispatcher;
}

void CCDirector::setAccelerometer(CCAccelerometer* accelerometer) {
    // The accelerometer is owned by plain delete, not by reference count, so setting the same one
    // again must not reach the delete.
    if (accelerometer == m_pAccelerometer) return;
    delete m_pAccelerometer;
    m_pAccelerometer = accelerometer;
}

void CCDirector::setNotificationNode(CCNode* node) {
    if (node) node->retain();
    if (m_pNotificationNode) m_pNotificationNode->release();
    m_pNotificationNode = node;
}

void CCDirector::setTimeSource(TimeSource source) {
    m_timeSource = source ? std::move(source) : TimeSource(monotonicSeconds);
    // Two clocks need not share a starting point; without a fresh reading the next frame time
    // would be the gap between them.
    m_lastUpdate = now();
}

// Takes ownership of the view, which must not be null when it replaces another.
void CCDirector::setOpenGLView(CCEGLViewProtocol* view) {
    if (view == m_pobOpenGLView) return;
    delete m_pobOpenGLView;
    m_pobOpenGLView = view;
    // Read before the two calls below: the labels' font size and the projection both come from the
    // win size.
    m_obWinSizeInPoints = view->getDesignResolutionSize();
    createStatsLabels();
    setGLDefaultValues();
    view->setTouchDelegate(m_pTouchDispatcher);
    m_pTouchDispatcher->setDispatchEvents(true);
}

void CCDirector::setGLDefaultValues() {
    ccGLEnable(CC_GL_BLEND);
    // These factors suit colours already multiplied by their alpha: the source is added as it is,
    // over what its alpha leaves of the background.
    ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // With no depth test, what is drawn later covers what was drawn earlier.
    glDisable(GL_DEPTH_TEST);
    setProjection(m_eProjection);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

// Works without a view too: the viewport is then left alone and the matrices are still set. The 2D
// and 3D cases both end with the model-view matrix selected, which drawScene pushes and pops.
void CCDirector::setProjection(ccDirectorProjection projection) {
    const CCSize size = m_obWinSizeInPoints;
    if (m_pobOpenGLView) m_pobOpenGLView->setViewPortInPoints(0, 0, size.width, size.height);

    switch (projection) {
        case kCCDirectorProjection2D: {
            kmGLMatrixMode(KM_GL_PROJECTION);
            kmGLLoadIdentity();
            kmMat4 ortho;
            // One unit is one point, with the origin at the bottom left; z from -1024 to 1024 is
            // kept.
            kmMat4OrthographicProjection(&ortho, 0, size.width, 0, size.height, -1024, 1024);
            kmGLMultMatrix(&ortho);
            kmGLMatrixMode(KM_GL_MODELVIEW);
            kmGLLoadIdentity();
            break;
        }
        case kCCDirectorProjection3D: {
            // Puts the eye where the plane z = 0 just about fills the view. For a height of 768 it
            // stands 664 points away, and an angle of 60 degrees spans about 767 points at that
            // distance.
            const float zeye = size.height / 1.1566f;
            kmMat4 perspective, lookAt;
            kmGLMatrixMode(KM_GL_PROJECTION);
            kmGLLoadIdentity();
            kmMat4PerspectiveProjection(&perspective, 60, size.width / size.height, 0.1f, zeye * 2);
            kmGLMultMatrix(&perspective);
            kmGLMatrixMode(KM_GL_MODELVIEW);
            kmGLLoadIdentity();
            kmVec3 eye, center, up;
            kmVec3Fill(&eye, size.width / 2, size.height / 2, zeye);
            kmVec3Fill(&center, size.width / 2, size.height / 2, 0.0f);
            kmVec3Fill(&up, 0.0f, 1.0f, 0.0f);
            kmMat4LookAt(&lookAt, &eye, &center, &up);
            kmGLMultMatrix(&lookAt);
            break;
        }
        case kCCDirectorProjectionCustom:
            // The delegate runs while m_eProjection still holds the former mode.
            if (m_pProjectionDelegate) m_pProjectionDelegate->updateProjection();
            break;
    }
    m_eProjection = projection;
    ccSetProjectionMatrixDirty();
}

void CCDirector::runWithScene(CCScene* scene) {
    // The scene is not entered here but in the next drawScene, once the display link calls.
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject(scene);
    m_pNextScene = scene;
    startAnimation();
}

void CCDirector::replaceScene(CCScene* scene) {
    replaceScene(scene, true);
}

void CCDirector::replaceScene(CCScene* scene, bool sendCleanup) {
    m_bSendCleanupToScene = sendCleanup;
    // Needs a scene on the stack, so runWithScene comes first. The stack lets go of the old scene
    // here, but the running one lives on through the director's own reference until setNextScene.
    m_pobScenesStack->replaceObjectAtIndex(m_pobScenesStack->count() - 1, scene);
    m_pNextScene = scene;
}

void CCDirector::pause() {
    // A second pause would otherwise save the paused interval of 0.25 as the one to return to.
    if (m_bPaused) return;
    m_dOldAnimationInterval = m_dAnimationInterval;
    setAnimationInterval(kPausedAnimationInterval);
    m_bPaused = true;
}

void CCDirector::resume() {
    if (!m_bPaused) return;
    // An interval set during the pause is overwritten here by the one saved when it began.
    setAnimationInterval(m_dOldAnimationInterval);
    // Paused frames come up to a quarter of a second apart; that wait must not count as time of
    // the first resumed frame.
    m_lastUpdate = now();
    m_bPaused = false;
    m_fDeltaTime = 0;
}

void CCDirector::calculateDeltaTime() {
    const double current = now();
    if (m_bNextDeltaTimeZero) {
        m_fDeltaTime = 0;
        // The request for a zero frame time holds for one frame. The clock reading is still taken,
        // so the following frame measures from here.
        m_bNextDeltaTimeZero = false;
    } else {
        m_fDeltaTime = static_cast<float>(current - m_lastUpdate);
        // A time source set from outside may step back; time handed to the scheduler must not.
        if (m_fDeltaTime < 0) m_fDeltaTime = 0;
    }
    m_lastUpdate = current;
}

void CCDirector::setNextScene() {
    const bool runningIsTransition = m_pRunningScene && m_pRunningScene->isTransition();
    const bool newIsTransition = m_pNextScene->isTransition();

    if (m_pRunningScene) {
        // A transition still has the outgoing scene to show, so that scene is neither exited nor
        // cleaned up here. When the transition itself gives way to a plain scene, it is the
        // transition that exits.
        if (!newIsTransition) {
            m_pRunningScene->onExit();
            if (m_bSendCleanupToScene) m_pRunningScene->cleanup();
        }
        m_pRunningScene->release();
    }
    m_pRunningScene = m_pNextScene;
    m_pNextScene->retain();
    // Cleared before onEnter, so that a scene asking for a replacement while it enters has its
    // request kept for the next frame.
    m_pNextScene = nullptr;

    // After a transition the new scene gets neither call here, so the transition must have entered
    // it already.
    if (!runningIsTransition) {
        m_pRunningScene->onEnter();
        m_pRunningScene->onEnterTransitionDidFinish();
    }
}

void CCDirector::drawScene() {
    calculateDeltaTime();
    // Comes before the scene swap, so a replaceScene made by a scheduled callback shows in this
    // same frame.
    if (!m_bPaused) m_pScheduler->update(m_fDeltaTime);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (m_pNextScene) setNextScene();

    // Keeps what the scene does to the current matrix from reaching the next frame; the 3D
    // projection's camera lies in that matrix.
    kmGLPushMatrix();
    if (m_pRunningScene) m_pRunningScene->visit();
    if (m_pNotificationNode) m_pNotificationNode->visit();
    if (m_bDisplayStats) showStats();
    kmGLPopMatrix();

    ++m_uTotalFrames;
    if (m_pobOpenGLView) m_pobOpenGLView->swapBuffers();
    // Measured from the start of the frame to after the buffer swap, so the figure shown comes
    // from an earlier frame than the one showing it.
    if (m_bDisplayStats) m_fSecondsPerFrame = static_cast<float>(now() - m_lastUpdate);
}

void CCDirector::showStats() {
    ++m_uFrames;
    m_fAccumDt += m_fDeltaTime;
    // The rate is worked out even without labels; a single missing label keeps all three from
    // being drawn.
    const bool labels = m_pFPSLabel && m_pSPFLabel && m_pDrawsLabel;
    if (m_fAccumDt > kStatsUpdateInterval) {
        // Averages over the gathered frames: four frames of 0.03 s make 0.12 s, past the limit,
        // and give 33.3.
        m_fFrameRate = m_uFrames / m_fAccumDt;
        m_uFrames = 0;
        m_fAccumDt = 0;
        if (labels) {
            char text[16];
            std::snprintf(text, sizeof text, "%.3f", m_fSecondsPerFrame);
            m_pStatsLabelFactory->setLabelString(m_pSPFLabel, text);
            std::snprintf(text, sizeof text, "%.1f", m_fFrameRate);
            m_pStatsLabelFactory->setLabelString(m_pFPSLabel, text);
            // The count covers the present frame alone, since it is zeroed after each frame with
            // statistics, not after each refresh.
            std::snprintf(text, sizeof text, "%4lu", static_cast<unsigned long>(g_uNumberOfDraws));
            m_pStatsLabelFactory->setLabelString(m_pDrawsLabel, text);
        }
    }
    if (labels) {
        m_pDrawsLabel->visit();
        m_pFPSLabel->visit();
        m_pSPFLabel->visit();
    }
    // The labels' own draw calls are not counted.
    g_uNumberOfDraws = 0;
}

void CCDirector::setStatsLabelFactory(std::unique_ptr<CCStatsLabelFactory> factory) {
    // The old labels go first, while the factory that made them still exists; the assignment below
    // destroys it. A null factory leaves the statistics without labels.
    releaseStatsLabels();
    m_pStatsLabelFactory = std::move(factory);
    createStatsLabels();
}

void CCDirector::releaseStatsLabels() {
    for (CCNode** label : {&m_pFPSLabel, &m_pSPFLabel, &m_pDrawsLabel}) {
        if (*label) (*label)->release();
        *label = nullptr;
    }
}

void CCDirector::createStatsLabels() {
    // Also called when the view, the factory or the content scale changes, so earlier labels are
    // dropped before new ones replace the pointers.
    releaseStatsLabels();
    if (!m_pStatsLabelFactory || !m_pobOpenGLView) return;
    const float shorterSide = std::min(m_obWinSizeInPoints.width, m_obWinSizeInPoints.height);
    // A whole number of points: 57 for a win size of 1024 x 768.
    const auto fontSize =
        static_cast<float>(static_cast<int>(shorterSide / 320 * kStatsFontSizePer320Points));
    m_pFPSLabel = m_pStatsLabelFactory->createLabel("00.0", kStatsFontName, fontSize);
    m_pSPFLabel = m_pStatsLabelFactory->createLabel("0.000", kStatsFontName, fontSize);
    m_pDrawsLabel = m_pStatsLabelFactory->createLabel("000", kStatsFontName, fontSize);

    // Stacked up from the bottom-left corner of what is visible: FPS, then SPF, then draws.
    const CCPoint origin = getVisibleOrigin();
    // Counted in label heights up to a label's centre: with labels 20 points high the centres lie
    // 10, 30 and 50 above the origin.
    float row = 0.5f;
    for (CCNode* label : {m_pFPSLabel, m_pSPFLabel, m_pDrawsLabel}) {
        if (!label) continue;
        // This reference is the one releaseStatsLabels gives back.
        label->retain();
        const CCSize size = label->getContentSize();
        label->setPosition(CCPoint(origin.x + size.width / 2, origin.y + size.height * row));
        row += 1;
    }
}

void CCDirector::setContentScaleFactor(float factor) {
    if (factor == m_fContentScaleFactor) return;
    m_fContentScaleFactor = factor;
    // Published before the labels are rebuilt, so that they are made under the new factor.
    ccSetContentScaleFactor(factor);
    createStatsLabels();
}

void CCDirector::purgeCachedData() {
    // Frames let go of their textures first, so that the textures only they held go too. The
    // font cache is purged here rather than through the bitmap-font label, whose library sits
    // above the director's; a font configuration that a label holds stays with the label.
    CCSpriteFrameCache::sharedSpriteFrameCache()->removeUnusedSpriteFrames();
    CCBMFontConfiguration::purgeCache();
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
}

CCSize CCDirector::getWinSizeInPixels() const {
    return CCSize(m_obWinSizeInPoints.width * m_fContentScaleFactor,
                  m_obWinSizeInPoints.height * m_fContentScaleFactor);
}

CCSize CCDirector::getVisibleSize() const {
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleSize() : CCSize();
}

CCPoint CCDirector::getVisibleOrigin() const {
    return m_pobOpenGLView ? m_pobOpenGLView->getVisibleOrigin() : CCPoint();
}

CCPoint CCDirector::convertToGL(const CCPoint& point) const {
    // Flips y between a top-left and a bottom-left origin: at a height of 768, y = 100 becomes
    // 668. Applied twice, it gives the first point back.
    return CCPoint(point.x, m_obWinSizeInPoints.height - point.y);
}

void CCDisplayLinkDirector::setAnimationInterval(double interval) {
    m_dAnimationInterval = interval;
    // A stopped director just stores the interval; startAnimation passes it on later.
    if (!m_bInvalid) {
        stopAnimation();
        startAnimation();
    }
}

void CCDisplayLinkDirector::stopAnimation() {
    // The display link is not told: it may go on calling, and mainLoop returns at once.
    m_bInvalid = true;
}

void CCDisplayLinkDirector::startAnimation() {
    // The time spent stopped must not appear as one long frame.
    m_lastUpdate = now();
    m_bInvalid = false;
    if (CCApplication* application = CCApplication::sharedApplication())
        application->setAnimationInterval(m_dAnimationInterval);
}

void CCDisplayLinkDirector::mainLoop() {
    if (m_bInvalid) return;
    drawScene();
    // Popped after drawing, so that objects autoreleased during the frame last until it has been
    // presented.
    CCPoolManager::sharedPoolManager()->pop();
}
