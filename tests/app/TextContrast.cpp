/*
 * Judges whether the words on a screen stand out from what lies under them, by comparing the
 * colours of drawn pixels. A label with a node of its own is read from two drawings, one with it
 * and one with it hidden, so that the pixels that differ are its ink. Words painted into a picture
 * cannot be hidden and are read from the first drawing alone, against its commonest colour. Both
 * ways end in one contrast figure, where 0 means that no ink was found.
 */
#include "tests/app/TextContrast.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "engine/CCNode.h"

namespace legibility {

namespace {

// WCAG's relative luminance of an sRGB channel value.
double linear(uint8_t value) {
    const double c = value / 255.0;
    // Values up to 10 take the straight branch (10 / 255 is 0.0392), those from 11 on the power.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const Rgba& colour) {
    // Filled on the first call: the power is costly and this runs twice for a pixel compared,
    // while a channel has only 256 values.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> made{};
        for (int v = 0; v < 256; ++v) made[v] = linear(static_cast<uint8_t>(v));
        return made;
    }();
    return 0.2126 * table[colour.r] + 0.7152 * table[colour.g] + 0.0722 * table[colour.b];
}

// Alpha is left out, as it is in packed(), so the two agree on which colours are the same.
bool sameColour(const Rgba& a, const Rgba& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

CCRect grown(const CCRect& box, float by) {
    return CCRect(box.getMinX() - by, box.getMinY() - by, box.size.width + 2 * by,
                  box.size.height + 2 * by);
}

// Boxes that only share an edge count as apart.
bool apart(const CCRect& a, const CCRect& b) {
    return a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() || a.getMaxY() <= b.getMinY() ||
           b.getMaxY() <= a.getMinY();
}

// The pixels of the area's drawing that the world box covers, cut to the drawing.
PixelBox pixelsOf(const CCRect& box, const CCRect& area, int width, int height) {
    // World y grows upwards and rows downwards, so rows are counted from the area's top edge, one
    // pixel to a point. In an area 320 high, a box from y 100.5 to 120.2 covers rows 199 to 219: a
    // pixel touched in part is taken whole.
    const int left = std::max(0, static_cast<int>(std::floor(box.getMinX() - area.getMinX())));
    const int right = std::min(width, static_cast<int>(std::ceil(box.getMaxX() - area.getMinX())));
    const int top = std::max(0, static_cast<int>(std::floor(area.getMaxY() - box.getMaxY())));
    const int bottom =
        std::min(height, static_cast<int>(std::ceil(area.getMaxY() - box.getMinY())));
    // A box wholly outside the drawing gets a size of 0, so the loops over it read nothing.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// The box around the grown boxes of the labels, with a point to spare for the drawing's rounding:
// the part of a drawing whose pixels the labels' measures read.
CCRect inksOf(const std::vector<const ShownLabel*>& labels) {
    float left = 0, bottom = 0, right = 0, top = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        const CCRect ink = grown(labels[i]->shown, kInkMargin + 1);
        // The first label sets the bounds; starting from the zeros would stretch the box to the
        // origin.
        left = i == 0 ? ink.getMinX() : std::min(left, ink.getMinX());
        bottom = i == 0 ? ink.getMinY() : std::min(bottom, ink.getMinY());
        right = i == 0 ? ink.getMaxX() : std::max(right, ink.getMaxX());
        top = i == 0 ? ink.getMaxY() : std::max(top, ink.getMaxY());
    }
    return CCRect(left, bottom, right - left, top - bottom);
}

std::string ratioText(double ratio) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f:1", ratio);
    return text;
}

}  // namespace

double contrastRatio(const Rgba& a, const Rgba& b) {
    const double la = luminance(a), lb = luminance(b);
    // Runs from 1 for equal luminances to 21 for black on white (1.05 / 0.05), whichever colour
    // comes first. The 0.05 also keeps the divisor above zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

namespace {

// The figure of a text's ink: the least contrast of its most contrasting share, at least one
// pixel; 0 without ink.
double figureOf(std::vector<double>& ink) {
    if (ink.empty()) return 0;
    // If the share were 0.25, 8 values would give rank 6: the lesser of the two highest is the
    // figure, so a few stray pixels do not decide it. The search reorders the caller's vector.
    const size_t rank = static_cast<size_t>(std::floor(ink.size() * (1 - kInkShare)));
    const auto at = ink.begin() + static_cast<std::ptrdiff_t>(std::min(rank, ink.size() - 1));
    std::nth_element(ink.begin(), at, ink.end());
    return *at;
}

uint32_t packed(const Rgba& colour) {
    return static_cast<uint32_t>(colour.r) << 16 | static_cast<uint32_t>(colour.g) << 8 | colour.b;
}

}  // namespace

// Both drawings must hold the whole box. As a true ratio is at least 1, a result of 0 can only
// mean that no pixel changed.
double inkContrast(const RgbaImage& with, const RgbaImage& without, const PixelBox& box) {
    std::vector<double> ink;
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x) {
            const Rgba drawn = with.at(x, y), under = without.at(x, y);
            if (!sameColour(drawn, under)) ink.push_back(contrastRatio(drawn, under));
        }
    return figureOf(ink);
}

