#include "tests/app/LiveLegibility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <tuple>
#include <utility>

#include "engine/CCLayer.h"
#include "engine/CCProtocols.h"
#include "engine/core/CCArray.h"
#include "engine/core/ccClosingMark.h"
#include "engine/extension/CCControlButton.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCLabelBMFont.h"
#include "engine/nodes/CCLabelTTF.h"
#include "engine/nodes/CCProgressTimer.h"
#include "engine/nodes/CCSprite.h"
#include "engine/nodes/CCSpriteBatchNode.h"
#include "engine/nodes/CCTextFieldTTF.h"
#include "engine/platform/CCFont.h"
#include "game/ui/CoverButton.h"
#include "game/ui/PopLayer.h"
#include "game/ui/TouchesSwallower.h"
#include "tests/support/NodeBoxes.h"
#include "tests/support/NumberCaptions.h"
#include "tools/pack/ArtText.h"

namespace legibility {

namespace fs = std::filesystem;

bool within(const CCRect& inner, const CCRect& outer) {
    return inner.getMinX() >= outer.getMinX() - kSlack &&
           inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack &&
           inner.getMaxY() <= outer.getMaxY() + kSlack;
}

namespace {

// Below this alpha a picture is a tint or a glow that the texts under it show through; below
// this opacity a node's picture is a glow that comes and goes (a badge's pulse stays above).
constexpr uint8_t kSeeThroughAlpha = 0xc0;
constexpr uint8_t kGlowOpacity = 0x80;
// The largest picture that is an icon (a caption before a figure), and the largest one that is
// a card of its own (a soldier's or an item's picture with its count on it), in points.
constexpr float kLargestIcon = 64;
constexpr float kLargestCard = 200;
// The width a label without a box of its own is laid out in: its lines are its text's own.
constexpr float kUnwrapped = 1e9f;
// The largest amount a figure is read as.
constexpr long long kLargestAmount = 1LL << 40;
// How far from a price its currency's icon stands, and the button that takes it, in points.
constexpr float kPriceIconGap = 12;
constexpr float kPriceReach = 32;
// The letters of a price the player cannot pay: red, the store's (255, 0, 0) as drawn.
constexpr uint8_t kRedChannel = 0xc0;
constexpr uint8_t kOtherChannels = 0x40;

// The characters of a UTF-8 text.
size_t characters(const std::string& text) {
    return std::count_if(text.begin(), text.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

// Whether two boxes share more than a sliver.
bool cross(const CCRect& a, const CCRect& b) {
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) > kSlack &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) > kSlack;
}

// The part of a box within another that it crosses.
CCRect cut(const CCRect& box, const CCRect& within) {
    const float left = std::max(box.getMinX(), within.getMinX());
    const float bottom = std::max(box.getMinY(), within.getMinY());
    return CCRect(left, bottom, std::min(box.getMaxX(), within.getMaxX()) - left,
                  std::min(box.getMaxY(), within.getMaxY()) - bottom);
}

bool contains(const CCRect& box, const CCPoint& point) {
    return point.x >= box.getMinX() && point.x <= box.getMaxX() && point.y >= box.getMinY() &&
           point.y <= box.getMaxY();
}

// Whether a label's text is a bare figure: it holds a digit and names nothing. A time of day
// ("02:18") reads as one.
bool isFigure(const std::string& text) {
    static const std::regex time("\\s*[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?\\s*");
    return text.find_first_of("0123456789") != std::string::npos &&
           !numberCaptions::namesSomething(text) && !std::regex_match(text, time);
}

// A node's child path as the faults name it.
std::string where(const std::string& path) {
    return path.empty() ? std::string("root") : path.substr(1);
}

// Something drawn, in drawing order.
struct Item {
    Item(std::string name, const CCRect& box, bool text = false, bool button = false)
        : name(std::move(name)), box(box), text(text), button(button) {}

    std::string name;  // for the messages
    CCRect box;
    bool text = false;           // a label, or a picture with words
    bool button = false;         // a control button's picture
    bool figure = false;         // a label that shows a figure
    bool typed = false;          // the entry of a text field: its field's caption tells what it is
    bool sprite = false;         // a picture of its own (no plate, bar or button)
    bool bar = false;            // a fill bar, which holds nothing: it grows and shrinks
    std::optional<Rgba> colour;  // a label's letters' or a bar's, where the pack tells it
    int group = 0;               // the scroll view it lies in (cut to its area), 0 for none
    int layer = 0;               // the popup it belongs to, 0 for what lies under every popup
    int hanger = -1;             // the item of the nearest picture it hangs from
    CCRect clip;                 // the scroll view's area
    bool hidden = false;  // under a popup's panel, or wholly under a picture of a popup drawn later
    bool covered = false;  // hidden, its middle too: nothing of it is seen to tell a figure's kind
    bool drawnOver = false;   // a picture drawn over it is told: its colours are not read again
    CCNode* label = nullptr;  // the label node of a text that is one
    CCNode* node = nullptr;   // the node drawn: the label, or the picture (its words' too)
    bool closer = false;      // a button marked by the "X" that closes its popup
    bool inactive = false;    // the words of a button that takes no taps: as WCAG has it, no
                              // contrast is asked of them
    int panel = -1;           // the panel (of the measure's list) of the popup it is drawn on
};

// A see-through picture drawn (a glow, a tint), where it lies.
struct Glow {
    std::string name;
    CCRect box;
    int layer = 0;
};

// Where a node stands in the walk: the scroll view and popup it is in, the picture it hangs
// from.
struct Place {
    std::optional<CCRect> clip;
    int group = 0;
    int layer = 0;
    int hanger = -1;
    int panel = -1;  // the panel it is drawn on: the popup's panel is one of its ancestors
};

class Measure {
public:
    Measure(const Pictures& pictures, const std::set<const CCNode*>& skipped)
        : m_pictures(pictures), m_skipped(skipped) {}

