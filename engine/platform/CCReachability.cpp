/*
 * Scans the interface addresses for a usable IPv4 or IPv6 one, sending nothing over the network.
 */
#include "engine/platform/CCReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

bool CCInternetReachable() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return true;
    bool reachable = false;
    for (const ifaddrs* entry = interfaces; entry && !reachable; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        const int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = entry->ifa_flags;
        // The loop stops once this is true, so a later interface that is down cannot reset it.
        reachable = (flags & IFF_UP) && (flags & IFF_RUNNING);
    }
    freeifaddrs(interfaces);
    return reachable;
}
