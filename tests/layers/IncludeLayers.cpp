/*
 * Reads the #include lines of the sources under engine/ and game/ and reports those that run
 * against the layer order. The constructor first learns from the CMake lists which library
 * compiles each engine/platform file, since folderOf() needs that map to place them. breaches()
 * then collects and sorts the files, takes the name from each include line, turns it into a path
 * from the root with resolve() and asks refusal() for a reason. refusal() places both paths with
 * folderOf() and compares their ranks after the special rules.
 */
#include "tests/layers/IncludeLayers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The rank of each layer folder: a file may include ranks up to its own. Folders of one rank
// are siblings and may include each other.
const std::map<std::string, int>& layerRanks() {
    // Every folder name that folderOf() can return, other than "" and "?", needs an entry here:
    // refusal() looks ranks up with at(), which throws on a missing key.
    static const std::map<std::string, int> ranks = {
        {"engine/core", 0},  {"engine/render", 1}, {"engine", 2},           {"engine/nodes", 3},
        {"engine/audio", 4}, {"engine/http", 4},   {"engine/extension", 4}, {"game/foundation", 5},
        {"game/sim", 5},     {"game/data", 6},     {"game/ui", 7},          {"game/world", 8},
        {"game/village", 9}, {"game/battle", 9},   {"game/buildings", 9},   {"game/heroes", 9},
        {"game/store", 9},   {"game/social", 9},   {"game/guide", 9},       {"game/account", 9},
        {"app", 10},         {"tests", 10},        {"bench", 10},           {"tools", 10},
    };
    return ranks;
}

// The screens' rank in the table above; renumbering the table means changing this, kUiRank and
// kFreeRank with it.
constexpr int kScreenRank = 9;
constexpr int kUiRank = 7;  // game/ui: the lowest layer of what the player sees

// The headers of the wire and of the waits on it. The screens, and the UI framework under them,
// ask the server only through the data floor (PlayerState::ask and the managers), which writes
// and reads the messages and owns the wait for each answer.
const char* const kWireHeaders[] = {
    "game/foundation/AnswerWatch.h",      "game/foundation/NetDispatcher.h",
    "game/foundation/NetMsg.h",           "game/foundation/NetMsgBlock.h",
    "game/foundation/NetMsgHeader.h",     "game/foundation/NetMsgSize.h",
    "game/foundation/NetReader.h",        "game/foundation/NetWriter.h",
    "game/foundation/SimpleNetSession.h", "game/foundation/TcpClient.h",
};
constexpr int kFreeRank = 10;  // app/, tests/, bench/, tools/: above every layer

// The engine's layers whose libraries compile files of engine/platform; the rest of
// engine/platform compiles into engine.
const char* const kPlatformHosts[] = {"engine/core",  "engine/render", "engine/nodes",
                                      "engine/audio", "engine/http",   "engine/extension"};

// The match is exact and case-sensitive, so a file ending in .hpp or .inl is not read.
bool isSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".cpp";
}

// The name a line's #include gives, between quotes or angle brackets; empty when the line is
// no include.
std::string includedName(const std::string& line) {
    size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return "";
    // Blanks may stand before and after the '#': "  # include <map>" gives "map".
    at = line.find_first_not_of(" \t", at + 1);
    static const std::string kInclude = "include";
    if (at == std::string::npos || line.compare(at, kInclude.size(), kInclude) != 0) return "";
    at = line.find_first_not_of(" \t", at + kInclude.size());
    // This also drops "#include_next <x>" and includes through a macro, where no quote or bracket
    // follows the word.
    if (at == std::string::npos || (line[at] != '"' && line[at] != '<')) return "";
    // For #include "a.h" the quotes are at 9 and 13, so 13 - 9 - 1 = 3 characters are taken. A
    // name that is never closed counts as no include.
    const size_t end = line.find(line[at] == '"' ? '"' : '>', at + 1);
    return end == std::string::npos ? "" : line.substr(at + 1, end - at - 1);
}

// A file that cannot be opened reads as empty, so a library without a CMakeLists.txt simply claims
// no platform files.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

IncludeLayers::IncludeLayers(std::string root) : m_root(std::move(root)) {
    static const std::regex platformFile(R"(engine/platform/(\w+)\.cpp)");
    for (const char* host : kPlatformHosts) {
        const std::string list = readFile(fs::path(m_root) / host / "CMakeLists.txt");
        // The iterator keeps positions inside `list`, which must therefore outlive the loop. A
        // file named by two libraries goes to the later one in kPlatformHosts.
        for (std::sregex_iterator it(list.begin(), list.end(), platformFile), end; it != end; ++it)
            m_platformLayer[(*it)[1].str()] = host;
    }
}

