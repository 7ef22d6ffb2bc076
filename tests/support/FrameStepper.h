#pragma once
#include <chrono>
#include <thread>

class CCDirector;

// Drives the director's frame loop with a fixed delta time: installs a fake clock in the
// director and advances it by one delta before each frame. The real clock comes back when the
// stepper goes.
class FrameStepper {
public:
    explicit FrameStepper(float dt = 1.0f / 60);
    ~FrameStepper();
    FrameStepper(const FrameStepper&) = delete;
    FrameStepper& operator=(const FrameStepper&) = delete;

    // Runs the given number of frames of the stepper's delta time.
    void step(int frames = 1);
    // Runs one frame of the given delta time.
    void stepBy(float dt);
    double now() const { return m_now; }
    // Runs frames until the condition holds after one, for at most timeoutMs of wall time,
    // letting other threads (network, HTTP) run between them; answers whether it held. The
    // bound only stops a test that would hang: on a loaded two-core machine a sanitized game
    // can take several seconds to load a scene.
    template <class Condition>
    bool stepUntil(Condition condition, int timeoutMs = 30000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            step();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

private:
    CCDirector* m_director;
    float m_dt;
    double m_now = 1000.0;
};