    std::vector<Item> items;
    std::vector<std::string> faults;
    // The panels of the popups (their framed boxes), by popup, and their child paths.
    std::vector<std::pair<int, CCRect>> panels;
    std::vector<std::string> panelPaths;
    // The boxes the popups dim (those shown with some opacity), by popup.
    std::vector<std::pair<int, CCRect>> dims;
    // The boxes of the controls that dim and block what was drawn before them within a popup
    // (a door's halves over the band it shuts), each with the number of items drawn before it.
    std::vector<std::pair<size_t, CCRect>> veils;
    // The group each scroll view lies in, by the scroll view's group (its index less one).
    std::vector<int> outerGroups;
    // The glows and tints shown, in drawing order.
    std::vector<Glow> glows;

    void walk(CCNode* node, const std::string& path, Place place) {
        if (!node->isVisible() || m_skipped.count(node)) return;
        // A node of no opacity draws nothing of its own, a picture of little is a tint or a glow;
        // their children draw as they are.
        auto* rgba = dynamic_cast<CCRGBAProtocol*>(node);
        const bool label = dynamic_cast<CCLabelProtocol*>(node) != nullptr;
        const bool drawn = !rgba || rgba->getOpacity() >= (label ? 1 : kGlowOpacity);
        // A glow is painted see-through; a solid picture faded in and out is a blot over what
        // lies under it.
        if (auto* sprite = dynamic_cast<CCSprite*>(node);
            sprite && !label && !drawn && rgba->getOpacity() > 0 && sprite->getTexture() &&
            !m_pictures.seeThrough.count(sprite->getTexture()))
            faults.push_back("sprite " + where(path) + " is a solid picture shown faded");
        if (auto* sprite = dynamic_cast<CCSprite*>(node);
            sprite && !label && rgba->getOpacity() > 0 && sprite->getTexture() &&
            m_pictures.seeThrough.count(sprite->getTexture()))
            glows.push_back({"glow " + where(path), nodeBoxes::worldBox(node), place.layer});
        if (auto* popup = dynamic_cast<PopLayer*>(node)) {
            place.layer = ++m_layers;
            if (popup->getOpacity() > 0) dims.emplace_back(place.layer, nodeBoxes::worldBox(popup));
            if (CCNode* panel = node->getChildByTag(PopLayer::kPanelTag);
                panel && panel->isVisible()) {
                m_panelOf[panel] = static_cast<int>(panels.size());
                panels.emplace_back(place.layer, nodeBoxes::worldBox(panel));
                panelPaths.push_back(path);
            }
        }
        if (auto panel = m_panelOf.find(node); panel != m_panelOf.end())
            place.panel = panel->second;
        if (auto* veil = dynamic_cast<TouchesSwallower*>(node);
            veil && veil->getDimLayer() && veil->getDimLayer()->getOpacity() > 0)
            veils.emplace_back(items.size(), nodeBoxes::worldBox(node));
        std::vector<CCNode*> children;
        std::map<CCNode*, std::string> paths;
        if (CCArray* list = node->getChildren()) {
            int number = 0;
            for (CCObject* child : *list) {
                auto* c = static_cast<CCNode*>(child);
                children.push_back(c);
                paths[c] = path + "/" + std::to_string(++number);
            }
        }
        std::stable_sort(children.begin(), children.end(),
                         [](CCNode* a, CCNode* b) { return a->getZOrder() < b->getZOrder(); });
        auto behind = std::find_if(children.begin(), children.end(),
                                   [](CCNode* c) { return c->getZOrder() >= 0; });
        Place inner = place;
        if (auto* scroll = dynamic_cast<CCScrollView*>(node)) {
            const CCSize size = scroll->getViewSize();
            inner.clip = CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height),
                                                    node->nodeToWorldTransform());
            inner.group = ++m_groups;
            outerGroups.push_back(place.group);
        }
        for (auto it = children.begin(); it != behind; ++it) walk(*it, paths[*it], inner);
        const int self = drawn ? classify(node, path, place) : -1;
        if (self >= 0 && !items[self].text) inner.hanger = self;
        // A label's letters, a plate's pieces and a bar's picture are not pictures of their own.
        if (dynamic_cast<CCScale9Sprite*>(node) || dynamic_cast<CCLabelBMFont*>(node) ||
            dynamic_cast<CCLabelTTF*>(node) || dynamic_cast<CCProgressTimer*>(node))
            return;
        for (auto it = behind; it != children.end(); ++it) {
            if (auto* button = dynamic_cast<CCControlButton*>(node);
                button && *it == button->getBackgroundSprite())
                continue;
            walk(*it, paths[*it], inner);
        }
        if (auto* button = dynamic_cast<CoverButton*>(node)) checkCover(button, path);
    }

private:
    // A picture laid over a button lies within the button: one that spreads past it covers
    // what stands beside the button, a neighbour's label or another button.
    void checkCover(CoverButton* button, const std::string& path) {
        CCNode* cover = button->getCover();
        if (!button->getControl() || !cover || !cover->isVisible()) return;
        const CCRect control = nodeBoxes::worldBox(button->getControl());
        std::vector<CCNode*> pictures = {cover};
        if (CCArray* children = cover->getChildren())
            for (CCObject* child : *children) pictures.push_back(static_cast<CCNode*>(child));
        for (CCNode* picture : pictures) {
            auto* sprite = dynamic_cast<CCSprite*>(picture);
            if (!sprite || dynamic_cast<CCLabelTTF*>(sprite) || !sprite->isVisible() ||
                !sprite->getTexture() || m_pictures.seeThrough.count(sprite->getTexture()))
                continue;
            if (!within(nodeBoxes::worldBox(sprite), control))
                faults.push_back("the picture over button " + where(path) +
                                 " spreads past the button");
        }
    }

