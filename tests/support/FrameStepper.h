#pragma once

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

private:
    CCDirector* m_director;
    float m_dt;
    double m_now = 1000.0;
};
