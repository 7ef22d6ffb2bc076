#pragma once
#include <string>

// The host, and optionally ":port", of the update server that keeps the server lists: the client
// configuration string "update_server" overrides it.
constexpr char kDefaultUpdateServer[] = "127.0.0.1";

// The address of the server list for the current channel and client version:
// "http://<update server>/vuzodi/login_list_<channel infix><version>.xml".
std::string serverListUrl();
