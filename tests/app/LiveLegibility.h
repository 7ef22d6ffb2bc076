// What a player cannot read on a screen, measured on its node tree where the nodes stand:
// nothing is drawn, the boxes of the nodes are compared. A player cannot read
// - two texts over each other (a picture with words counts as a text: a button's picture
//   that carries a word is the button's title, and a label over it a second one);
// - a text that runs outside the panel, button or plate that holds it (the last picture drawn
//   under its middle, else the picture it hangs from), or a picture drawn over it;
// - a text drawn over a part of an icon (a picture of an icon's size drawn on its holder before
//   it, whose middle it leaves): the icon hides its first or last letters where it belongs
//   beside it;
// - a picture with words drawn smaller than its own size, scaled unevenly or with its words
//   below a readable size (its words squeezed);
// - a text or a picture with words drawn mirrored, its words reading backwards (a picture the
//   pack paints mirrored reads right only where it is drawn mirrored);
// - a picture laid over a button that spreads past the button;
// - a button marked by nothing but a letter that is no sign ("X" closes, "i" informs; an "H"
//   tells nothing);
// - a popup shown without a dim (a menu beside the finger) whose panel stands past the panel of
//   the popup it opens on, over what that panel leaves seen;
// - a text outside the visible screen, a button cut by its edge, a row cut by the edge of its
//   scroll view; a row of a scroll view is read on the part of it the view shows, and what the
//   view shows past the edge of the picture under its middle (its panel) is cut by that edge;
// - a text whose middle lies on a fill bar and that runs past the bar's end, part on the bar and
//   part on what the bar leaves, or a text over a bar of its own colour;
// - with the figure rule, a figure that does not tell what it counts: no caption stands before
//   it on its line, no icon beside it, and it lies on no icon or card of its own (an icon or
//   card counts while a popup's panel leaves its middle seen);
// - a popup's close button ("X") over another button of its popup;
// - a node or a text field of a popup's panel that reaches past the panel's edge;
// - a glow of a popup over what the screen under it shows (the HUD's counters beside it);
// - a line of a label that begins with a closing mark ("。", "，", "」" ...);
// - with the rule's purse (Rules::canPay), a price the player cannot pay not drawn red: a
//   figure after a currency's icon by the button that takes it.
// What a popup's panel lies on, or one of its pictures wholly covers, is hidden under the popup
// and counts no more; a picture of the popup outside its panel that covers a part of a text
// under the popup is drawn over it. Tints and glows hide
// nothing. A text field is read for what is typed into it as it shows it (a password's stars),
// never for its placeholder. The colours of the labels left to be read, and of the words the
// pictures carry (but those of a button that takes no taps), are measured on drawn pixels by
// the rule of TextContrast.h. Each fault names the nodes by their text, class and child
// path under the measured root (child numbers from 1, as the label texts of the pack index them).
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/CCNode.h"
#include "engine/core/CCGeometry.h"
#include "tools/pack/RgbaImage.h"

class CCTexture2D;

namespace legibility {

// How far a box may pass another's edge, in points, before it counts: the labels' boxes carry
// the font's blank above and below its letters.
constexpr float kSlack = 1;

// The smallest letters, in points, that a picture shrunk whole may draw its words at and stay
// readable: the size of the game's smallest labels.
constexpr float kReadableWords = 12;

// Whether the inner box lies in the outer one, within kSlack.
bool within(const CCRect& inner, const CCRect& outer);

// The words a picture of the pack carries and the size of their box, as the pack's painter
// lays them in the middle of the picture.
struct Words {
    std::string text;
    CCSize size;
    float points = 0;  // the size of the letters in the picture; 0 when not known
};

// The whole content of a file; empty when it cannot be read.
std::string fileText(const std::string& path);

// The pictures of the pack (its descriptions under the data folder) that carry words, by
// their file or frame name. A single character (a digit, a letter, "+", "X") marks an icon and
// is no title.
std::map<std::string, Words> wordedPictures(const std::string& dataFolder);
// The pictures of the pack that the texts under them show through (tints, glows, clear ones),
// by file name.
std::set<std::string> seeThroughPictures(const std::string& dataFolder);

// Whether each picture of the pack with words is painted mirrored (for a node the game shows
// mirrored), by file name, the languages' own ("local/...") included.
std::map<std::string, bool> mirroredPictures(const std::string& dataFolder);

// The colour each picture of the pack is painted in and each bitmap font's letters are drawn in,
// by the file name of the picture or the font's picture.
std::map<std::string, Rgba> paintedColours(const std::string& dataFolder);

// The one character each picture of the pack marked by a single character carries, by file name.
std::map<std::string, std::string> markedPictures(const std::string& dataFolder);

// The pictures as the textures the language in force shows: those of the named files that the
// texture of a file gives (null for a file the game does not have). A language's own picture
// stands in for the one of the same name: its painting counts for the texture the name gives.
struct Pictures {
    std::map<const CCTexture2D*, Words> words;
    std::set<const CCTexture2D*> seeThrough;
    std::set<const CCTexture2D*> mirrored;
    std::map<const CCTexture2D*, Rgba> colours;
    std::map<const CCTexture2D*, std::string> marks;
};
Pictures texturesOf(const std::map<std::string, Words>& worded,
                    const std::set<std::string>& seeThrough,
                    const std::function<CCTexture2D*(const std::string&)>& textureOf,
                    const std::map<std::string, bool>& mirrored = {},
                    const std::map<std::string, Rgba>& colours = {},
                    const std::map<std::string, std::string>& marks = {});

struct Rules {
    // The visible area, in world points.
    CCRect visible;
    // Whether every text and button must lie in the visible area (a screen, or a layout that
    // fills it).
    bool wholeScreen = false;
    // Whether every figure needs a caption.
    bool figures = false;
    // Whether the rows of a list scroll in and out under its edge (the screens as they run), or
    // stand where they must be read (a layout's rows as it places them).
    bool rowsScroll = false;
    // Whether the player can pay the amount in the currency the picture is the icon of; none
    // for a picture of no currency. Without it prices are not read.
    std::function<std::optional<bool>(CCNode* picture, long long amount)> canPay;
};

// A label left to be read on the screen, or the words a picture carries, for the rule of their
// colours (TextContrast.h): not under a popup's panel or its dim, no picture told as drawn over
// it.
struct ShownLabel {
    CCNode* node;          // the label, or the picture
    std::string name;      // as the faults name it
    CCRect box;            // in world space
    CCRect shown;          // the part of the box within its scroll view and the visible area
    bool painted = false;  // words painted into the picture: read against the picture's fill
};

struct Reading {
    std::vector<std::string> faults;  // one line each
    std::vector<ShownLabel> labels;   // in drawing order
};

// The faults of the tree under root (its ancestors taken as shown) and the labels left to be
// read. The nodes of skipped (the scrolled map of a world, say) and their children are not
// measured.
Reading read(CCNode* root, const Pictures& pictures, const Rules& rules,
             const std::set<const CCNode*>& skipped = {});
std::vector<std::string> readingFaults(CCNode* root, const Pictures& pictures, const Rules& rules,
                                       const std::set<const CCNode*>& skipped = {});

}  // namespace legibility
