#pragma once
#include <functional>
#include <string>

// A data file that is there but cannot be read (a layout or a picture cut short or emptied): the
// reader that found it logs it and hands its name to the listener the game installs, which
// tells the player. A missing file is told by the file utilities instead. Main thread only.
using CCDamagedFileListener = std::function<void(const std::string& file)>;

// Logs the file with what comes of it, then hands it to the listener (none: only the log).
void CCReportDamagedFile(const std::string& file, const char* consequence);

// Installs the listener (an empty function removes it) and returns the one it replaces.
CCDamagedFileListener CCSetDamagedFileListener(CCDamagedFileListener listener);
