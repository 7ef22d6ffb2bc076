#pragma once

// The backfill guides' invitation to strengthen a hero: starts the "hero-hint" guide script and
// marks the HUD so that the next hero console it opens starts "hero_lead".
void startHeroHint();
