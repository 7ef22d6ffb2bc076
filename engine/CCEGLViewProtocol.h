#pragma once
#include "engine/CCGeometry.h"

class EGLTouchDelegate;

// The engine's picture of the screen: maps the design resolution onto the drawable surface.
class CCEGLViewProtocol {
public:
    CCEGLViewProtocol() = default;
    CCEGLViewProtocol(const CCEGLViewProtocol&) = delete;
    CCEGLViewProtocol& operator=(const CCEGLViewProtocol&) = delete;
    virtual ~CCEGLViewProtocol() = default;

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool open) = 0;

    virtual const CCSize& getFrameSize() const { return m_obScreenSize; }
    virtual void setFrameSize(float width, float height);
    virtual CCSize getVisibleSize() const { return m_obDesignResolutionSize; }
    virtual CCPoint getVisibleOrigin() const { return CCPointZero; }
    virtual const CCSize& getDesignResolutionSize() const { return m_obDesignResolutionSize; }
    virtual void setTouchDelegate(EGLTouchDelegate* delegate) { m_pDelegate = delegate; }
    virtual void setViewPortInPoints(float x, float y, float w, float h);

    EGLTouchDelegate* getTouchDelegate() const { return m_pDelegate; }

protected:
    EGLTouchDelegate* m_pDelegate = nullptr;  // not owned
    CCSize m_obScreenSize;
    CCSize m_obDesignResolutionSize;
};