    // The colour the pack paints the texture in, where it tells it.
    std::optional<Rgba> paintedColour(const CCTexture2D* texture) const {
        auto found = m_pictures.colours.find(texture);
        return found == m_pictures.colours.end() ? std::nullopt
                                                 : std::optional<Rgba>(found->second);
    }

    // The colour a node draws a picture painted in the colour given: tinted by the node's colour.
    static std::optional<Rgba> tinted(CCNode* node, const std::optional<Rgba>& painted) {
        auto* rgba = dynamic_cast<CCRGBAProtocol*>(node);
        if (!rgba || !painted) return std::nullopt;
        const ccColor3B tint = rgba->getColor();
        const auto times = [](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>((static_cast<int>(a) * b + 127) / 255);
        };
        return Rgba{times(painted->r, tint.r), times(painted->g, tint.g), times(painted->b, tint.b),
                    painted->a};
    }

    const Words* wordsOf(const CCTexture2D* texture) const {
        auto found = m_pictures.words.find(texture);
        return found == m_pictures.words.end() ? nullptr : &found->second;
    }

    // The box of the words in the middle of a node of that content size, in world space.
    static CCRect wordBox(CCNode* node, const CCSize& content, const Words& words) {
        return CCRectApplyAffineTransform(
            CCRect((content.width - words.size.width) / 2, (content.height - words.size.height) / 2,
                   words.size.width, words.size.height),
            node->nodeToWorldTransform());
    }

    int add(Item item, const Place& place) {
        item.group = place.group;
        item.layer = place.layer;
        item.panel = place.panel;
        if (place.clip) item.clip = *place.clip;
        items.push_back(std::move(item));
        return static_cast<int>(items.size()) - 1;
    }

    // Words drawn through a transform that turns left and right read backwards, unless the
    // picture turns them back (a sprite flipped, a picture painted mirrored).
    void checkMirror(const std::string& name, CCNode* node, bool turnedBack) {
        const CCAffineTransform t = node->nodeToWorldTransform();
        if ((t.a * t.d - t.b * t.c < 0) != turnedBack)
            faults.push_back(name + " is drawn mirrored: its words read backwards");
    }

    bool paintedMirrored(const CCTexture2D* texture) const {
        return m_pictures.mirrored.count(texture) != 0;
    }

    // A picture with words drawn smaller than its own size squeezes them when it is scaled
    // unevenly or its words come out below a readable size; a portrait shrunk whole whose words
    // stay readable is not squeezed. Words of an unknown size are squeezed by any shrinking.
    void checkSqueeze(const std::string& name, const CCRect& box, const CCSize& own,
                      const Words& words) {
        if (box.size.width + kSlack >= own.width && box.size.height + kSlack >= own.height) return;
        const float across = box.size.width / own.width;
        const float down = box.size.height / own.height;
        const bool uneven = std::abs(box.size.width - own.width * down) > kSlack ||
                            std::abs(box.size.height - own.height * across) > kSlack;
        if (uneven || words.points * std::min(across, down) < kReadableWords)
            faults.push_back(name + " is drawn at " + std::to_string(int(box.size.width)) + " x " +
                             std::to_string(int(box.size.height)) + ", its picture " +
                             std::to_string(int(own.width)) + " x " +
                             std::to_string(int(own.height)) + ": its words are squeezed");
    }

    // A picture, and its words as a text of their own.
    int addPicture(CCNode* node, const std::string& name, const CCRect& box, bool sprite,
                   const Words* words, const Place& place) {
        Item picture{name, box};
        picture.sprite = sprite;
        picture.hanger = place.hanger;
        picture.node = node;
        const int self = add(picture, place);
        if (words) {
            Item text{name, wordBox(node, node->getContentSize(), *words), true};
            text.hanger = self;
            text.node = node;
            add(text, place);
        }
        return self;
    }

