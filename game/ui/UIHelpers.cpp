/*
 * Gives UI code its picture paths, sprite frame changes, duration texts and per-channel strings.
 * The path functions answer an unknown quality or type with an empty string, and showFrame takes
 * an empty name as nothing to do, so the two can be chained without a check between them. The
 * lookups likewise turn a missing entry into an empty string.
 */
#include "game/ui/UIHelpers.h"

#include <cstdio>

#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "game/data/ClientConfig.h"
#include "game/data/StringTable.h"
#include "game/data/durationUnits.h"
#include "game/foundation/AccountPlatform.h"

namespace UIHelpers {

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;

// The image of a quality 1 to 4 from its table, "" otherwise.
std::string byQuality(const char* const (&paths)[4], int quality) {
    // Qualities start at 1 and the table at 0, so quality 1 reads paths[0] and quality 4 reads
    // paths[3]; 0 and 5 are turned away before they can index outside the table.
    if (quality < 1 || quality > 4) return "";
    return paths[quality - 1];
}

}  // namespace

std::string qualityBoxPath(int quality) {
    static const char* const paths[4] = {
        "layout/layoutpic/c_BK_xianlan.png", "layout/layoutpic/c_BK_xianlan1.png",
        "layout/layoutpic/c_BK_xianlan2.png", "layout/layoutpic/c_BK_xianlan3.png"};
    return byQuality(paths, quality);
}

std::string qualityFramePath(int quality) {
    static const char* const paths[4] = {
        "layout/layoutpic/c_zd_lv.png", "layout/layoutpic/c_zd_lanban.png",
        "layout/layoutpic/c_zd_zi.png", "layout/layoutpic/c_bk_jukuang1.png"};
    return byQuality(paths, quality);
}

std::string itemFramePath(int quality) {
    static const char* const paths[4] = {
        "layout/layoutpic/c_dj0.png", "layout/layoutpic/c_dj0_1.png",
        "layout/layoutpic/c_dj0_2.png", "layout/layoutpic/c_dj0_3.png"};
    return byQuality(paths, quality);
}

std::string itemFramePath2(int quality) {
    static const char* const paths[4] = {
        "layout/layoutpic/c_dj1.png", "layout/layoutpic/c_dj1_1.png",
        "layout/layoutpic/c_dj1_2.png", "layout/layoutpic/c_dj1_3.png"};
    return byQuality(paths, quality);
}

// The size becomes part of the file name unchecked: type 0 with size 2 gives c_jinbi2.png. A
// negative type turns into a large unsigned value and lands in the default case.
std::string resourceIconPath(unsigned type, int size) {
    switch (type) {
        case 0: return "layout/layoutpic/c_jinbi" + std::to_string(size) + ".png";
        case 1: return "layout/layoutpic/c_mutou" + std::to_string(size) + ".png";
        case 2:
            // Meat has three pictures named apart from their size.
            if (size == 1) return "layout/layoutpic/c_roupai.png";
            if (size == 2) return "layout/layoutpic/c_roupai1.png";
            // Any size other than 1 or 2 gets this picture.
            return "layout/layoutpic/c_roupai2.png";
        case 3: return "layout/layoutpic/c_zuan" + std::to_string(size) + ".png";
        default: return "";
    }
}

CCProgressTimer* makeProgressBar(const char* frameName, float percentage) {
    CCProgressTimer* bar = CCProgressTimer::create(CCSprite::createWithSpriteFrameName(frameName));
    if (!bar) return nullptr;
    bar->setType(kCCProgressTimerTypeBar);
    // A midpoint at the left edge and a change rate along x alone make the bar grow from left to
    // right at full height; at 50 its left half shows.
    bar->setMidpoint(CCPoint(0, 0));
    bar->setBarChangeRate(CCPoint(1, 0));
    bar->setPercentage(percentage);
    return bar;
}

// False means the sprite is missing, the name is empty or the frame is not in the cache; the
// sprite then keeps its old picture.
bool showFrame(CCSprite* sprite, const std::string& frameName) {
    if (!sprite || frameName.empty()) return false;
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str());
    if (!frame) return false;
    sprite->setDisplayFrame(frame);
    return true;
}

void clearFrame(CCSprite* sprite) {
    if (!sprite) return;
    sprite->setTexture(nullptr);
    // Dropping the texture leaves the old rectangle in place, so it is emptied as well.
    sprite->setTextureRect(CCRect(0, 0, 0, 0));
}

bool showFrame(CCScale9Sprite* sprite, const std::string& frameName) {
    if (!sprite || frameName.empty()) return false;
    CCSpriteFrame* frame =
        CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName.c_str());
    if (!frame) return false;
    // Setting a frame can reset a nine-part sprite to the size of the picture, so the size it was
    // stretched to is kept and put back.
    const CCSize size = sprite->getContentSize();
    sprite->setSpriteFrame(frame);
    sprite->setContentSize(size);
    return true;
}

// Shows at most two neighbouring units and drops the smaller rest. A single unit gets a space on
// both sides. 90000 seconds are 25 hours, so hours is 1 and the text is 1 day 1 hour.
std::string formatDuration(int s) {
    const int days = s / kSecondsPerDay;
    const int hours = s / kSecondsPerHour % 24;
    const int minutes = s / kSecondsPerMinute % 60;
    const int seconds = s % kSecondsPerMinute;
    const DurationUnits& units = durationUnits();
    const auto part = [](int value, const std::string& unit) {
        return std::to_string(value) + unit;
    };
    if (s >= kSecondsPerDay && hours != 0)
        return part(days, units.day) + " " + part(hours, units.hour);
    // Reached with a whole number of days plus less than an hour: 88200 seconds give 1 day, and
    // the 30 minutes are not shown.
    if (s >= kSecondsPerDay) return " " + part(days, units.day) + " ";
    if (hours >= 1 && minutes != 0)
        return part(hours, units.hour) + " " + part(minutes, units.minute);
    // In the same way 3605 seconds show as 1 hour, without the 5 seconds.
    if (hours >= 1) return " " + part(hours, units.hour) + " ";
    // Zero ends up here and reads as 0 seconds, so the text is never empty.
    if (minutes < 1) return " " + part(seconds, units.second) + " ";
    if (seconds != 0) return part(minutes, units.minute) + " " + part(seconds, units.second);
    return " " + part(minutes, units.minute) + " ";
}

std::string tablePicture(const std::string& key) {
    const char* name = StringTable::shared().find(key.c_str());
    // A std::string must not be built from a null pointer, hence the test.
    return name ? name : "";
}

std::string channelText(const char* key, int channel) {
    // The channel's code is appended to the key: key "tip" and code "x" look up "tip_x". There is
    // no fallback to the plain key.
    const std::string code = AccountPlatform::instance()->channelCode(channel);
    const std::string variant = std::string(key) + "_" + code;
    const char* text = StringTable::shared().find(variant.c_str());
    return text ? text : "";
}

std::string channelConfig(const char* key) {
    // Asks for the code with channel -1 instead of one named by the caller, and reads the client
    // configuration, not the string table.
    const std::string code = AccountPlatform::instance()->channelCode(-1);
    const std::string variant = std::string(key) + "_" + code;
    const char* value = clientConfig().getString(variant.c_str());
    return value ? value : "";
}

}  // namespace UIHelpers
