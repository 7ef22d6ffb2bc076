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

// The interface orientation a sample is turned to, as the platform numbers it.
enum CCInterfaceOrientation {
    kCCInterfaceOrientationPortrait = 1,
    kCCInterfaceOrientationPortraitUpsideDown = 2,
    kCCInterfaceOrientationLandscapeRight = 3,
    kCCInterfaceOrientationLandscapeLeft = 4,
};

// Routes the device's acceleration to the one receiver that asked for it (not owned; the last
// one set wins, null stops the samples). It owns the one record it hands out, reused for every
// sample. One per process, made on first use. This platform has no accelerometer, so no sample
// ever arrives by itself; a sensor source would hand its samples to accelerometerDidAccelerate.
class AccelerometerDispatcher {
public:
    static AccelerometerDispatcher* sharedAccelerometerDispather();

    AccelerometerDispatcher(const AccelerometerDispatcher&) = delete;
    AccelerometerDispatcher& operator=(const AccelerometerDispatcher&) = delete;

    void addDelegate(CCAccelerometerDelegate* delegate) { m_delegate = delegate; }
    CCAccelerometerDelegate* getDelegate() const { return m_delegate; }

    // One sample in the device's axes: copied into the record, turned to the interface
    // orientation and handed to the receiver; ignored when there is none.
    void accelerometerDidAccelerate(const CCAcceleration& sample,
                                    CCInterfaceOrientation orientation);

private:
    AccelerometerDispatcher() = default;

    CCAccelerometerDelegate* m_delegate = nullptr;  // not owned
    CCAcceleration m_acceleration = {};
};

// The director's accelerometer: hands a receiver to the dispatcher. It has no state of its own;
// when it goes (with the director) the dispatcher forgets its receiver.
class CCAccelerometer {
public:
    virtual ~CCAccelerometer();
    void setDelegate(CCAccelerometerDelegate* delegate);
    CCAccelerometerDelegate* getDelegate() const;
};
