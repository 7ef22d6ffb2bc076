#pragma once
#include <algorithm>
#include <ostream>

#include "tests/support/RgbaImage.h"

// The smallest rectangle of a frame (pixels, rows from the top) that holds every pixel
// differing from the background; empty when there is none.
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive

    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }

    static InkBox of(const RgbaImage& frame, const Rgba& background) {
        InkBox box{frame.width(), frame.height(), 0, 0};
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                if (frame.at(x, y) == background) continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        return box.empty() ? InkBox{} : box;
    }
};

inline std::ostream& operator<<(std::ostream& out, const InkBox& box) {
    return out << "[" << box.left << ", " << box.top << " .. " << box.right << ", " << box.bottom
               << ")";
}