    int classify(CCNode* node, const std::string& path, const Place& place) {
        const CCRect box = nodeBoxes::worldBox(node);
        if (dynamic_cast<CCLabelBMFont*>(node) || dynamic_cast<CCLabelTTF*>(node)) {
            // A text field is read for what is typed into it, as it shows it (a password's
            // stars); its placeholder is not read.
            const std::string text = dynamic_cast<CCLabelProtocol*>(node)->getString();
            if (text.find_first_not_of(" ") == std::string::npos) return -1;
            auto* ttf = dynamic_cast<CCLabelTTF*>(node);
            auto* field = dynamic_cast<CCTextFieldTTF*>(node);
            const std::string shown = field ? field->CCLabelTTF::getString() : text;
            Item label{"\"" + shown + "\" (label " + where(path) + ")", box, true};
            checkMirror(label.name, node, ttf && ttf->isFlipX());
            label.figure = isFigure(shown);
            label.typed = field != nullptr;
            label.hanger = place.hanger;
            label.label = node;
            label.node = node;
            // A bitmap font's letters are painted in its colour, a system font's in white.
            auto* font = dynamic_cast<CCLabelBMFont*>(node);
            label.colour = tinted(node, font ? paintedColour(font->getTexture())
                                             : std::optional<Rgba>(Rgba{255, 255, 255, 255}));
            return add(label, place);
        }
        if (auto* button = dynamic_cast<CCControlButton*>(node)) {
            CCScale9Sprite* picture = button->getBackgroundSprite();
            if (!picture || !picture->isVisible() || !picture->getBatchNode()) return -1;
            const Words* words = wordsOf(picture->getBatchNode()->getTexture());
            const std::string name =
                "button " + where(path) + (words ? " (its picture's \"" + words->text + "\")" : "");
            const auto mark = m_pictures.marks.find(picture->getBatchNode()->getTexture());
            const bool marked = mark != m_pictures.marks.end();
            const bool closer = marked && (mark->second == "X" || mark->second == "x");
            if (marked && std::isalpha(static_cast<unsigned char>(mark->second[0])) && !closer &&
                mark->second != "i")
                faults.push_back(name + " is marked by nothing but the letter \"" + mark->second +
                                 "\", which tells nothing");
            if (words) {
                checkSqueeze(name, box, picture->getImageSize(), *words);
                checkMirror(name, node, paintedMirrored(picture->getBatchNode()->getTexture()));
            }
            Item control{name, box};
            control.button = true;
            control.closer = closer;
            control.hanger = place.hanger;
            control.node = node;
            const int self = add(control, place);
            if (words) {
                Item title{name, wordBox(node, node->getContentSize(), *words), true, true};
                title.hanger = self;
                title.node = picture;
                title.inactive = !button->isEnabled();
                add(title, place);
            }
            return self;
        }
        if (auto* picture = dynamic_cast<CCScale9Sprite*>(node)) {
            if (!picture->getBatchNode()) return -1;
            const Words* words = wordsOf(picture->getBatchNode()->getTexture());
            if (words) {
                checkSqueeze("plate " + where(path), box, picture->getImageSize(), *words);
                checkMirror("plate " + where(path), node,
                            paintedMirrored(picture->getBatchNode()->getTexture()));
            }
            return addPicture(node,
                              "plate " + where(path) + (words ? " (\"" + words->text + "\")" : ""),
                              box, false, words, place);
        }
        if (auto* bar = dynamic_cast<CCProgressTimer*>(node)) {
            // The part of its picture the bar shows, as its vertices stand.
            const CCSprite* sprite = bar->getSprite();
            if (!sprite || !sprite->getTexture() || bar->getVertexDataCount() < 3 ||
                m_pictures.seeThrough.count(sprite->getTexture()))
                return -1;
            const ccV2F_C4B_T2F* vertices = bar->getVertexData();
            float left = vertices[0].vertices.x, right = left;
            float bottom = vertices[0].vertices.y, top = bottom;
            for (int i = 1; i < bar->getVertexDataCount(); ++i) {
                left = std::min(left, vertices[i].vertices.x);
                right = std::max(right, vertices[i].vertices.x);
                bottom = std::min(bottom, vertices[i].vertices.y);
                top = std::max(top, vertices[i].vertices.y);
            }
            if (right - left <= 0 || top - bottom <= 0) return -1;
            const int self = addPicture(
                node, "bar " + where(path),
                CCRectApplyAffineTransform(CCRect(left, bottom, right - left, top - bottom),
                                           node->nodeToWorldTransform()),
                false, nullptr, place);
            items[self].bar = true;
            items[self].colour = tinted(bar, paintedColour(sprite->getTexture()));
            return self;
        }
        if (auto* sprite = dynamic_cast<CCSprite*>(node)) {
            if (!sprite->getTexture() || box.size.width <= 0 || box.size.height <= 0 ||
                m_pictures.seeThrough.count(sprite->getTexture()))
                return -1;
            const Words* words = wordsOf(sprite->getTexture());
            if (words) {
                checkSqueeze("picture " + where(path), box, sprite->getContentSize(), *words);
                checkMirror("picture " + where(path) + " (\"" + words->text + "\")", node,
                            sprite->isFlipX() != paintedMirrored(sprite->getTexture()));
            }
            return addPicture(
                node, "picture " + where(path) + (words ? " (\"" + words->text + "\")" : ""), box,
                true, words, place);
        }
        if (auto* colour = dynamic_cast<CCLayerColor*>(node)) {
            if (dynamic_cast<PopLayer*>(node) || colour->getOpacity() < kSeeThroughAlpha ||
                box.size.width <= 0 || box.size.height <= 0)
                return -1;
            return addPicture(node, "colour " + where(path), box, false, nullptr, place);
        }
        return -1;
    }

    const Pictures& m_pictures;
    const std::set<const CCNode*>& m_skipped;
    int m_groups = 0;
    int m_layers = 0;
    std::map<const CCNode*, int> m_panelOf;  // the panels' nodes, by their index in panels
};

