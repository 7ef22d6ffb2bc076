#include "tests/app/MapNames.h"

#include <algorithm>
#include <vector>

#include "engine/core/CCAffineTransform.h"
#include "engine/core/CCArray.h"
#include "engine/nodes/CCSprite.h"

namespace mapNames {

namespace {

// A name or a tag as the map draws it.
struct Drawn {
    std::string name;  // for the faults
    CCRect box;        // of a name's words, of a tag's whole plate; in world space
    bool tag = false;
};

// Whether two boxes share more than the labels' blank around their letters.
bool cross(const CCRect& a, const CCRect& b) {
    return std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX()) >
               legibility::kSlack &&
           std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY()) >
               legibility::kSlack;
}

void collect(CCNode* node, const std::string& path, const legibility::Pictures& pictures,
             std::vector<Drawn>& drawn) {
    if (!node->isVisible()) return;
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
        collect(child->first, child->second, pictures, drawn);
    if (auto* sprite = dynamic_cast<CCSprite*>(node); sprite && sprite->getTexture()) {
        const CCSize size = sprite->getContentSize();
        const std::string at = path.empty() ? std::string("the map") : path.substr(1);
        if (auto words = pictures.words.find(sprite->getTexture()); words != pictures.words.end()) {
            const CCSize& box = words->second.size;
            drawn.push_back({"name \"" + words->second.text + "\" " + at,
                             CCRectApplyAffineTransform(
                                 CCRect((size.width - box.width) / 2,
                                        (size.height - box.height) / 2, box.width, box.height),
                                 sprite->nodeToWorldTransform()),
                             false});
        } else if (auto mark = pictures.marks.find(sprite->getTexture());
                   mark != pictures.marks.end()) {
            drawn.push_back({"tag \"" + mark->second + "\" " + at,
                             CCRectApplyAffineTransform(CCRect(0, 0, size.width, size.height),
                                                        sprite->nodeToWorldTransform()),
                             true});
        }
    }
    for (auto child = above; child != children.end(); ++child)
        collect(child->first, child->second, pictures, drawn);
}

}  // namespace

std::vector<std::string> coveredNames(CCNode* map, const legibility::Pictures& pictures) {
    std::vector<Drawn> drawn;
    collect(map, "", pictures, drawn);
    std::vector<std::string> faults;
    for (size_t name = 0; name < drawn.size(); ++name) {
        if (drawn[name].tag) continue;
        for (size_t tag = name + 1; tag < drawn.size(); ++tag)
            if (drawn[tag].tag && cross(drawn[tag].box, drawn[name].box))
                faults.push_back(drawn[tag].name + " stands on " + drawn[name].name);
    }
    return faults;
}

}  // namespace mapNames
