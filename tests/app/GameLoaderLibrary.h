#pragma once

class CCNodeLoaderLibrary;

// A layout reader's library with the engine's loaders and every loader the game registers, as
// the pack's tests read the layouts the game opens.
CCNodeLoaderLibrary* gameLoaderLibrary();