// Whether the figure tells what it counts: a caption stands before it on its line (a word, or
// a row of figures after a word), an icon stands beside it, or it lies on a picture of its own.
// A picture that a popup's panel only reaches the edge of is still seen around its middle: the
// badge under a figure the panel leaves, or the icon beside one. What is typed into a field is
// told by the field's caption, the text before the field on its line.
bool captioned(size_t index, const std::vector<Item>& items) {
    const Item& figure = items[index];
    std::optional<CCRect> field;
    std::vector<nodeBoxes::ShownText> texts;
    for (const Item& item : items) {
        if ((item.text ? item.hidden : item.covered) || item.layer != figure.layer ||
            item.group != figure.group)
            continue;
        if (figure.typed && !item.text && !item.bar && &item < &figure &&
            contains(item.box, CCPoint(figure.box.getMidX(), figure.box.getMidY())))
            field = item.box;
        if (item.text) {
            // The words of a picture name what they show; a label's name is its text in quotes.
            const std::string name = item.name.rfind('"', 0) == 0
                                         ? item.name.substr(1, item.name.find('"', 1) - 1)
                                         : item.name;
            texts.push_back({name, item.box});
            continue;
        }
        const CCRect& box = item.box;
        // A count on a badge, or a figure on a card or a portrait of its own.
        const float largest = item.sprite || item.button ? kLargestCard : kLargestIcon;
        if (!item.bar && box.size.width <= largest && box.size.height <= largest &&
            contains(box, CCPoint(figure.box.getMidX(), figure.box.getMidY())))
            return true;
        if (!item.sprite) continue;
        // An icon before the figure, or after it as its unit ("500 [gold]").
        const float gap =
            std::max(figure.box.getMinX() - box.getMaxX(), box.getMinX() - figure.box.getMaxX());
        if (box.size.width <= kLargestIcon && box.size.height <= kLargestIcon &&
            !contains(box, CCPoint(figure.box.getMidX(), figure.box.getMidY())) &&
            gap <= numberCaptions::kReach && numberCaptions::sameLine(figure.box, box))
            return true;
    }
    return numberCaptions::captionOf(figure.box, texts) != nullptr ||
           (field && numberCaptions::captionOf(*field, texts) != nullptr);
}

// The part of an item a player sees: within its scroll view's area; none for a row scrolled out
// of it.
std::optional<CCRect> shownBox(const Item& item) {
    if (item.group == 0) return item.box;
    if (!cross(item.box, item.clip)) return std::nullopt;
    return cut(item.box, item.clip);
}

// A close button over another button of its popup takes the taps meant for that one.
void closeButtonFaults(const std::vector<Item>& items, std::vector<std::string>& faults) {
    for (const Item& closer : items) {
        const std::optional<CCRect> at =
            closer.closer && !closer.hidden ? shownBox(closer) : std::nullopt;
        if (!at) continue;
        for (const Item& other : items) {
            if (&other == &closer || !other.button || other.text || other.hidden ||
                other.layer != closer.layer)
                continue;
            if (const std::optional<CCRect> box = shownBox(other); box && cross(*at, *box))
                faults.push_back(closer.name + ", the close of its popup, lies over " + other.name);
        }
    }
}

// A node drawn past the edge of its popup's panel lies over what the panel leaves seen beside it.
void pastPanelFaults(const std::vector<Item>& items,
                     const std::vector<std::pair<int, CCRect>>& panels,
                     const std::vector<std::string>& panelPaths, std::vector<std::string>& faults) {
    for (const Item& item : items) {
        // A picture's words lie within it: the picture tells.
        if (item.panel < 0 || item.hidden || (item.text && !item.label)) continue;
        const CCRect& panel = panels[static_cast<size_t>(item.panel)].second;
        if (const std::optional<CCRect> box = shownBox(item);
            box && cross(*box, panel) && !within(*box, panel))
            faults.push_back(item.name + " reaches past the edge of the panel of popup " +
                             where(panelPaths[static_cast<size_t>(item.panel)]));
    }
}

// A glow a popup leaves over what the screen under it shows beside the popup (the HUD's
// counters) veils it.
void strayGlowFaults(const std::vector<Glow>& glows, const std::vector<Item>& items,
                     const std::vector<std::pair<int, CCRect>>& panels,
                     std::vector<std::string>& faults) {
    for (const Glow& glow : glows) {
        const bool underAPopup =
            std::any_of(panels.begin(), panels.end(), [&glow](const auto& panel) {
                return panel.first > glow.layer && cross(glow.box, panel.second);
            });
        if (glow.layer == 0 || underAPopup) continue;
        for (const Item& shown : items)
            if (!shown.hidden && shown.layer < glow.layer && cross(glow.box, shown.box))
                faults.push_back(glow.name + " lies over " + shown.name + ", outside its popup");
    }
}

// A wrapped line that begins with a closing mark is parted from the text the mark closes.
void lineStartFaults(const std::vector<Item>& items, std::vector<std::string>& faults) {
    // Finding a font is most of the cost: one a name, size and face.
    std::map<std::tuple<std::string, int, bool>, std::unique_ptr<CCFont>> fonts;
    for (const Item& item : items) {
        auto* label = dynamic_cast<CCLabelTTF*>(item.label);
        if (!label || item.hidden) continue;
        const std::string text = label->CCLabelTTF::getString();
        const ccTextDefinition drawn = label->textDefinition();
        const int width = static_cast<int>(drawn.m_dimensions.width);
        // A text without a closing mark past its first character starts no line with one.
        const std::u32string characters = CCDecodeUtf8(text);
        if ((width <= 0 && text.find('\n') == std::string::npos) ||
            std::none_of(characters.begin() + (characters.empty() ? 0 : 1), characters.end(),
                         ccIsClosingMark))
            continue;
        std::unique_ptr<CCFont>& font =
            fonts[{drawn.m_fontName, drawn.m_fontSize, drawn.m_strokeEnabled}];
        if (!font)
            font = CCFont::forText(drawn.m_fontName, drawn.m_fontSize, drawn.m_strokeEnabled);
        if (!font) continue;
        const std::vector<std::u32string> lines =
            font->lines(text, width > 0 ? static_cast<float>(width) : kUnwrapped);
        if (std::any_of(lines.begin() + 1, lines.end(), [](const std::u32string& line) {
                return !line.empty() && ccIsClosingMark(line.front());
            }))
            faults.push_back(item.name + " begins a line with a closing mark");
    }
}

