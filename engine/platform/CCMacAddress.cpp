/*
 * Walks the system's interface list once, formats each fitting link-layer address into a map
 * sorted by interface name, and returns the map's first value. The map holds its own copies of
 * names and digits, so the list can be freed before the result is chosen.
 */
#include "engine/platform/CCMacAddress.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/core/CCCommon.h"

namespace {
// Bytes of an Ethernet hardware address.
constexpr int kAddressBytes = 6;
}  // namespace

std::string CCMacAddress() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) {
        CCLog("engine: getMacAddress: the network interfaces cannot be listed");
        return "";
    }
    std::map<std::string, std::string> addresses;  // by interface name, so ordered
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // An interface has one entry per address family, and ifa_addr may be null. Only an
        // AF_PACKET entry may be read as a sockaddr_ll.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        if (entry->ifa_flags & IFF_LOOPBACK) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen != kAddressBytes) continue;
        const unsigned char* bytes = link->sll_addr;
        if (std::all_of(bytes, bytes + kAddressBytes, [](unsigned char b) { return b == 0; }))
            continue;
        // Two digits per byte and the closing null: 13 characters for six bytes.
        char text[2 * kAddressBytes + 1];
        std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", bytes[0], bytes[1], bytes[2],
                      bytes[3], bytes[4], bytes[5]);
        addresses.emplace(entry->ifa_name, text);
    }
    freeifaddrs(interfaces);
    if (addresses.empty()) {
        CCLog("engine: getMacAddress: no network interface has a hardware address");
        return "";
    }
    return addresses.begin()->second;
}
