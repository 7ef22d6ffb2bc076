/*
 * Looks a character up in a fixed table by linear search and answers true when it is listed.
 */
#include "engine/core/ccClosingMark.h"

#include <algorithm>
#include <iterator>

namespace {
// Entries are whole code points, so text must be decoded first. The straight ASCII quotes, which
// open as well as close, are not listed.
constexpr char32_t kClosingMarks[] = {
    U'!',   U')', U',', U'.', U':', U';', U'?', U']', U'}',
    0x2019,  // ’
    0x201D,  // ”
    0x2026,  // …
    0x3001,  // 、
    0x3002,  // 。
    0x3009,  // 〉
    0x300B,  // 》
    0x300D,  // 」
    0x300F,  // 』
    0x3011,  // 】
    0x3015,  // 〕
    0x3017,  // 〗
    0x3019,  // 〙
    0x301B,  // 〛
    0xFF01,  // ！
    0xFF09,  // ）
    0xFF0C,  // ，
    0xFF0E,  // ．
    0xFF1A,  // ：
    0xFF1B,  // ；
    0xFF1F,  // ？
    0xFF3D,  // ］
    0xFF5D,  // ｝
};
}  // namespace

bool ccIsClosingMark(char32_t c) {
    return std::find(std::begin(kClosingMarks), std::end(kClosingMarks), c) !=
           std::end(kClosingMarks);
}
