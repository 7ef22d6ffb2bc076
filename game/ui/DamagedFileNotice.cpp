#include "game/ui/DamagedFileNotice.h"

#include <utility>

#include "engine/core/CCFileUtils.h"
#include "game/data/reportDamagedData.h"

void DamagedFileNotice::install() {
    // Each file once (reportDamagedData), though a damaged picture is read for every sprite
    // that shows it and a damaged layout each time its screen opens.
    CCSetDamagedFileListener(
        [](const std::string& file) { reportDamagedData(file, kDamagedScreens); });
    // A file that cannot be read at all is told by the file utilities, in the game's words.
    CCFileUtils::setReadFailureTeller(reportUnreadFile);
}

void DamagedFileNotice::uninstall() {
    CCSetDamagedFileListener(nullptr);
    CCFileUtils::setReadFailureTeller(nullptr);
}

DamagedFileNotice::LeftToCaller::LeftToCaller(std::string file)
    : m_replaced(CCSetDamagedFileListener(nullptr)) {
    CCSetDamagedFileListener(
        [file = std::move(file), told = m_replaced](const std::string& damaged) {
            if (damaged != file && told) told(damaged);
        });
}

DamagedFileNotice::LeftToCaller::~LeftToCaller() {
    CCSetDamagedFileListener(std::move(m_replaced));
}