// The amount a figure shows when it is a plain one ("380", "1 200"); none for another text.
std::optional<long long> amountOf(const std::string& text) {
    long long amount = 0;
    bool digits = false;
    for (const char c : text) {
        if (c == ' ') continue;
        if (c < '0' || c > '9' || amount > kLargestAmount / 10) return std::nullopt;
        amount = amount * 10 + (c - '0');
        digits = true;
    }
    return digits ? std::optional<long long>(amount) : std::nullopt;
}

// How far apart two boxes stand: the larger of their gaps across and down (below zero where
// they overlap).
float gapBetween(const CCRect& a, const CCRect& b) {
    return std::max(std::max(a.getMinX() - b.getMaxX(), b.getMinX() - a.getMaxX()),
                    std::max(a.getMinY() - b.getMaxY(), b.getMinY() - a.getMaxY()));
}

// A price the player cannot pay is drawn red, as the store's and the upgrade panels' are. A
// price is a figure with a currency's icon beside it by a button that takes it (on the button,
// or above, below or beside it); an amount away from any button is a reward or a stock.
void unpaidPriceFaults(const std::vector<Item>& items, const Rules& rules,
                       std::vector<std::string>& faults) {
    if (!rules.canPay) return;
    const auto near = [](const Item& price, const Item& other, float reach) {
        return &other != &price && !other.hidden && other.layer == price.layer &&
               other.group == price.group && shownBox(other) &&
               gapBetween(price.box, other.box) <= reach;
    };
    for (const Item& price : items) {
        if (!price.label || !price.figure || price.hidden || !shownBox(price)) continue;
        const std::optional<long long> amount =
            amountOf(dynamic_cast<CCLabelProtocol*>(price.label)->getString());
        const bool red = price.colour && price.colour->r >= kRedChannel &&
                         price.colour->g <= kOtherChannels && price.colour->b <= kOtherChannels;
        if (!amount || red || std::none_of(items.begin(), items.end(), [&](const Item& button) {
                return button.button && !button.text && !button.closer &&
                       near(price, button, kPriceReach);
            }))
            continue;
        for (const Item& icon : items) {
            if (!icon.sprite || !near(price, icon, kPriceIconGap) ||
                !numberCaptions::sameLine(icon.box, price.box))
                continue;
            if (const std::optional<bool> paid = rules.canPay(icon.node, *amount); paid && !*paid) {
                faults.push_back(price.name + " beside " + icon.name +
                                 " is a price the player cannot pay, not drawn red");
                break;
            }
        }
    }
}

