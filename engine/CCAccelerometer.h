#pragma once

// Hands the device's acceleration to the one registered receiver.
class CCAccelerometer {
public:
    virtual ~CCAccelerometer() = default;
};
