#pragma once
#include <map>
#include <string>
#include <vector>

#include "tools/pack/RgbaImage.h"

// Writes a frame list as texture-packing tools do (formats 0 to 3 of the sprite-frame cache)
// and, beside it, the atlas it describes: each frame's rectangle filled with the frame's colour
// on a transparent atlas, as PNG or, for a texture name ending in ".pvr.ccz", as an RGBA8888
// PVR in the CCZ container. Every value is in texels of the atlas.
class FrameListWriter {
public:
    struct Frame {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;  // a rotated frame fills height x width texels
        bool rotated = false;                     // formats 2 and 3
        float offsetX = 0, offsetY = 0;           // of the trimmed image from the centre
        int sourceWidth = 0, sourceHeight = 0;    // untrimmed size; 0: the frame's own size
        std::vector<std::string> aliases;         // format 3
        Rgba colour = {255, 255, 255, 255};
    };

    // An untrimmed, unrotated frame without aliases.
    static Frame frame(std::string name, int x, int y, int width, int height,
                       Rgba colour = {255, 255, 255, 255});

    FrameListWriter(int format, int atlasWidth, int atlasHeight);

    FrameListWriter& add(Frame frame);
    // The texture named in the list's metadata, relative to the list. Without one the list
    // names none and the atlas is written as the list's name with ".png" in place of ".plist".
    FrameListWriter& textureFileName(std::string name);
    // Writes the text as a string under the key of the named frame's dictionary, in place of
    // the value the writer would give it (or as a further key): for broken values.
    FrameListWriter& rawValue(const std::string& frameName, const std::string& key,
                              std::string text);

    std::string plist() const;
    RgbaImage atlas() const;
    // Writes the list under the name in the directory and the atlas beside it; false when a
    // file cannot be written.
    bool write(const std::string& directory, const std::string& plistName) const;

private:
    // The keys and values of one frame's dictionary in the list's format.
    std::vector<std::pair<std::string, std::string>> entries(const Frame& frame) const;

    int m_format;
    int m_atlasWidth;
    int m_atlasHeight;
    std::string m_textureFileName;
    std::vector<Frame> m_frames;
    std::map<std::string, std::map<std::string, std::string>> m_rawValues;  // frame -> key -> text
};
