#pragma once

// One acceleration sample: x, y, z in units of gravity, and the time it was taken in seconds.
struct CCAcceleration {
    double x;
    double y;
    double z;
    double timestamp;
};

// The receiver of acceleration samples; layers implement it.
class CCAccelerometerDelegate {
public:
    virtual void didAccelerate(CCAcceleration* acceleration) = 0;
    virtual ~CCAccelerometerDelegate() = default;
};

// Hands the device's acceleration to the one registered receiver; the last delegate set wins,
// null stops the samples. The delegate is not owned.
class CCAccelerometer {
public:
    virtual ~CCAccelerometer() = default;
    void setDelegate(CCAccelerometerDelegate* delegate) { m_pDelegate = delegate; }
    CCAccelerometerDelegate* getDelegate() const { return m_pDelegate; }

private:
    CCAccelerometerDelegate* m_pDelegate = nullptr;
};
