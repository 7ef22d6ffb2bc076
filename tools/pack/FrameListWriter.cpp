/*
 * Builds a frame list and its atlas from the same stored frames, so that the rectangles in the
 * text and the coloured areas in the image agree. The setters return the writer and can be
 * chained; write then calls plist and atlas, which compute their results afresh from the stored
 * state and change nothing. Values set by rawValue reach the list alone: the atlas is still
 * painted from the frame's own fields.
 */
#include "tools/pack/FrameListWriter.h"

#include <algorithm>
#include <utility>

#include "tools/pack/PropertyListText.h"
#include "tools/pack/TextureContainerFile.h"
#include "tools/pack/writeFile.h"

namespace {

// The length is compared first, since the subtraction would wrap round for a text shorter than the
// ending.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

FrameListWriter::Frame FrameListWriter::frame(std::string name, int x, int y, int width, int height,
                                              Rgba colour) {
    // The source size is left at 0, for add to fill in.
    Frame frame;
    frame.name = std::move(name);
    frame.x = x;
    frame.y = y;
    frame.width = width;
    frame.height = height;
    frame.colour = colour;
    return frame;
}

FrameListWriter::FrameListWriter(int format, int atlasWidth, int atlasHeight)
    : m_format(format), m_atlasWidth(atlasWidth), m_atlasHeight(atlasHeight) {}

FrameListWriter& FrameListWriter::add(Frame frame) {
    // Each side is filled on its own, so a frame may give just one of them. A source size of 0
    // therefore can't be listed through the fields, only as text through rawValue.
    if (frame.sourceWidth == 0) frame.sourceWidth = frame.width;
    if (frame.sourceHeight == 0) frame.sourceHeight = frame.height;
    m_frames.push_back(std::move(frame));
    return *this;
}

FrameListWriter& FrameListWriter::textureFileName(std::string name) {
    m_textureFileName = std::move(name);
    return *this;
}

FrameListWriter& FrameListWriter::rawValue(const std::string& frameName, const std::string& key,
                                           std::string text) {
    // Kept by name and looked up when the list is built, so the frame may be added before or
    // after. A second text for the same key replaces the first, and a name without a frame has no
    // effect.
    m_rawValues[frameName][key] = std::move(text);
    return *this;
}

std::vector<std::pair<std::string, std::string>> FrameListWriter::entries(const Frame& f) const {
    using namespace plist;
    // A vector of pairs rather than a map, to keep the keys in the order written here.
    std::vector<std::pair<std::string, std::string>> out;
    switch (m_format) {
        case 0:
            out = {{"x", integer(f.x)},
                   {"y", integer(f.y)},
                   {"width", integer(f.width)},
                   {"height", integer(f.height)},
                   {"offsetX", real(f.offsetX)},
                   {"offsetY", real(f.offsetY)},
                   {"originalWidth", integer(f.sourceWidth)},
                   {"originalHeight", integer(f.sourceHeight)}};
            break;
        case 1:
        case 2:
            out = {{"frame", string(rect(f.x, f.y, f.width, f.height))},
                   {"offset", string(pair(f.offsetX, f.offsetY))},
                   {"sourceSize", string(pair(f.sourceWidth, f.sourceHeight))}};
            // Format 1 is the same but for this key.
            if (m_format == 2) out.emplace_back("rotated", boolean(f.rotated));
            break;
        // Format 3, and any other number, as the constructor doesn't check it. The rectangle holds
        // the unrotated width and height, with the rotation told separately.
        default: {
            std::vector<std::string> aliases;
            for (const auto& alias : f.aliases) aliases.push_back(string(alias));
            out = {{"spriteSize", string(pair(f.width, f.height))},
                   {"spriteOffset", string(pair(f.offsetX, f.offsetY))},
                   {"spriteSourceSize", string(pair(f.sourceWidth, f.sourceHeight))},
                   {"textureRect", string(rect(f.x, f.y, f.width, f.height))},
                   {"textureRotated", boolean(f.rotated)},
                   {"aliases", array(aliases)}};
            break;
        }
    }

    const auto raw = m_rawValues.find(f.name);
    if (raw == m_rawValues.end()) return out;
    for (const auto& [key, text] : raw->second) {
        bool replaced = false;
        for (auto& entry : out) {
            if (entry.first != key) continue;
            // The text goes in as a string even where the key held an integer, a boolean or an
            // array.
            entry.second = plist::string(text);
            replaced = true;
        }
        if (!replaced) out.emplace_back(key, plist::string(text));
    }
    return out;
}

// The method shares its name with the namespace; `plist::` still finds the namespace, because a
// name before "::" is never looked up as a function.
std::string FrameListWriter::plist() const {
    std::vector<std::pair<std::string, std::string>> frames;
    for (const auto& frame : m_frames) frames.emplace_back(frame.name, plist::dict(entries(frame)));
    std::vector<std::pair<std::string, std::string>> metadata = {
        {"format", plist::integer(m_format)},
        {"size", plist::string(plist::pair(m_atlasWidth, m_atlasHeight))}};
    if (!m_textureFileName.empty())
        metadata.emplace_back("textureFileName", plist::string(m_textureFileName));
    return plist::document(
        plist::dict({{"frames", plist::dict(frames)}, {"metadata", plist::dict(metadata)}}));
}

RgbaImage FrameListWriter::atlas() const {
    std::vector<uint8_t> pixels(static_cast<size_t>(m_atlasWidth) * m_atlasHeight * 4, 0);
    for (const auto& frame : m_frames) {
        // A rotated frame listed as 30 x 10 covers 10 columns and 30 rows.
        const int width = frame.rotated ? frame.height : frame.width;
        const int height = frame.rotated ? frame.width : frame.height;
        // Clipped to the atlas, so a frame listed partly or wholly outside can't write past the
        // pixels: in an atlas 64 wide, x = 60 with width 10 paints columns 60 to 63. Where frames
        // overlap, the one added last shows.
        for (int y = std::max(frame.y, 0); y < std::min(frame.y + height, m_atlasHeight); ++y) {
            for (int x = std::max(frame.x, 0); x < std::min(frame.x + width, m_atlasWidth); ++x) {
                uint8_t* pixel = &pixels[(static_cast<size_t>(y) * m_atlasWidth + x) * 4];
                pixel[0] = frame.colour.r;
                pixel[1] = frame.colour.g;
                pixel[2] = frame.colour.b;
                pixel[3] = frame.colour.a;
            }
        }
    }
    return RgbaImage(m_atlasWidth, m_atlasHeight, std::move(pixels));
}

bool FrameListWriter::write(const std::string& directory, const std::string& plistName) const {
    // The list goes first: if it fails no atlas is written, but if the atlas fails the list stays
    // on disk.
    if (!writeFile(directory + "/" + plistName, plist())) return false;

    const size_t slash = plistName.rfind('/');
    // Keeps the slash, as the texture is named relative to the list: "ui/a.plist" with "b.png"
    // gives "ui/b.png".
    const std::string folder = slash == std::string::npos ? "" : plistName.substr(0, slash + 1);
    std::string texture = folder + m_textureFileName;
    if (m_textureFileName.empty()) {
        const size_t dot = plistName.rfind('.');
        // "ui/icons.plist" becomes "ui/icons.png"; for a name with no dot, substr takes it whole
        // and ".png" is appended.
        texture = plistName.substr(0, dot) + ".png";
    }

    const RgbaImage image = atlas();
    if (endsWith(texture, ".pvr.ccz")) {
        const PvrHeader header(kPvrRGBA8888, static_cast<uint32_t>(m_atlasWidth),
                               static_cast<uint32_t>(m_atlasHeight));
        const std::string texels(image.pixels().begin(), image.pixels().end());
        return writeFile(directory + "/" + texture, cczFile(pvrFile(header, texels)));
    }
    // The folders must exist before the PNG is written; if they can't be made, it isn't attempted.
    return makeParentDirectories(directory + "/" + texture) &&
           image.writePng(directory + "/" + texture);
}
