#pragma once
#include <functional>
#include <memory>

#include "engine/CCStatsLabelFactory.h"
#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"
#include "engine/core/TypeInfo.h"

class CCAccelerometer;
class CCActionManager;
class CCArray;
class CCEGLViewProtocol;
class CCKeypadDispatcher;
class CCNode;
class CCScene;
class CCScheduler;
class CCTouchDispatcher;

// The projection the director sets up.
enum ccDirectorProjection {
    kCCDirectorProjection2D = 0,
    kCCDirectorProjection3D = 1,
    kCCDirectorProjectionCustom = 2,
};

// Updates the projection of the custom kind.
class CCDirectorDelegate {
public:
    virtual void updateProjection() = 0;
    virtual ~CCDirectorDelegate() = default;
};

// The engine's one central object: it owns the scheduler, the action manager, the input
// dispatchers and the GL view, holds the running scene and runs the frame: delta time,
// scheduler tick, scene switch, drawing, presentation, then the autorelease drain.
class CCDirector : public CCObject, public TypeInfo {
public:
    // Seconds on a monotonic clock; tests replace it to step frames with a fixed delta time.
    using TimeSource = std::function<double()>;

    // The singleton, made (as the display-link director) on first use.
    static CCDirector* sharedDirector();
    static bool directorExists();

    CCDirector();
    ~CCDirector() override;
    virtual bool init();
    long getClassTypeInfo() override;

    virtual void setAnimationInterval(double interval) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    virtual void mainLoop() = 0;

    virtual CCScheduler* getScheduler() const { return m_pScheduler; }
    virtual void setScheduler(CCScheduler* scheduler);
    virtual CCActionManager* getActionManager() const { return m_pActionManager; }
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCTouchDispatcher* getTouchDispatcher() const { return m_pTouchDispatcher; }
    virtual void setTouchDispatcher(CCTouchDispatcher* touchDispatcher);
    virtual CCKeypadDispatcher* getKeypadDispatcher() const { return m_pKeypadDispatcher; }
    virtual void setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher);
    virtual CCAccelerometer* getAccelerometer() const { return m_pAccelerometer; }
    virtual void setAccelerometer(CCAccelerometer* accelerometer);

    CCEGLViewProtocol* getOpenGLView() const { return m_pobOpenGLView; }
    // Takes ownership of the view; the previous one is destroyed.
    void setOpenGLView(CCEGLViewProtocol* view);
    void setGLDefaultValues();
    void setProjection(ccDirectorProjection projection);
    ccDirectorProjection getProjection() const { return m_eProjection; }
    void setDelegate(CCDirectorDelegate* delegate) { m_pProjectionDelegate = delegate; }

    void runWithScene(CCScene* scene);
    // Switches at the frame's next scene-switch point; the outgoing scene gets cleanup().
    void replaceScene(CCScene* scene);
    void replaceScene(CCScene* scene, bool sendCleanup);
    CCScene* getRunningScene() const { return m_pRunningScene; }

    // Keeps drawing at 4 frames per second but stops the scheduler.
    void pause();
    void resume();
    bool isPaused() const { return m_bPaused; }

    void drawScene();
    // Drops the cached sprite frames, then the cached textures, that nothing else holds; on
    // memory warnings and scene changes.
    void purgeCachedData();

    // A new factor is also told to the render layer, whose textures report their sizes in
    // points, and the statistics labels are made again at it.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return m_fContentScaleFactor; }
    const CCSize& getWinSize() const { return m_obWinSizeInPoints; }
    void setWinSize(const CCSize& size) { m_obWinSizeInPoints = size; }
    CCSize getWinSizeInPixels() const;
    CCSize getVisibleSize() const;
    CCPoint getVisibleOrigin() const;
    CCPoint convertToGL(const CCPoint& point) const;

    float getDeltaTime() const { return m_fDeltaTime; }
    double getAnimationInterval() const { return m_dAnimationInterval; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }
    bool isDisplayStats() const { return m_bDisplayStats; }
    void setDisplayStats(bool display) { m_bDisplayStats = display; }
    float getSecondsPerFrame() const { return m_fSecondsPerFrame; }
    float getFrameRate() const { return m_fFrameRate; }
    // Takes ownership of the factory of the statistics labels and makes them with it.
    void setStatsLabelFactory(std::unique_ptr<CCStatsLabelFactory> factory);
    // Makes the frame-rate, seconds-per-frame and draw-call labels afresh for the current
    // design and content scale, stacked up from the visible origin; none without a factory
    // or a view.
    void createStatsLabels();
    CCNode* getNotificationNode() const { return m_pNotificationNode; }
    void setNotificationNode(CCNode* node);
    void setNextDeltaTimeZero(bool zero) { m_bNextDeltaTimeZero = zero; }

    void setTimeSource(TimeSource source);

    // Drawing calls made since the statistics last showed them; the renderers count here. It
    // names the GL layer's counter, so that drawing below the director counts as well.
    static unsigned int& g_uNumberOfDraws;

protected:
    void calculateDeltaTime();
    void setNextScene();
    void showStats();
    void releaseStatsLabels();
    double now() const { return m_timeSource(); }

    CCScheduler* m_pScheduler = nullptr;
    CCActionManager* m_pActionManager = nullptr;
    CCTouchDispatcher* m_pTouchDispatcher = nullptr;
    CCKeypadDispatcher* m_pKeypadDispatcher = nullptr;
    CCAccelerometer* m_pAccelerometer = nullptr;
    CCEGLViewProtocol* m_pobOpenGLView = nullptr;
    double m_dAnimationInterval = 1.0 / 60;
    double m_dOldAnimationInterval = 1.0 / 60;
    bool m_bDisplayStats = false;
    float m_fAccumDt = 0;
    float m_fFrameRate = 0;
    std::unique_ptr<CCStatsLabelFactory> m_pStatsLabelFactory;
    CCNode* m_pFPSLabel = nullptr;  // the three statistics labels, retained
    CCNode* m_pSPFLabel = nullptr;
    CCNode* m_pDrawsLabel = nullptr;
    bool m_bPaused = false;
    unsigned int m_uTotalFrames = 0;
    unsigned int m_uFrames = 0;
    float m_fSecondsPerFrame = 0;
    CCScene* m_pRunningScene = nullptr;
    CCScene* m_pNextScene = nullptr;  // not retained
    bool m_bSendCleanupToScene = false;
    CCArray* m_pobScenesStack = nullptr;
    double m_lastUpdate = 0;
    float m_fDeltaTime = 0;
    bool m_bNextDeltaTimeZero = false;
    ccDirectorProjection m_eProjection = kCCDirectorProjection3D;
    CCSize m_obWinSizeInPoints;
    float m_fContentScaleFactor = 1.0f;
    CCNode* m_pNotificationNode = nullptr;
    CCDirectorDelegate* m_pProjectionDelegate = nullptr;
    TimeSource m_timeSource;
};

// The director driven by the display link once per screen refresh.
class CCDisplayLinkDirector : public CCDirector {
public:
    void setAnimationInterval(double interval) override;
    void stopAnimation() override;
    void startAnimation() override;
    void mainLoop() override;
    bool isInvalid() const { return m_bInvalid; }

private:
    bool m_bInvalid = false;  // true while the animation is stopped
};
