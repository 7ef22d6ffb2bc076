#pragma once

// Gives the hero manager and the bag the screens they open and ask: the hero console's upgrade
// rule, the bag notice, the hero step popups, the compose popups read under the UI root, and
// the hero store's soul source; and fills the opener table's entries of the hero screens (the
// console, the hero information, the star and beyond-god lists, the upgrade effect, where an
// item or a soul comes from, the spirit hint). Called once at start-up, after the managers
// exist.
void installHeroScreens();
