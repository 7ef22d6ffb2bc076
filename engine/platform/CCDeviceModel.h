#pragma once
#include <string>

// The model identifier of this machine, as the mobile system's "hw.machine" names a device:
// here the machine's hardware name (uname), "x86_64" and the like. Empty when it cannot be
// read.
std::string CCDeviceModel();
