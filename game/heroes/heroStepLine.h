#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/ccTypes.h"
#include "game/data/HeroData.h"

class SoulTip;
struct tagHero;

// What the hero lists and step popups show of a step's price: the item it takes and the meat.
namespace heroStepLine {

const ccColor3B kWhite = {255, 255, 255};
const ccColor3B kBlack = {0, 0, 0};
const ccColor3B kRed = {255, 0, 0};

// The step's item when it is one: an id other than -1 and a count of 1 or more. Any other row
// asks for nothing, whatever the step.
std::optional<HeroItemCount> itemOf(const std::optional<HeroItemCount>& need);
// "<held>/<needed>".
std::string countText(int32_t held, int32_t needed);
// Red when the player's meat is below the cost, else white.
ccColor3B costColour(int32_t cost);
// The meat and item of the step the hero's upgrade kind names (star, beyond god or promotion);
// none for any other kind, or a beyond-god step from a quality outside 1 to 3.
struct Price {
    int32_t cost = 0;
    std::optional<HeroItemCount> item;
};
Price priceOf(const tagHero& hero, int32_t kind);

// The item line: the tile shows the item (its item row must exist), the label "held/needed" in
// red when the bag holds fewer, else in the colour given. Whether the bag holds enough.
template <class Label>
bool showItem(Label* count, SoulTip* tile, const HeroItemCount& item, const ccColor3B& enough);

}  // namespace heroStepLine
