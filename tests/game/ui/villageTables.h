#pragma once

class TempDir;

// The tables of the editing village under the bundle's "data/": the simulation fixture's unit
// records with the village's own (an ornament's and an animal's body), every building kind at
// levels 0 to 5 as one record each, two heroes, the build limits, the store's workshop,
// ornament, land and hero goods, the animal, and a scene that starts and stays at zoom 1.
void writeVillageTables(const TempDir& bundle);
