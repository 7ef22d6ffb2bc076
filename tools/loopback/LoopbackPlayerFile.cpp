#include "tools/loopback/LoopbackPlayerFile.h"

#include <fstream>
#include <sstream>

namespace {

bool readNumber(std::istringstream& line, long long& out) {
    return static_cast<bool>(line >> out);
}

}  // namespace

bool LoopbackPlayerFile::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) return false;
    LoopbackPlayerFile read = *this;
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream line(text);
        std::string key;
        long long value = 0;
        if (!(line >> key) || !readNumber(line, value)) continue;
        if (key == "player_id")
            read.playerId = static_cast<uint32_t>(value);
        else if (key == "created")
            read.created = value != 0;
        else if (key == "select_result")
            read.selectResult = static_cast<uint32_t>(value);
        else if (key == "attack_time")
            read.attackTime = static_cast<uint32_t>(value);
        else if (key == "server_time")
            read.serverTime = static_cast<uint32_t>(value);
        else if (key == "diamonds")
            read.diamonds = static_cast<int32_t>(value);
    }
    *this = read;
    return true;
}

bool LoopbackPlayerFile::save(const std::string& path) const {
    std::ofstream out(path, std::ios::trunc);
    out << "player_id " << playerId << "\ncreated " << (created ? 1 : 0) << "\nselect_result "
        << selectResult << "\nattack_time " << attackTime << "\nserver_time " << serverTime
        << "\ndiamonds " << diamonds << "\n";
    return static_cast<bool>(out);
}
