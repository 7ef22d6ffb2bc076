// Writes the pictures, textures, atlases, bitmap fonts and sounds of an art description
// (tools/pack/ArtText.h) under the pack's root, then touches the stamp file if one is given;
// the fonts that ask for the pack's texts hold the characters of the text files given after it
// (textCharacters.h):
//   pack_art DESCRIPTION PACK_ROOT [STAMP [TEXT...]]
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <vector>

#include "tools/pack/ArtPainter.h"
#include "tools/pack/ArtText.h"
#include "tools/pack/BitmapFontWriter.h"
#include "tools/pack/FrameListWriter.h"
#include "tools/pack/TextureContainerFile.h"
#include "tools/pack/WavFile.h"
#include "tools/pack/textCharacters.h"
#include "tools/pack/writeFile.h"

namespace {

// Space left between the frames of an atlas, so that filtering never mixes two of them.
constexpr int kPadding = 2;
// The frame lists' format: frame, offset, source size and rotation.
constexpr int kFrameListFormat = 2;
// Sounds: mono 16-bit samples at this rate, the notes together at this share of full scale,
// rising and falling over these times.
constexpr uint32_t kSampleRate = 22050;
constexpr double kLoudness = 0.3 * 32767;
constexpr double kAttackSeconds = 0.005;
constexpr double kMaxReleaseSeconds = 0.05;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void write(const std::string& root, const std::string& path, const std::string& bytes) {
    if (!writeFile(root + "/" + path, bytes)) throw Failure("cannot write " + path);
}

// A texture file by its name's ending: PNG, or an RGBA8888 PVR (premultiplied, as the game
// reads them), bare or in the CCZ container.
void writeTexture(const std::string& root, const std::string& path, const RgbaImage& image) {
    if (endsWith(path, ".png")) {
        const std::string file = root + "/" + path;
        if (!makeParentDirectories(file) || !image.writePng(file))
            throw Failure("cannot write " + path);
        return;
    }
    const bool ccz = endsWith(path, ".pvr.ccz");
    if (!ccz && !endsWith(path, ".pvr")) throw Failure(path + ": a texture ends .png or .pvr");
    const RgbaImage texels = art::premultiplied(image);
    const std::string pvr = pvrFile(PvrHeader(kPvrRGBA8888, static_cast<uint32_t>(image.width()),
                                              static_cast<uint32_t>(image.height())),
                                    std::string(texels.pixels().begin(), texels.pixels().end()));
    write(root, path, ccz ? cczFile(pvr) : pvr);
}

RgbaImage blank(int width, int height) {
    return RgbaImage(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4));
}

// Frames placed in rows, left to right, a new row when one is full.
void writeAtlas(const std::string& root, const art::Atlas& atlas) {
    const size_t slash = atlas.list.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : atlas.list.substr(0, slash + 1);
    FrameListWriter list(kFrameListFormat, atlas.width, atlas.height);
    list.textureFileName(atlas.texture);
    RgbaImage texture = blank(atlas.width, atlas.height);
    int x = 0, y = 0, rowHeight = 0;
    for (const art::Picture& frame : atlas.frames) {
        if (x + frame.width > atlas.width) {
            x = 0;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        if (x + frame.width > atlas.width || y + frame.height > atlas.height)
            throw Failure(atlas.list + ": the frames do not fit in the atlas");
        art::blit(art::paint(frame), texture, x, y);
        list.add(FrameListWriter::frame(frame.path, x, y, frame.width, frame.height));
        x += frame.width + kPadding;
        rowHeight = std::max(rowHeight, frame.height);
    }
    write(root, atlas.list, list.plist());
    writeTexture(root, folder + atlas.texture, texture);
}

// A bitmap font's descriptor and, beside it, its atlas as a PNG of the same name.
void writeFont(const std::string& root, const art::Font& font,
               const std::set<char32_t>& characters) {
    if (!endsWith(font.path, ".fnt")) throw Failure(font.path + ": a font ends .fnt");
    const std::string png = font.path.substr(0, font.path.size() - 4) + ".png";
    const art::BitmapFont drawn =
        art::drawBitmapFont(font, png.substr(png.rfind('/') + 1), characters);
    write(root, font.path, drawn.descriptor);
    writeTexture(root, png, drawn.atlas);
}

// The notes together, rising quickly and falling at the end, so that no sound clicks.
void writeSound(const std::string& root, const art::Sound& sound) {
    const int frames =
        static_cast<int>(kSampleRate * static_cast<int64_t>(sound.milliseconds) / 1000);
    const double release = std::min(kMaxReleaseSeconds, sound.milliseconds / 4000.0);
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double left = static_cast<double>(frames - i) / kSampleRate;
        const double envelope = std::min({1.0, t / kAttackSeconds, left / release});
        double value = 0;
        for (double hertz : sound.hertz) value += std::sin(2 * M_PI * hertz * t);
        samples[i] = static_cast<int16_t>(
            std::lround(kLoudness * envelope * value / static_cast<double>(sound.hertz.size())));
    }
    write(root, sound.path, WavFile::pcm(1, kSampleRate, 16, WavFile::samples16(samples)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: pack_art DESCRIPTION PACK_ROOT [STAMP [TEXT...]]\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "pack_art: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const std::string root = argv[2];
    try {
        const art::Description description = art::parse(text.str());
        for (const art::Picture& picture : description.pictures)
            writeTexture(root, picture.path, art::paint(picture));
        for (const art::Atlas& atlas : description.atlases) writeAtlas(root, atlas);
        const std::vector<std::string> texts(argv + std::min(argc, 4), argv + argc);
        const bool textFonts = std::any_of(description.fonts.begin(), description.fonts.end(),
                                           [](const art::Font& font) { return font.texts; });
        const std::set<char32_t> textsCharacters =
            textFonts ? art::textCharacters(texts) : std::set<char32_t>();
        for (const art::Font& font : description.fonts)
            writeFont(root, font, font.texts ? textsCharacters : std::set<char32_t>());
        for (const art::Sound& sound : description.sounds) writeSound(root, sound);
        if (argc >= 4 && !writeFile(argv[3], "")) throw Failure("cannot write the stamp");
    } catch (const std::exception& error) {
        std::cerr << "pack_art: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
