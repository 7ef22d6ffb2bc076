#pragma once

// Whether this machine has a way to a game server: a network interface that is up and running
// with an IPv4 or IPv6 address. The loopback counts, so that a machine without a network still
// reaches a server on 127.0.0.1; a listing of the interfaces that fails cannot tell, and does
// not stand in the way either (the connection itself then reports what it finds).
bool CCInternetReachable();
