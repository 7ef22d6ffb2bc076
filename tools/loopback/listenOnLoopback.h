#pragma once
#include <cstdint>
#include <string>

// A listening TCP socket on 127.0.0.1 and the port (0: an ephemeral one), with the port it got;
// -1, with the error's text, when it cannot be made.
int listenOnLoopback(uint16_t port, int backlog, uint16_t& bound, std::string& error);
