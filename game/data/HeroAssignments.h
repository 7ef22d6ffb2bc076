#pragma once
#include <cstdint>

// The hero choice's requests for a hero's place: into a battle slot (dispatch), out of it, and
// onto a building's post (defence). Each changes the hero's slot through HeroManager at once and
// tells the server, which answers none of them, so nothing waits: the next login brings the
// server's slots. A hero not held, or not in the slot the step starts from, changes nothing and
// sends nothing (false).
class HeroAssignments {
public:
    // Hero slots (tagHero::assignment).
    static constexpr int16_t kFree = 0;
    static constexpr int16_t kDefending = 1;
    static constexpr int16_t kDispatched = 2;

    // A free hero into battle: NET_SIC_hero_dispatch.
    static bool dispatch(int32_t heroId);
    // A dispatched hero freed: NET_SIC_hero_cancel_dispatch.
    static bool cancelDispatch(int32_t heroId);
    // A free hero onto the post: NET_SIC_hero_defend; posts DefenceHeroChangedEvent.
    static bool defend(int32_t post, int32_t heroId);
};
