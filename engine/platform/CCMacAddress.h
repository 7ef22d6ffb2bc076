#pragma once
#include <string>

// The hardware address of this machine, as twelve upper-case hexadecimal digits without
// separators: that of the first network interface, by name, that is not the loopback and has a
// six-byte address other than all zeros, so the answer stays the same from run to run. Empty
// (with a diagnostic) when the interfaces cannot be listed or none has such an address.
std::string CCMacAddress();
