/*
 * Turns acceleration samples to the interface orientation and passes them to the single registered
 * receiver. CCAccelerometer is only a front for the shared dispatcher, so setting or clearing a
 * receiver through one instance shows on them all.
 */
#include "engine/CCAccelerometer.h"

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispather() {
    static AccelerometerDispatcher dispatcher;
    return &dispatcher;
}

void AccelerometerDispatcher::accelerometerDidAccelerate(const CCAcceleration& sample,
                                                         CCInterfaceOrientation orientation) {
    if (!m_delegate) return;
    m_acceleration = sample;
    // Both axes are read from the sample, not the record, because x is already overwritten when y
    // is set. For landscape right, (0.2, 0.9) becomes (-0.9, 0.2); portrait passes unchanged.
    switch (orientation) {
        case kCCInterfaceOrientationPortraitUpsideDown:
            m_acceleration.x = -sample.y;
            m_acceleration.y = -sample.x;
            break;
        case kCCInterfaceOrientationLandscapeRight:
            m_acceleration.x = -sample.y;
            m_acceleration.y = sample.x;
            break;
        case kCCInterfaceOrientationLandscapeLeft:
            m_acceleration.x = sample.y;
            m_acceleration.y = -sample.x;
            break;
        default: break;
    }
    m_delegate->didAccelerate(&m_acceleration);
}

CCAccelerometer::~CCAccelerometer() {
    setDelegate(nullptr);
}

void CCAccelerometer::setDelegate(CCAccelerometerDelegate* delegate) {
    AccelerometerDispatcher::sharedAccelerometerDispather()->addDelegate(delegate);
}

CCAccelerometerDelegate* CCAccelerometer::getDelegate() const {
    return AccelerometerDispatcher::sharedAccelerometerDispather()->getDelegate();
}
