/*
 * Turns description text into a Description in a single pass over its lines. parse cuts each line
 * into words and picks the kind of item by the first one; the helpers then check the remaining
 * words and convert them. The one thing carried between lines, besides the line count, is the
 * atlas still open, which decides whether a line is read as a frame or as a new item. The first
 * fault throws through fail, so a caller gets a whole description or none.
 */
#include "tools/pack/ArtText.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace art {
namespace {

// Sides and sizes a description may ask for: large enough for a full-screen picture, small
// enough that a typing error cannot ask for gigabytes.
constexpr int kMaxSide = 4096;
// Bounds the size of labels and of fonts alike, in pixels.
constexpr int kMaxLabelSize = 256;
constexpr int kMaxSoundMs = 60000;
constexpr double kMaxHertz = 20000;

// Being noreturn, it lets shape end without a return value and lets the callers go on as if their
// check had passed.
[[noreturn]] void fail(int line, const std::string& what) {
    throw ParseError("line " + std::to_string(line) + ": " + what);
}

// The words of one line, quoted texts unquoted; a comment ends the line.
std::vector<std::string> words(const std::string& line, int number) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // std::getline strips only the newline, so the carriage return of a CRLF file is taken as
        // a blank here and never sticks to the last word.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#' && (i + 1 >= line.size() ||
                                !std::isxdigit(static_cast<unsigned char>(line[i + 1])))) {
            // A "#" counts as a comment only at the start of a word and before something other
            // than a hex digit: "# note" ends the line, while "#add" is kept as a word and "a#b"
            // stays whole.
            break;
        } else if (c == '"') {
            std::string text;
            for (++i;; ++i) {
                if (i >= line.size()) fail(number, "unterminated text");
                if (line[i] == '"') break;
                // The character after a backslash is taken as it stands, whatever it is: \" gives
                // a quote and \n gives the letter n.
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                text += line[i];
            }
            ++i;
            // Pushed even when empty, so "" holds its place among the words and the counts checked
            // by the callers stay right.
            out.push_back(text);
        } else {
            const size_t end = line.find_first_of(" \t\r", i);
            out.push_back(line.substr(i, end == std::string::npos ? end : end - i));
            i = end == std::string::npos ? line.size() : end;
        }
    }
    return out;
}

// Both bounds are allowed. The whole word must be consumed, so "12px" fails; a value too large for
// long comes back from strtol as the largest long and fails the range check.
int number(const std::string& word, int low, int high, int line) {
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    if (word.empty() || *end != '\0' || value < low || value > high)
        fail(line, "\"" + word + "\" is not a number from " + std::to_string(low) + " to " +
                       std::to_string(high));
    return static_cast<int>(value);
}

Rgba colour(const std::string& word, int line) {
    const bool withAlpha = word.size() == 9;
    if (word.empty() || word[0] != '#' || (word.size() != 7 && !withAlpha))
        fail(line, "\"" + word + "\" is not a colour #rrggbb or #rrggbbaa");
    // Alpha starts at 255, so the six-digit form is opaque: "#ff8000" gives 255, 128, 0, 255.
    uint8_t channels[4] = {0, 0, 0, 255};
    for (int c = 0; c < (withAlpha ? 4 : 3); ++c) {
        const std::string pair = word.substr(1 + 2 * c, 2);
        char* end = nullptr;
        const long value = std::strtol(pair.c_str(), &end, 16);
        // strtol would skip a blank or accept a sign, as in "+f"; testing the first character as
        // well leaves only pairs of two hex digits.
        if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(pair[0])))
            fail(line, "\"" + word + "\" is not a colour");
        channels[c] = static_cast<uint8_t>(value);
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

Shape shape(const std::string& word, int line) {
    if (word == "box") return Shape::Box;
    if (word == "round") return Shape::Round;
    if (word == "tab") return Shape::Tab;
    if (word == "disc") return Shape::Disc;
    if (word == "diamond") return Shape::Diamond;
    if (word == "arrow") return Shape::Arrow;
    if (word == "ring") return Shape::Ring;
    if (word == "clear") return Shape::Clear;
    fail(line, "unknown shape \"" + word + "\"");
}

