/*
 * Launch connects the window's view to the director, sets the design area and projection, then
 * hands over the shell scene; the background and foreground handlers stop and restart the
 * director's animation.
 */
#include "app/ShellApplication.h"

#include "app/ShellScene.h"
#include "engine/CCDirector.h"
#include "engine/platform/CCEGLView.h"

namespace {
constexpr char kWindowTitle[] = "Village Strategy";
}  // namespace

bool ShellApplication::applicationDidFinishLaunching() {
    CCDirector* director = CCDirector::sharedDirector();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setViewName(kWindowTitle);
    director->setOpenGLView(view);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, kResolutionNoBorder);
    director->setProjection(kCCDirectorProjection2D);
    director->setAnimationInterval(kAnimationInterval);
    ShellScene* scene = ShellScene::create(m_frameLimit);
    // When the scene's init fails, create gives null, and launch reports failure without running
    // any scene.
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void ShellApplication::applicationDidEnterBackground() {
    CCDirector::sharedDirector()->stopAnimation();
}

void ShellApplication::applicationWillEnterForeground() {
    CCDirector::sharedDirector()->startAnimation();
}