double paintedContrast(const RgbaImage& drawn, const PixelBox& box) {
    std::map<uint32_t, std::pair<int, Rgba>> counts;
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x) {
            auto& [count, colour] = counts[packed(drawn.at(x, y))];
            ++count;
            colour = drawn.at(x, y);
        }
    if (counts.empty()) return 0;
    // The fill is the colour with the most pixels: of 70 blue and 30 white ones, blue is the fill
    // and the 30 white are the ink. The words must therefore cover less than their ground.
    const Rgba fill =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second.first < b.second.first;
        })->second.second;
    std::vector<double> ink;
    for (int y = box.top; y < box.top + box.height; ++y)
        for (int x = box.left; x < box.left + box.width; ++x)
            if (!sameColour(drawn.at(x, y), fill))
                ink.push_back(contrastRatio(drawn.at(x, y), fill));
    return figureOf(ink);
}

std::vector<std::string> contrastFaults(const std::vector<ShownLabel>& labels, const CCRect& area,
                                        const std::function<void(RgbaImage&, const CCRect&)>& draw,
                                        Drawings& drawings) {
    std::vector<const ShownLabel*> measured;
    for (const ShownLabel& label : labels) {
        const float whole = label.box.size.width * label.box.size.height;
        // Labels without a size, or mostly cut off, are not judged.
        if (whole > 0 &&
            label.shown.size.width * label.shown.size.height >= whole * kLeastShownShare)
            measured.push_back(&label);
    }
    if (measured.empty()) return {};
    // Sets of labels whose inks cannot meet, each hidden at once; a picture's words are read on
    // the one drawing with them.
    std::vector<std::vector<const ShownLabel*>> sets;
    for (const ShownLabel* label : measured) {
        if (label->painted) continue;
        const CCRect ink = grown(label->shown, kInkMargin);
        // Each label joins the first set it fits: if A and B overlap and C is clear of both, the
        // sets are A with C, and B, which takes two drawings in place of three. Were overlapping
        // labels hidden together, a changed pixel could not be put down to one of them.
        auto set = std::find_if(sets.begin(), sets.end(), [&ink](const auto& members) {
            return std::all_of(members.begin(), members.end(), [&ink](const ShownLabel* other) {
                return apart(ink, grown(other->shown, kInkMargin));
            });
        });
        if (set == sets.end()) set = sets.emplace(sets.end());
        set->push_back(label);
    }
    RgbaImage& with = drawings.with;
    RgbaImage& without = drawings.without;
    // Drawn once, while the labels are still visible; each set is compared with it.
    draw(with, inksOf(measured));
    std::vector<std::string> faults;
    for (const ShownLabel* label : measured) {
        if (!label->painted) continue;
        const double contrast =
            paintedContrast(with, pixelsOf(label->shown, area, with.width(), with.height()));
        if (contrast == 0)
            faults.push_back("the words of " + label->name + " have the colour of its fill");
        else if (contrast < kLeastContrast)
            faults.push_back("the words of " + label->name + " stand out from its fill at " +
                             ratioText(contrast) + ", under " + ratioText(kLeastContrast));
    }
    for (const auto& set : sets) {
        for (const ShownLabel* label : set) label->node->setVisible(false);
        draw(without, inksOf(set));
        // Shown again before the next set is drawn and before the return below, so that only one
        // set is ever missing from a drawing and the scene is left with its labels visible.
        for (const ShownLabel* label : set) label->node->setVisible(true);
        // The pixel boxes are cut to the first drawing's size and would not fit a second of
        // another size. The faults found so far are still returned.
        if (without.width() != with.width() || without.height() != with.height()) {
            faults.push_back("the screen could not be drawn to read its colours");
            return faults;
        }
        for (const ShownLabel* label : set) {
            const double contrast = inkContrast(
                with, without,
                pixelsOf(grown(label->shown, kInkMargin), area, with.width(), with.height()));
            if (contrast == 0)
                faults.push_back(label->name +
                                 " changes no pixel: it has the colour of what lies under it");
            else if (contrast < kLeastContrast)
                faults.push_back(label->name + " stands out from what lies under it at " +
                                 ratioText(contrast) + ", under " + ratioText(kLeastContrast));
        }
    }
    return faults;
}

}  // namespace legibility
