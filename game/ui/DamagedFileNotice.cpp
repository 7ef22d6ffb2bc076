#include "game/ui/DamagedFileNotice.h"

#include <string>

#include "engine/core/CCDamagedFile.h"
#include "game/data/reportDamagedData.h"

void DamagedFileNotice::install() {
    // Each file once (reportDamagedData), though a damaged picture is read for every sprite
    // that shows it and a damaged layout each time its screen opens.
    CCSetDamagedFileListener(
        [](const std::string& file) { reportDamagedData(file, kDamagedScreens); });
}

void DamagedFileNotice::uninstall() {
    CCSetDamagedFileListener(nullptr);
}
