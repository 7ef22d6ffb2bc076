#pragma once

class CCNode;
class CCRect;

// The box a node covers on the screen, in GL coordinates: its content's four corners through
// the node's transform and its parents'.
CCRect screenBoxOf(CCNode* node);

// Whether a drawn part of the HUD (a shown picture, text or button; not the plain nodes and
// layers that only hold them) lies over the box, in GL coordinates. A hidden node hides all it
// holds.
bool hudCovers(CCNode* hud, const CCRect& box);