std::string IncludeLayers::folderOf(const std::string& path) const {
    const fs::path p(path);
    auto part = p.begin();
    if (part == p.end()) return "";
    const std::string top = part->string();
    if (top == "app" || top == "tests" || top == "bench" || top == "tools") return top;
    if (top != "engine" && top != "game") return "";
    if (++part == p.end()) return "?";
    const std::string second = part->string();
    // A file directly in engine/ belongs to the layer "engine"; one directly in game/ has no
    // layer.
    if (++part == p.end()) return top == "engine" ? "engine" : "?";
    if (top == "engine" && second == "platform") {
        // The stem is the key, so CCFont.h lands in the same layer as the CCFont.cpp named in the
        // CMake list.
        auto host = m_platformLayer.find(p.stem().string());
        return host == m_platformLayer.end() ? "engine" : host->second;
    }
    // Deeper folders count as their second-level folder: game/guide/a/B.h is in game/guide.
    const std::string folder = top + "/" + second;
    return layerRanks().count(folder) ? folder : "?";
}

std::string IncludeLayers::resolve(const std::string& file, const std::string& header) const {
    if (!folderOf(header).empty()) return header;
    const fs::path beside = fs::path(file).parent_path() / header;
    if (!fs::exists(fs::path(m_root) / beside)) return header;
    // The ".." must go before folderOf() sees the path: game/village/../buildings/Panel.h would
    // otherwise count as game/village and pass as an include within its own folder.
    return beside.lexically_normal().generic_string();
}

std::optional<std::string> IncludeLayers::refusal(const std::string& file,
                                                  const std::string& header) const {
    const std::string from = folderOf(file);
    const std::string to = folderOf(header);
    if (from.empty() || to.empty() || from == to) return std::nullopt;
    // Both "?" cases must return before the at() lookups below, as "?" has no rank.
    if (from == "?") return file + " lies in no layer";
    if (to == "?") return header + " lies in no layer";
    const int fromRank = layerRanks().at(from);
    const int toRank = layerRanks().at(to);
    if (fromRank == kFreeRank) return std::nullopt;
    // The rank test alone would let this pass, since every engine layer ranks below game/sim.
    // rfind from position 0 tests for a prefix.
    if (from == "game/sim" && to.rfind("engine", 0) == 0) return "game/sim includes no engine";
    // These headers rank 5, below the UI and the screens, so they need a rule of their own. The
    // names are compared in full, which is why the header has to come in as a path from the root.
    if (fromRank >= kUiRank && fromRank <= kScreenRank &&
        std::find(std::begin(kWireHeaders), std::end(kWireHeaders), header) !=
            std::end(kWireHeaders))
        return from + " speaks to the server only through the data floor, not " + header;
    // The folders differ by this point, so equal ranks here mean two different screens. Siblings
    // of other ranks, such as engine/http and engine/extension, are let through.
    if (fromRank == kScreenRank && toRank == kScreenRank)
        return "the screen " + from + " includes the screen " + to;
    if (toRank > fromRank) return from + " lies below " + to;
    return std::nullopt;
}

std::vector<IncludeLayers::Breach> IncludeLayers::breaches() const {
    std::vector<std::string> files;
    for (const char* top : {"engine", "game"}) {
        const fs::path dir = fs::path(m_root) / top;
        // The directory iterator would throw on a missing folder; a tree with only one of the two
        // is accepted.
        if (!fs::is_directory(dir)) continue;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && isSource(entry.path()))
                files.push_back(fs::relative(entry.path(), m_root).generic_string());
    }
    // Directories are walked in no fixed order; sorting makes the report the same on each run.
    std::sort(files.begin(), files.end());

    std::vector<Breach> found;
    for (const std::string& file : files) {
        const std::string folder = folderOf(file);
        // One breach stands for the whole file and its includes are not read, as they could not be
        // ranked against anything.
        if (folder == "?") {
            found.push_back({file, 0, "", folder, "", file + " lies in no layer"});
            continue;
        }
        std::istringstream lines(readFile(fs::path(m_root) / file));
        std::string text;
        for (int line = 1; std::getline(lines, text); ++line) {
            const std::string header = includedName(text);
            if (header.empty()) continue;
            const std::string resolved = resolve(file, header);
            // The rule is applied to the resolved path, while the breach keeps the name as the
            // source wrote it.
            if (std::optional<std::string> why = refusal(file, resolved))
                found.push_back({file, line, header, folder, folderOf(resolved), *why});
        }
    }
    return found;
}
