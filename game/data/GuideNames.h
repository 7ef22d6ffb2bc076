#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CCNode;

// The guide's UI names: what each name the guide's scripts point at stands for on the screens
// now open. Every screen library registers the names of its own screens in its install function
// (the guide itself those of the widgets all screens share), so that the guide never reads a
// screen and no screen includes another. A name is fixed ("sd_ok") or a prefix followed by a
// number ("army-slot-2"); a fixed name is looked up first. Each lookup answers null when its
// screen or node is absent. Main thread only.
class GuideNames {
public:
    using Node = std::function<CCNode*()>;
    using NumberedNode = std::function<CCNode*(int32_t)>;

    // Adds fixed names; a name added again replaces the earlier lookup (logged).
    void add(std::vector<std::pair<std::string, Node>> names);
    // Adds numbered names by their prefix, which must not be empty (traps); a prefix added again
    // replaces the earlier lookup (logged). No prefix may begin another: the first that a name
    // begins with, in the order added, answers.
    void addNumbered(std::vector<std::pair<std::string, NumberedNode>> prefixes);

    // The node the name stands for: a fixed name's lookup, else the first prefix the name begins
    // with given the number that follows it (as atoi reads it); null for an unknown name or a
    // number beyond int32_t.
    CCNode* locate(const std::string& name) const;

private:
    std::unordered_map<std::string, Node> m_fixed;
    std::vector<std::pair<std::string, NumberedNode>> m_numbered;
};