// NAME WIDTH HEIGHT SHAPE COLOUR [label TEXT SIZE [COLOUR]] [mirrored], from word `first` on.
Picture picture(std::vector<std::string> w, size_t first, int line) {
    if (w.size() < first + 5) fail(line, "a picture needs a path, a size, a shape and a colour");
    Picture p;
    // Taken off the end first, so that the label checks below count label words alone: "label Go
    // 20 mirrored" leaves three, the form without a colour.
    if (w.size() > first + 5 && w.back() == "mirrored") {
        p.mirrored = true;
        w.pop_back();
    }
    p.path = w[first];
    p.width = number(w[first + 1], 1, kMaxSide, line);
    p.height = number(w[first + 2], 1, kMaxSide, line);
    p.shape = shape(w[first + 3], line);
    p.colour = colour(w[first + 4], line);
    size_t i = first + 5;
    // The label keeps size 0 here, which means no label.
    if (i == w.size()) return p;
    if (w[i] != "label" || w.size() < i + 3 || w.size() > i + 4)
        fail(line, "after the colour: label TEXT SIZE [COLOUR], mirrored");
    p.label.text = w[i + 1];
    p.label.size = number(w[i + 2], 1, kMaxLabelSize, line);
    if (w.size() == i + 4) p.label.colour = colour(w[i + 3], line);
    return p;
}

}  // namespace

Description parse(const std::string& text) {
    Description out;
    std::istringstream lines(text);
    std::string raw;
    int line = 0;
    // Points into out.atlases, which must not grow while it is set; it doesn't, as an "atlas" line
    // inside an open atlas is a fault.
    Atlas* open = nullptr;  // the atlas whose frames are being read
    while (std::getline(lines, raw)) {
        ++line;
        const std::vector<std::string> w = words(raw, line);
        // Blank and comment lines are skipped inside an atlas too, but have been counted, so the
        // numbers in the messages match the file.
        if (w.empty()) continue;
        const std::string& kind = w[0];
        if (open) {
            if (kind == "}" && w.size() == 1) {
                open = nullptr;
            } else if (kind == "frame") {
                open->frames.push_back(picture(w, 1, line));
            } else {
                fail(line, "an atlas holds frames and ends with }");
            }
        } else if (kind == "picture") {
            out.pictures.push_back(picture(w, 1, line));
        } else if (kind == "atlas") {
            if (w.size() != 6 || w[5] != "{") fail(line, "atlas LIST TEXTURE WIDTH HEIGHT {");
            Atlas atlas;
            atlas.list = w[1];
            atlas.texture = w[2];
            atlas.width = number(w[3], 1, kMaxSide, line);
            atlas.height = number(w[4], 1, kMaxSide, line);
            out.atlases.push_back(atlas);
            open = &out.atlases.back();
        } else if (kind == "font") {
            if (w.size() < 4 || w.size() > 5 || (w.size() == 5 && w[4] != "texts"))
                fail(line, "font PATH SIZE COLOUR [texts]");
            out.fonts.push_back(
                {w[1], number(w[2], 1, kMaxLabelSize, line), colour(w[3], line), w.size() == 5});
        } else if (kind == "sound") {
            if (w.size() != 4) fail(line, "sound PATH HERTZ MILLISECONDS");
            Sound sound;
            sound.path = w[1];
            std::istringstream notes(w[2]);
            std::string note;
            // "440+660" gives two notes; "440++660" has an empty one between and is refused.
            while (std::getline(notes, note, '+')) {
                char* end = nullptr;
                const double hertz = std::strtod(note.c_str(), &end);
                // Written as a negated range so that "nan", which strtod accepts, fails as well:
                // every comparison with it is false.
                if (note.empty() || *end != '\0' || !(hertz > 0 && hertz <= kMaxHertz))
                    fail(line, "\"" + w[2] + "\" is not a frequency or notes joined by +");
                sound.hertz.push_back(hertz);
            }
            sound.milliseconds = number(w[3], 1, kMaxSoundMs, line);
            out.sounds.push_back(sound);
        } else {
            fail(line, "unknown item \"" + kind + "\"");
        }
    }
    // By now `line` is the number of the last line, not of the one that opened the atlas.
    if (open) fail(line, "the atlas " + open->list + " has no closing }");
    return out;
}

}  // namespace art
