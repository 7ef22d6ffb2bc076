#include "game/ui/DamagedFileNotice.h"

#include <memory>
#include <set>
#include <string>

#include "engine/core/CCDamagedFile.h"
#include "game/data/reportDamagedData.h"

void DamagedFileNotice::install() {
    // The files told of, for this installation: a damaged picture is read for every sprite
    // that shows it, a damaged layout each time its screen opens.
    auto told = std::make_shared<std::set<std::string>>();
    CCSetDamagedFileListener([told](const std::string& file) {
        if (!told->insert(file).second) return;
        reportDamagedData(file,
                          "Reinstall the game: until then some of its screens are incomplete.");
    });
}

void DamagedFileNotice::uninstall() {
    CCSetDamagedFileListener(nullptr);
}
