#pragma once
#include <string>

// The text of a "config/client.xml" with the client version and the given option rows.
inline std::string clientConfigText(const std::string& options) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<client>\n"
           "  <option name=\"client_version\" value=\"0.6.0.5\"/>\n" +
           options + "</client>\n";
}
