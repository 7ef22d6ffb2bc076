#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

// The direction of includes in the source tree, read from the files themselves. The layers,
// lowest first: engine/core, engine/render, engine, engine/nodes, then engine/audio,
// engine/http and engine/extension, then the game's game/foundation and game/sim, game/data,
// game/ui, game/world and last the screens. A file may include its own folder and any lower
// layer, never a higher one; a screen never includes another screen (screens reach each other
// through the openers the program installs), and game/sim includes no engine at all.
// engine/platform has no layer of its own: each of its files counts in the library that
// compiles it (named in that library's CMakeLists.txt), engine otherwise. app/, tests/, bench/
// and tools/ stand above everything and may include anything.
class IncludeLayers {
public:
    // One include that breaks the direction.
    struct Breach {
        std::string file;          // relative to the root
        int line = 0;              // 1-based
        std::string header;        // as the include names it
        std::string fileFolder;    // the layer folder of the file
        std::string headerFolder;  // the layer folder of the header
        std::string why;
    };

    // The tree at `root` (the one holding engine/ and game/).
    explicit IncludeLayers(std::string root);

    // Every include of a file under engine/ or game/ that breaks the direction, in path and
    // line order. A file in a folder of no layer is a breach of its own (line 0): the order
    // must place every folder before it can be kept.
    std::vector<Breach> breaches() const;

    // Why `file` may not include `header` (both relative to the root), or nothing when it may.
    // Headers outside the tree's folders (the standard library, SDL, boost) are always allowed.
    std::optional<std::string> refusal(const std::string& file, const std::string& header) const;

private:
    // The layer folder of a path relative to the root ("" when it lies outside engine/ and
    // game/ and the top folders, "?" when it lies in engine/ or game/ but in no layer).
    std::string folderOf(const std::string& path) const;

    // The header as a path from the root: a name written beside the file ("B.h", "../b/B.h")
    // when such a file exists there, the name as written otherwise.
    std::string resolve(const std::string& file, const std::string& header) const;

    std::string m_root;
    std::map<std::string, std::string> m_platformLayer;  // file stem -> layer folder
};
