#pragma once
#include <string>

class CCProgressTimer;
class CCScale9Sprite;
class CCSprite;

// Small shared helpers of the panels, cards, HUD and tips: images by quality or resource type
// (names in the sprite-frame cache, or image files of that name, under "layout/layoutpic/"),
// horizontal progress bars, the short duration text of the panels and a channel's variant of a
// text. Kept in their own namespace: the duration text here is not the one of TextFormat.
namespace UIHelpers {

// Box, frame and the two item-frame images of a quality 1 to 4; "" for any other quality.
std::string qualityBoxPath(int quality);
std::string qualityFramePath(int quality);
std::string itemFramePath(int quality);
std::string itemFramePath2(int quality);

// The icon of a resource (0 gold, 1 wood, 2 meat, 3 diamonds) in a size (the callers use 1, 2
// and 4); "" for a type above 3.
std::string resourceIconPath(unsigned type, int size);

// A new autoreleased bar over a sprite of the frame's name that fills from left to right, at
// the percentage (kept within 0 to 100 by the timer); null when no sprite can be made.
CCProgressTimer* makeProgressBar(const char* frameName, float percentage);

// Shows the frame of the name (a cached frame, else an image file of that name) in the sprite;
// false, the sprite unchanged, when there is no sprite or no such frame. An empty name is no
// frame: no file is asked for.
bool showFrame(CCSprite* sprite, const std::string& frameName);
// Shows no picture in the sprite (an empty image path): it keeps its place and draws nothing.
// Nothing without a sprite.
void clearFrame(CCSprite* sprite);
// The same for a nine-slice sprite, which keeps the size it had.
bool showFrame(CCScale9Sprite* sprite, const std::string& frameName);

// At most two units: days with hours, hours with minutes, minutes with seconds, or one unit
// alone with a blank on each side (" 1d ", "1d 1h", " 5s "), in durationUnits.h's words.
std::string formatDuration(int seconds);

// The picture the string table names under the key (a chapter's picture, a skill's icon); ""
// for a key the table lacks: a key not found names no file, so the table's not-found text is
// never asked for as one, and the picture is left out.
std::string tablePicture(const std::string& key);

// The string-table text under "<key>_<code>" with the code of the channel (-1 the build's
// own), or "" when the table has no such key.
std::string channelText(const char* key, int channel);

// The client-configuration value under "<key>_<code>" with the code of the build's channel, or
// "" when the configuration has no such key.
std::string channelConfig(const char* key);

}  // namespace UIHelpers
