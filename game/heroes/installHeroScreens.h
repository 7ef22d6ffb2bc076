#pragma once

// Installs the heroes library at start-up, once the managers exist: gives the hero manager and
// the bag the screens they open and ask (the hero console's upgrade rule, the bag notice, the
// hero step popups, the compose popups read under the UI root, and the hero store's soul
// source); fills the opener table's entries of the hero screens (the console, the hero
// information, the star and beyond-god lists, the upgrade effect, where an item or a soul comes
// from, the spirit hint); and gives the guide the hero screens' UI names (the hero console, its
// cards and buttons, the star list's rows, the star steps' buttons and effect, the information
// panel's close button) and the points of the console's cards whose next star the meat pays.
void installHeroScreens();
