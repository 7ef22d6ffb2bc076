#pragma once
#include <cstdint>
#include <string>

class CCNode;
class CCProgressTimer;

// The two bars of a hero figure on the step popups: the value now in green over the value the
// step brings in yellow, both as a share of the best the hero can reach. A best of 0 (a hero
// without a unit row) leaves both bars empty.
class HeroCompareBars {
public:
    static constexpr char kNowFrame[] = "layout/layoutpic/c_shujutiao_lvsetiao_fangge.png";
    static constexpr char kNextFrame[] = "layout/layoutpic/c_shujutiao_huangsetiao_fangge.png";

    // Adds the yellow bar and then the green one, centred in the root.
    void build(CCNode* root);
    void show(int32_t now, int32_t next, int32_t best);

    // "<now>+<gain>", the label of damage and hit points.
    static std::string gainText(int32_t now, int32_t next);

    CCProgressTimer* nowBar() const { return m_now; }
    CCProgressTimer* nextBar() const { return m_next; }

private:
    CCProgressTimer* m_now = nullptr;  // children of the root
    CCProgressTimer* m_next = nullptr;
};