// What a player cannot read of the measured items.
std::vector<std::string> faultsOfItems(std::vector<Item>& items,
                                       const std::vector<std::pair<int, CCRect>>& panels,
                                       const std::vector<std::pair<int, CCRect>>& dims,
                                       const std::vector<int>& outerGroups, const Rules& rules) {
    // A figure under a later popup's dim is behind the popup, no longer read with the screen:
    // what it counts is not asked.
    const auto behindDim = [&dims](const Item& item) {
        return std::any_of(dims.begin(), dims.end(), [&item](const auto& dim) {
            return dim.first > item.layer && cross(item.box, dim.second);
        });
    };
    // What a later popup's panel lies on, or one of its pictures wholly covers, is hidden under
    // the popup; what the popup shows outside its panel must leave the screen under it legible.
    for (Item& item : items)
        for (const auto& [layer, panel] : panels)
            if (layer > item.layer && cross(item.box, panel)) {
                item.hidden = true;
                item.covered = item.covered ||
                               contains(panel, CCPoint(item.box.getMidX(), item.box.getMidY()));
            }
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size() && !items[i].covered; ++j)
            if (!items[j].text && !items[j].button && items[j].layer > items[i].layer &&
                within(items[i].box, items[j].box))
                items[i].hidden = items[i].covered = true;
    std::vector<std::string> faults;
    for (size_t i = 0; i < items.size(); ++i) {
        Item& text = items[i];
        if (text.hidden) continue;
        const bool clipped = text.group != 0;
        if (rules.wholeScreen && text.button && !text.text && !clipped &&
            !within(text.box, rules.visible))
            faults.push_back(text.name + " is cut by the edge of the screen");
        if (!text.text) continue;
        // What a scroll view shows of a row: its box within the view's area (none for a row
        // scrolled out of it).
        const bool inView = !clipped || cross(text.box, text.clip);
        const CCRect shown = clipped && inView ? cut(text.box, text.clip) : text.box;
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Item& other = items[j];
            if (other.hidden || !cross(text.box, other.box) || text.group != other.group) continue;
            if (other.text && (text.button || other.button))
                faults.push_back(
                    (text.button ? text.name : other.name) +
                    " shows a second title: " + (text.button ? other.name : text.name));
            else if (other.text)
                faults.push_back(text.name + " and " + other.name + " overlap");
            else if (inView && cross(shown, other.box)) {
                faults.push_back(text.name + " is covered by " + other.name);
                text.drawnOver = true;
            }
        }
        // A row of a list that scrolls may lie wholly outside the list's area, hidden until it
        // is scrolled in; one that its edge cuts cannot be read.
        if (!rules.rowsScroll && clipped && cross(text.box, text.clip) &&
            !within(text.box, text.clip))
            faults.push_back(text.name + " is cut by the edge of its scroll view");
        if (rules.figures && text.figure && !behindDim(text) && !captioned(i, items))
            faults.push_back(text.name + " stands bare: nothing tells what it counts");
        if (!inView) continue;
        if (!clipped && rules.wholeScreen && !within(text.box, rules.visible))
            faults.push_back(text.name + " lies outside the screen");
        // The last picture drawn under the middle of what is shown of the text, in its scroll
        // view or out of any, else the picture it hangs from, holds it; a scroll view's rows
        // are held as well by the picture under the middle of the view (its panel), whose
        // edge cuts what the view shows past it.
        const auto holderOf = [&items, &text, i](const CCRect& box, int group) {
            int holder = -1;
            const CCPoint middle(box.getMidX(), box.getMidY());
            for (size_t j = 0; j < i; ++j)
                if (!items[j].text && !items[j].bar && !items[j].hidden &&
                    items[j].layer == text.layer && items[j].group == group &&
                    contains(items[j].box, middle))
                    holder = static_cast<int>(j);
            return holder;
        };
        int holder = holderOf(shown, text.group);
        // An icon drawn on the text's holder and under a part of the text (not under its middle,
        // where it would hold the text as a badge) hides the letters over it: it belongs beside
        // the text. One drawn before the holder lies under the holder there.
        for (size_t j = static_cast<size_t>(holder + 1); j < i; ++j) {
            const Item& icon = items[j];
            if (icon.sprite && !icon.hidden && icon.layer == text.layer &&
                icon.group == text.group && icon.box.size.width <= kLargestIcon &&
                icon.box.size.height <= kLargestIcon && cross(shown, icon.box))
                faults.push_back(text.name + " is drawn over part of " + icon.name +
                                 ", an icon that belongs beside it");
        }
        // A fill bar under the text: the text lies on it from end to end (a thin bar may leave
        // the letters' blank above and below), or it is read half on the bar and half on what
        // the bar leaves; and its letters must not have the bar's colour.
        for (size_t j = 0; j < i; ++j) {
            const Item& bar = items[j];
            if (!bar.bar || bar.hidden || bar.layer != text.layer || bar.group != text.group ||
                !cross(shown, bar.box))
                continue;
            if (contains(bar.box, CCPoint(shown.getMidX(), shown.getMidY())) &&
                (shown.getMinX() < bar.box.getMinX() - kSlack ||
                 shown.getMaxX() > bar.box.getMaxX() + kSlack))
                faults.push_back(text.name + " runs past the end of " + bar.name);
            if (text.colour && bar.colour && text.colour->r == bar.colour->r &&
                text.colour->g == bar.colour->g && text.colour->b == bar.colour->b)
                faults.push_back(text.name + " has the colour of " + bar.name + " under it");
        }
        if (holder < 0) holder = text.hanger;
        if (holder >= 0 && !within(shown, items[holder].box))
            faults.push_back(text.name + " runs outside " + items[holder].name);
        else if (clipped) {
            const int panel = holderOf(text.clip, outerGroups[text.group - 1]);
            if (panel >= 0 && !within(shown, items[panel].box))
                faults.push_back(text.name + " is cut by the edge of " + items[panel].name);
        }
    }
    return faults;
}

}  // namespace

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// Each description of the pack's art files under the folder.
void forEachDescription(const std::string& dataFolder,
                        const std::function<void(const art::Description&)>& visit) {
    for (const auto& entry : fs::recursive_directory_iterator(dataFolder))
        if (entry.path().extension() == ".art") visit(art::parse(fileText(entry.path().string())));
}

// Each picture of the pack's art files, its atlases' frames included.
void forEachPicture(const std::string& dataFolder,
                    const std::function<void(const art::Picture&)>& visit) {
    forEachDescription(dataFolder, [&visit](const art::Description& description) {
        for (const art::Picture& picture : description.pictures) visit(picture);
        for (const art::Atlas& atlas : description.atlases)
            for (const art::Picture& frame : atlas.frames) visit(frame);
    });
}

}  // namespace

std::map<std::string, Words> wordedPictures(const std::string& dataFolder) {
    std::map<std::string, Words> found;
    // One font a size: finding the system's font is most of the cost of measuring.
    std::map<int, std::unique_ptr<CCFont>> fonts;
    forEachPicture(dataFolder, [&found, &fonts](const art::Picture& picture) {
        if (picture.label.size <= 0 || picture.path.rfind("local/", 0) == 0 ||
            characters(picture.label.text) < 2)
            return;
        std::unique_ptr<CCFont>& font = fonts[picture.label.size];
        if (!font) font = CCFont::boldSystemFontOfSize(picture.label.size);
        found[picture.path] = {
            picture.label.text,
            font->sizeWithFont(picture.label.text, CCSize(picture.width, picture.height)),
            static_cast<float>(picture.label.size)};
    });
    return found;
}

std::set<std::string> seeThroughPictures(const std::string& dataFolder) {
    std::set<std::string> found;
    forEachDescription(dataFolder, [&found](const art::Description& description) {
        for (const art::Picture& picture : description.pictures)
            if (picture.colour.a < kSeeThroughAlpha || picture.shape == art::Shape::Clear)
                found.insert(picture.path);
    });
    return found;
}

