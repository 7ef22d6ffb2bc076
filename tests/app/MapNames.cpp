/*
 * Compares world-space boxes of nodes on screen and returns one string per fault, or an empty list
 * when nothing is wrong. A shared walk hands over each tree's shown nodes in draw order. From that
 * walk the map is reduced to a list of names and tags, recognised by their textures, and each
 * check sets this list or a layer's own boxes against the others. Nothing is kept between calls,
 * so a result holds only for the positions, zoom and visibility of that moment. Draw order carries
 * meaning in some checks, so the lists must not be re-sorted.
 */
#include "tests/app/MapNames.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/CCProtocols.h"
#include "engine/core/CCAffineTransform.h"
#include "engine/core/CCArray.h"
#include "engine/extension/CCScale9Sprite.h"
#include "engine/nodes/CCSprite.h"
#include "tests/support/NodeBoxes.h"

namespace mapNames {

namespace {

// A name or a tag as the map draws it.
struct Drawn {
    std::string name;  // for the faults
    CCRect box;        // of a name's words, of a tag's whole plate; in world space
    bool tag = false;
    float points = 0;  // a name's letters as the window shows them; 0 when not known
};

// Whether two boxes share more than the labels' blank around their letters.
bool cross(const CCRect& a, const CCRect& b) {
    // The overlap on an axis is the smaller far edge minus the larger near edge: spans 0 to 10 and
    // 8 to 20 share 10 - 8 = 2, and spans that are apart give a negative number. Both axes must
    // pass, so boxes that merely touch do not cross.
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) >
               legibility::kSlack &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) >
               legibility::kSlack;
}

// Calls back the node and each shown node under it in the order a visit draws them, with its
// child path (child numbers from 1).
void visit(CCNode* node, const std::string& path,
           const std::function<void(CCNode*, const std::string&)>& drawn) {
    // A hidden node ends the walk for its whole subtree, whatever its children's own flags say.
    if (!node->isVisible()) return;
    // The split at z-order 0 below needs the children in order, and the path numbers follow this
    // order too.
    node->sortAllChildren();
    std::vector<std::pair<CCNode*, std::string>> children;
    if (CCArray* list = node->getChildren()) {
        int number = 0;
        for (CCObject* child : *list)
            children.emplace_back(static_cast<CCNode*>(child),
                                  path + "/" + std::to_string(++number));
    }
    // The children below the node draw before it, as a visit draws them.
    auto above = std::find_if(children.begin(), children.end(),
                              [](const auto& child) { return child.first->getZOrder() >= 0; });
    for (auto child = children.begin(); child != above; ++child)
        visit(child->first, child->second, drawn);
    drawn(node, path);
    for (auto child = above; child != children.end(); ++child)
        visit(child->first, child->second, drawn);
}

// A node's path for a fault, the root named.
std::string where(const std::string& path, const char* root) {
    // Paths are built with a leading slash, so "/3/1" is reported as "3/1"; only the root has an
    // empty path.
    return path.empty() ? std::string(root) : path.substr(1);
}

// Appends in draw order, which coveredNames relies on. A sprite whose texture is in neither table
// is passed over, and one found in words is not looked up in marks.
void collect(CCNode* map, const legibility::Pictures& pictures, std::vector<Drawn>& drawn) {
    visit(map, "", [&pictures, &drawn](CCNode* node, const std::string& path) {
        auto* sprite = dynamic_cast<CCSprite*>(node);
        if (!sprite || !sprite->getTexture()) return;
        const CCSize size = sprite->getContentSize();
        const std::string at = where(path, "the map");
        if (auto words = pictures.words.find(sprite->getTexture()); words != pictures.words.end()) {
            // The words' box is centred in the picture: words 60 wide in a picture 100 wide start
            // at x = (100 - 60) / 2 = 20.
            const CCSize& box = words->second.size;
            const CCAffineTransform toWorld = sprite->nodeToWorldTransform();
            // The length of (c, d) is the vertical scale from the sprite to the world, rotation
            // included: 20-point letters under a scale of 0.5 count as 10. The transformed
            // rectangle is the upright box around the result, so a turned picture gets a larger
            // one.
            drawn.push_back({"name \"" + words->second.text + "\" " + at,
                             CCRectApplyAffineTransform(
                                 CCRect((size.width - box.width) / 2,
                                        (size.height - box.height) / 2, box.width, box.height),
                                 toWorld),
                             false, words->second.points * std::hypot(toWorld.c, toWorld.d)});
        } else if (auto mark = pictures.marks.find(sprite->getTexture());
                   mark != pictures.marks.end()) {
            drawn.push_back({"tag \"" + mark->second + "\" " + at,
                             CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height),
                                                        sprite->nodeToWorldTransform()),
                             true});
        }
    });
}

// A picture a layer draws: a sprite with a texture or a nine-slice plate, but no tint or glow.
bool isPlate(CCNode* node, const legibility::Pictures& pictures) {
    if (dynamic_cast<CCScale9Sprite*>(node)) return true;
    // A nine-slice plate's pieces (in its batch) count as the plate.
    CCNode* batch = node->getParent();
    // This takes in any sprite one or two levels under a nine-slice plate, so the plate is
    // reported once rather than piece by piece. A nested nine-slice plate has already returned
    // true above.
    if (batch &&
        (dynamic_cast<CCScale9Sprite*>(batch) || dynamic_cast<CCScale9Sprite*>(batch->getParent())))
        return false;
    auto* sprite = dynamic_cast<CCSprite*>(node);
    // A label can be a textured sprite itself; it is left out here because callers handle it as a
    // text.
    return sprite && sprite->getTexture() && dynamic_cast<CCLabelProtocol*>(node) == nullptr &&
           pictures.seeThrough.count(sprite->getTexture()) == 0;
}

