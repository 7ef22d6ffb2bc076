#pragma once

// Registers the texture packs of "texture_pack/index.xml" with the sprite-frame cache, a step
// of start-up after the texture cache's downscale and 16-bit lists and before any screen is
// built. Each row names a frame list (backslashes read as slashes) and its "scale" (default
// 1.0); the lists are read in the order of their names, the first scale of a name kept,
// without loading their textures: each frame loads its texture, at the pack's scale, when it
// is first shown. Nothing is registered when the index cannot be read.
void registerTexturePacks();
