#pragma once
#include <cstdint>
#include <map>
#include <string>

// One login server of the downloaded list.
struct ServerListEntry {
    int32_t id = 0;
    std::string name;
    std::string ip;  // dotted IPv4 text
    int32_t port = 0;
    int32_t state = 0;  // 1 marks a server that may become the default
    int32_t zone = 1;   // sent in the login proof
};

// The servers by id, iterated in ascending id; the first entry read for an id stays.
typedef std::map<int32_t, ServerListEntry> ServerTable;