// A label that shows a text.
const char* shownText(CCNode* node) {
    auto* label = dynamic_cast<CCLabelProtocol*>(node);
    const char* text = label ? label->getString() : nullptr;
    // A label with a null or empty string counts as no text.
    return text && *text ? text : nullptr;
}

}  // namespace

std::vector<std::string> coveredNames(CCNode* map, const legibility::Pictures& pictures) {
    std::vector<Drawn> drawn;
    collect(map, pictures, drawn);
    std::vector<std::string> faults;
    for (size_t name = 0; name < drawn.size(); ++name) {
        if (drawn[name].tag) continue;
        // Starting after the name leaves out tags drawn before it, which lie under it. In the
        // order tag A, name B, tag C, only C is tested against B. Each covering tag gives its own
        // fault.
        for (size_t tag = name + 1; tag < drawn.size(); ++tag)
            if (drawn[tag].tag && cross(drawn[tag].box, drawn[name].box))
                faults.push_back(drawn[tag].name + " stands on " + drawn[name].name);
    }
    return faults;
}

std::vector<std::string> smallNames(CCNode* map, const legibility::Pictures& pictures) {
    std::vector<Drawn> drawn;
    collect(map, pictures, drawn);
    std::vector<std::string> faults;
    // Zero points means the size is not known, so such a name is not judged. The reported figure
    // is cut to a whole number: 9.7 reads as 9.
    for (const Drawn& name : drawn)
        if (!name.tag && name.points > 0 && name.points < legibility::kReadableWords)
            faults.push_back(name.name + " is drawn at " +
                             std::to_string(static_cast<int>(name.points)) + " points");
    return faults;
}

std::vector<std::string> bareTextsOnNames(CCNode* map, CCNode* layer,
                                          const legibility::Pictures& pictures) {
    std::vector<Drawn> names;
    collect(map, pictures, names);
    std::vector<CCRect> plates;  // the layer's pictures drawn so far
    std::vector<std::string> faults;
    // The walk's order does the work here: when a label is reached, plates holds just the pictures
    // drawn before it, so a picture drawn later cannot serve as its backing.
    visit(layer, "", [&](CCNode* node, const std::string& path) {
        auto* label = dynamic_cast<CCLabelProtocol*>(node);
        if (!label) {
            auto* sprite = dynamic_cast<CCSprite*>(node);
            // Wider than isPlate: see-through pictures and nine-slice pieces are taken as backing
            // too.
            if (dynamic_cast<CCScale9Sprite*>(node) || (sprite && sprite->getTexture()))
                plates.push_back(nodeBoxes::worldBox(node));
            return;
        }
        if (!label->getString() || *label->getString() == '\0') return;
        const CCRect box = nodeBoxes::worldBox(node);
        // One single plate must hold the whole text; two plates that each hold half of it do not
        // count.
        if (std::any_of(plates.begin(), plates.end(),
                        [&box](const CCRect& plate) { return legibility::within(box, plate); }))
            return;
        // Tags are kept in this comparison, unlike in namesUnderLayer.
        for (const Drawn& name : names)
            if (cross(box, name.box))
                faults.push_back("text \"" + std::string(label->getString()) + "\" " +
                                 where(path, "the layer") + " stands on " + name.name);
    });
    return faults;
}

std::vector<std::string> namesUnderLayer(CCNode* map, CCNode* layer,
                                         const legibility::Pictures& pictures) {
    std::vector<Drawn> names;
    collect(map, pictures, names);
    std::vector<std::string> faults;
    visit(layer, "", [&](CCNode* node, const std::string& path) {
        const char* text = shownText(node);
        // Nodes that only group others, empty labels and see-through pictures end here, but the
        // walk still goes on to their children.
        if (!text && !isPlate(node, pictures)) return;
        const CCRect box = nodeBoxes::worldBox(node);
        const std::string what =
            text ? "text \"" + std::string(text) + "\"" : std::string("picture");
        // The layer stands over the whole map, so no draw order is compared; tags are skipped
        // because only names count as hidden.
        for (const Drawn& name : names)
            if (!name.tag && cross(box, name.box))
                faults.push_back(what + " " + where(path, "the layer") + " covers " + name.name);
    });
    return faults;
}

std::vector<std::string> textsAcrossPlates(CCNode* texts, CCNode* plates,
                                           const legibility::Pictures& pictures) {
    // All the plates are gathered before any text is read, so the order in which the two layers
    // draw makes no difference.
    std::vector<std::pair<CCRect, std::string>> boxes;
    visit(plates, "", [&](CCNode* node, const std::string& path) {
        if (isPlate(node, pictures))
            boxes.emplace_back(nodeBoxes::worldBox(node), where(path, "the plates' layer"));
    });
    std::vector<std::string> faults;
    visit(texts, "", [&](CCNode* node, const std::string& path) {
        const char* text = shownText(node);
        if (!text) return;
        const CCRect box = nodeBoxes::worldBox(node);
        // Each plate is judged alone. A text from x = 0 to 100 and a plate from 60 to 200 share 40
        // but the text sticks out, so it is a fault; a larger plate holding the whole text does
        // not cancel it.
        for (const auto& [plate, at] : boxes)
            if (cross(box, plate) && !legibility::within(box, plate))
                faults.push_back("text \"" + std::string(text) + "\" " +
                                 where(path, "the texts' layer") + " runs across picture " + at);
    });
    return faults;
}

}  // namespace mapNames
