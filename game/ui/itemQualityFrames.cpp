/*
 * Maps an item's quality to the path of one of its pictures. Three parallel tables share one
 * lookup, so a quality stands at the same position in each of them.
 */
#include "game/ui/itemQualityFrames.h"

namespace {

constexpr int kQualities = 4;
constexpr const char* kFrames[kQualities] = {
    "layout/layoutpic/c_lh_lvzhao.png", "layout/layoutpic/c_lh_lanzhao.png",
    "layout/layoutpic/c_lh_zizhao.png", "layout/layoutpic/c_lh_chengzhao.png"};
constexpr const char* kBackgrounds[kQualities] = {
    "layout/layoutpic/c_lhbb_lv.png", "layout/layoutpic/c_lhbb_lan.png",
    "layout/layoutpic/c_lhbb_zi.png", "layout/layoutpic/c_lhbb_cheng.png"};
// Ordered by quality like the other tables, not by the number in the file name.
constexpr const char* kAwardBackgrounds[kQualities] = {
    "layout/layoutpic/cj_wenhaoban2.png", "layout/layoutpic/cj_wenhaoban1.png",
    "layout/layoutpic/cj_wenhaoban4.png", "layout/layoutpic/cj_wenhaoban3.png"};

// Taking the array by reference fixes its length at kQualities, so the range check fits each
// table. Quality 1 reads names[0], 4 reads names[3], and 0 or 5 gives "".
std::string pick(const char* const (&names)[kQualities], int quality) {
    return quality >= 1 && quality <= kQualities ? names[quality - 1] : "";
}

}  // namespace

std::string itemQualityFrame(int quality) {
    return pick(kFrames, quality);
}

std::string itemQualityBackground(int quality) {
    return pick(kBackgrounds, quality);
}

std::string itemAwardBackground(int quality) {
    return pick(kAwardBackgrounds, quality);
}
