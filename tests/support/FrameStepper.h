#pragma once
#include <chrono>
#include <functional>
#include <thread>

class CCDirector;
class CCObject;

// Drives the director's frame loop with a fixed delta time: installs a fake clock in the
// director and advances it by one delta before each frame. The real clock comes back when the
// stepper goes.
class FrameStepper {
public:
    // How long a frame waits, at most, for the threads it is told to settle (a bound of a hang,
    // not a speed).
    static constexpr int kSettleTimeoutMs = 30000;

    explicit FrameStepper(float dt = 1.0f / 60);
    ~FrameStepper();
    FrameStepper(const FrameStepper&) = delete;
    FrameStepper& operator=(const FrameStepper&) = delete;

    // Each frame, at its place among the scheduler's updates, waits (in wall time) until the
    // condition holds: the threads the game talks to (a loopback server, the HTTP worker) have
    // answered all that it sent. Scheduled now at priority 0, the wait runs right before the
    // priority-0 updates scheduled after it. Placed before the update that takes the answers
    // in, it makes an answer reach the game at the same frame on every run, however late those
    // threads run on a loaded machine: the frames' fixed clock never races theirs. A condition
    // that does not hold within kSettleTimeoutMs fails the test and is dropped.
    void settleEachFrame(std::function<bool()> settled);

    // From now on, a step of several frames draws only its last, and a wait (stepUntil) only
    // the scene as its last frame left it: the frames before run as any frame does, the scene
    // visited, but draw no pixel. For a caller whose frames only let time pass before a picture
    // or a reading (a frame drawn at 1024 x 768 by the software renderer costs tens of times
    // its update).
    void drawOnlyLastFrames() { m_drawOnlyLast = true; }
    // From now on no frame draws a pixel: every frame runs and visits the scene as the hidden
    // frames above do. For a caller that reads the node tree only, and draws what it measures
    // itself.
    void drawNoFrames() { m_drawNone = m_drawOnlyLast = true; }

    // Runs the given number of frames of the stepper's delta time.
    void step(int frames = 1);
    // Runs one frame of the given delta time (a frame of a slow machine, say), drawn unless no
    // frame draws.
    void stepBy(float dt);
    double now() const { return m_now; }
    // Runs frames until the condition holds after one, for at most timeoutMs of wall time,
    // letting other threads (network, HTTP) run between them unless each frame settles them;
    // answers whether it held. The
    // bound only stops a test that would hang: on a loaded two-core machine a sanitized game
    // can take several seconds to load a scene.
    template <class Condition>
    bool stepUntil(Condition condition, int timeoutMs = 30000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            stepWaiting();
            if (condition()) {
                drawWaited();
                return true;
            }
            // Each frame of a settling stepper has waited for the threads it talks to; other
            // steppers give them a moment between frames.
            if (!m_settler) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        drawWaited();
        return false;
    }

private:
    void stepHidden(float dt);
    void runFrame(float dt);
    // A frame of a wait, hidden when only last frames are drawn.
    void stepWaiting();
    // The end of a wait whose frames were hidden: the running scene drawn as it stands, with
    // no time passing and no update run.
    void drawWaited();

    CCDirector* m_director;
    float m_dt;
    double m_now = 1000.0;
    CCObject* m_settler = nullptr;  // owned; scheduled on the director while it lives
    bool m_drawOnlyLast = false;
    bool m_drawNone = false;
};
