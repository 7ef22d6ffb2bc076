#pragma once

class EAGLView;

// The orientations of the screen, with the values the mobile system gives them.
enum UIInterfaceOrientation {
    UIInterfaceOrientationPortrait = 1,
    UIInterfaceOrientationPortraitUpsideDown = 2,
    UIInterfaceOrientationLandscapeRight = 3,
    UIInterfaceOrientationLandscapeLeft = 4,
};

// Sets of orientations: one bit per orientation value.
constexpr unsigned UIInterfaceOrientationMaskOf(UIInterfaceOrientation orientation) {
    return 1u << orientation;
}
constexpr unsigned UIInterfaceOrientationMaskLandscape =
    UIInterfaceOrientationMaskOf(UIInterfaceOrientationLandscapeLeft) |
    UIInterfaceOrientationMaskOf(UIInterfaceOrientationLandscapeRight);

// Hosts the GL view in the window and answers the window's questions: the game is landscape
// only (a device or window turned to portrait keeps showing the landscape design, nothing
// rotates) and shows no status bar. The view is not owned.
class RootViewController {
public:
    void setView(EAGLView* view) { m_view = view; }
    EAGLView* view() const { return m_view; }
    void setWantsFullScreenLayout(bool full) { m_wantsFullScreenLayout = full; }
    bool wantsFullScreenLayout() const { return m_wantsFullScreenLayout; }

    bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation orientation) const {
        return orientation == UIInterfaceOrientationLandscapeLeft ||
               orientation == UIInterfaceOrientationLandscapeRight;
    }
    unsigned supportedInterfaceOrientations() const { return UIInterfaceOrientationMaskLandscape; }
    bool shouldAutorotate() const { return true; }
    bool prefersStatusBarHidden() const { return true; }

private:
    EAGLView* m_view = nullptr;
    bool m_wantsFullScreenLayout = false;
};
