/*
 * Builds the description of a map from built-in values and a row of the maps file, and checks
 * printf formats. readMapDesc first fills the result with the built-in description, then
 * overwrites it field by field, and last repairs the two fields that are later formatted with or
 * divided by. The built-in width is checked as it is made, so those repairs can fall back on it
 * without a further test.
 */
#include "game/world/MapDesc.h"

#include <cctype>
#include <cstring>

#include "engine/core/CCCommon.h"
#include "game/data/ClientConfig.h"
#include "game/data/Config.h"

namespace {

constexpr const char* kMapsFile = "config/maps.xml";
constexpr int32_t kDefaultBlankWidth = 850;

MapDesc builtInDesc() {
    MapDesc desc;
    desc.ground = "map/texture01.jpg";
    desc.deco = "map/edge.png";
    desc.fx_format = "sprit/building/fx_%02d_b.ccbi";
    desc.water = "map/edge_water.png";
    desc.mask = "map/edge_zhezhao01.png";
    desc.blank_width = clientConfig().getInt("blank_width", nullptr, kDefaultBlankWidth);
    if (desc.blank_width <= 0) {
        CCLog("readMapDesc: blank_width %d is not positive; %d instead", desc.blank_width,
              kDefaultBlankWidth);
        desc.blank_width = kDefaultBlankWidth;
    }
    return desc;
}

}  // namespace

// Walks from each percent sign over flags, width and precision to the conversion letter.
// "fx_%02d_b.ccbi" passes 0 and 2, meets d and counts one. "%s", "%ld" and "%*d" fail at once,
// because neither a length modifier nor a star is an accepted letter.
bool isSingleIntFormat(const std::string& format) {
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        // A doubled percent sign prints one and takes no argument, so it is not counted.
        if (i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::strchr("-+ #0", format[i])) ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        }
        // A format that ends right after its percent sign is refused too.
        if (i >= format.size() || !std::strchr("diouxX", format[i])) return false;
        ++conversions;
    }
    return conversions == 1;
}

void readMapDesc(MapDesc& out, const std::string& mapName) {
    const MapDesc builtIn = builtInDesc();
    out = builtIn;
    if (mapName.empty()) return;
    Config maps;
    if (!maps.loadXml(kMapsFile, "name")) return;
    const char* name = mapName.c_str();
    out.ground = maps.getString("ground", name, "");
    out.deco = maps.getString("deco", name, builtIn.deco.c_str());
    out.fx_format = maps.getString("fx_format", name, builtIn.fx_format.c_str());
    out.water = maps.getString("water", name, "");
    out.mask = maps.getString("mask", name, "");
    out.base_ext = maps.getString("base_ext", name, "");
    out.weather = maps.getString("weather", name, "");
    out.blank_width = maps.getInt("blank_width", name, builtIn.blank_width);
    // The ruin effect's name is later formatted with the building's level.
    if (!isSingleIntFormat(out.fx_format)) {
        CCLog(
            "readMapDesc: fx_format \"%s\" of map %s takes not exactly one integer; \"%s\" "
            "instead",
            out.fx_format.c_str(), name, builtIn.fx_format.c_str());
        out.fx_format = builtIn.fx_format;
    }
    if (out.blank_width <= 0) {
        CCLog("readMapDesc: blank_width %d of map %s is not positive; %d instead", out.blank_width,
              name, builtIn.blank_width);
        out.blank_width = builtIn.blank_width;
    }
}
