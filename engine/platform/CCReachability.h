#pragma once

// Whether this machine has a way to the internet: a network interface other than the loopback
// that is up and running with an IPv4 or IPv6 address. False when the interfaces cannot be
// listed.
bool CCInternetReachable();