std::map<std::string, bool> mirroredPictures(const std::string& dataFolder) {
    std::map<std::string, bool> found;
    forEachPicture(dataFolder, [&found](const art::Picture& picture) {
        if (picture.label.size > 0 && !picture.label.text.empty())
            found[picture.path] = picture.mirrored;
    });
    return found;
}

std::map<std::string, Rgba> paintedColours(const std::string& dataFolder) {
    std::map<std::string, Rgba> found;
    forEachDescription(dataFolder, [&found](const art::Description& description) {
        for (const art::Picture& picture : description.pictures)
            if (picture.shape != art::Shape::Clear) found[picture.path] = picture.colour;
        for (const art::Font& font : description.fonts)
            found[font.path.substr(0, font.path.size() - std::string(".fnt").size()) + ".png"] =
                font.colour;
    });
    return found;
}

std::map<std::string, std::string> markedPictures(const std::string& dataFolder) {
    std::map<std::string, std::string> found;
    forEachPicture(dataFolder, [&found](const art::Picture& picture) {
        if (picture.label.size > 0 && characters(picture.label.text) == 1)
            found[picture.path] = picture.label.text;
    });
    return found;
}

Pictures texturesOf(const std::map<std::string, Words>& worded,
                    const std::set<std::string>& seeThrough,
                    const std::function<CCTexture2D*(const std::string&)>& textureOf,
                    const std::map<std::string, bool>& mirrored,
                    const std::map<std::string, Rgba>& colours,
                    const std::map<std::string, std::string>& marks) {
    Pictures pictures;
    for (const auto& [path, mark] : marks)
        if (CCTexture2D* texture = textureOf(path)) pictures.marks[texture] = mark;
    for (const auto& [path, colour] : colours)
        if (CCTexture2D* texture = textureOf(path)) pictures.colours[texture] = colour;
    for (const bool local : {false, true})
        for (const auto& [path, painted] : mirrored) {
            CCTexture2D* texture =
                (path.rfind("local/", 0) == 0) == local ? textureOf(path) : nullptr;
            if (!texture) continue;
            if (painted)
                pictures.mirrored.insert(texture);
            else
                pictures.mirrored.erase(texture);
        }
    for (const auto& [path, words] : worded)
        if (CCTexture2D* texture = textureOf(path)) pictures.words[texture] = words;
    for (const std::string& path : seeThrough)
        if (CCTexture2D* texture = textureOf(path)) pictures.seeThrough.insert(texture);
    return pictures;
}

Reading read(CCNode* root, const Pictures& pictures, const Rules& rules,
             const std::set<const CCNode*>& skipped) {
    Measure measure(pictures, skipped);
    measure.walk(root, "", Place());
    Reading reading;
    reading.faults =
        faultsOfItems(measure.items, measure.panels, measure.dims, measure.outerGroups, rules);
    reading.faults.insert(reading.faults.end(), measure.faults.begin(), measure.faults.end());
    closeButtonFaults(measure.items, reading.faults);
    pastPanelFaults(measure.items, measure.panels, measure.panelPaths, reading.faults);
    strayGlowFaults(measure.glows, measure.items, measure.panels, reading.faults);
    lineStartFaults(measure.items, reading.faults);
    unpaidPriceFaults(measure.items, rules, reading.faults);
    // A popup shown without a dim (a menu beside the finger) opens on the panel under it: its
    // panel lies within that one, or it stands over what the panel leaves seen beside it.
    for (size_t i = 0; i < measure.panels.size(); ++i) {
        const auto& [layer, panel] = measure.panels[i];
        if (std::any_of(measure.dims.begin(), measure.dims.end(),
                        [layer = layer](const auto& dim) { return dim.first == layer; }))
            continue;
        for (size_t j = i; j-- > 0;) {
            const auto& [under, box] = measure.panels[j];
            if (under >= layer || !cross(panel, box)) continue;
            if (!within(panel, box))
                reading.faults.push_back("the panel of popup " + where(measure.panelPaths[i]) +
                                         " stands past the panel of popup " +
                                         where(measure.panelPaths[j]) + " under it");
            break;
        }
    }
    // A label under a popup's dim is behind the popup, one under a control that dims and blocks
    // it is out of reach: their colours are not read.
    const auto dimmed = [&measure](size_t index, const Item& item) {
        return std::any_of(measure.dims.begin(), measure.dims.end(),
                           [&item](const auto& dim) {
                               return dim.first > item.layer && cross(item.box, dim.second);
                           }) ||
               std::any_of(measure.veils.begin(), measure.veils.end(),
                           [index, &item](const auto& veil) {
                               return index < veil.first && cross(item.box, veil.second);
                           });
    };
    for (size_t index = 0; index < measure.items.size(); ++index) {
        const Item& item = measure.items[index];
        // A label, or the words a picture carries.
        const bool painted = item.text && !item.label && item.node && !item.inactive;
        if ((!item.label && !painted) || item.hidden || item.drawnOver || dimmed(index, item))
            continue;
        CCRect box = item.box;
        if (item.group != 0) box = box.intersectsRect(item.clip) ? cut(box, item.clip) : CCRect();
        box = box.intersectsRect(rules.visible) ? cut(box, rules.visible) : CCRect();
        reading.labels.push_back(
            {painted ? item.node : item.label, item.name, item.box, box, painted});
    }
    return reading;
}

std::vector<std::string> readingFaults(CCNode* root, const Pictures& pictures, const Rules& rules,
                                       const std::set<const CCNode*>& skipped) {
    return read(root, pictures, rules, skipped).faults;
}

}  // namespace legibility
