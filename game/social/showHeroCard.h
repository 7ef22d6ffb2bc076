#pragma once
#include "game/data/SocialRecords.h"

class CCLabelBMFont;
class CCScale9Sprite;
class CCSprite;

// The five nodes of a row that show a player's shown hero; all held by the row's tree. A row
// whose layout lacks one leaves that part of the card as it is.
struct HeroCard {
    CCSprite* icon = nullptr;
    CCScale9Sprite* qualityBack = nullptr;
    CCSprite* pad = nullptr;
    CCLabelBMFont* stars = nullptr;
    CCSprite* elite = nullptr;
};

// The shown hero a card draws for a type id below 1: hero 1, quality 1, one star, not elite.
ShownHero cardHero(const ShownHero& hero);

// Fills the card from the hero (cardHero of it): the icon, the quality background (keeping its
// size), the pad, the stars and the elite mark. False, the card unchanged, when the hero type
// has no HeroData row. A quality outside 1..4 (the server's data) leaves the background and
// the pad as laid out.
bool showHeroCard(const HeroCard& card, const ShownHero& hero);
