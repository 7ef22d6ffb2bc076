#pragma once

class CCNode;
class SocialMainLayer;

// The social panel under the parent: the one already there (tagged hashName of
// "SocialMainLayer"), or a new one read with the loaders of every class its layout names and
// added at z-order 2. Null when the parent is null or the layout cannot be read. The caller
// shows it.
SocialMainLayer* openSocialMainLayer(CCNode* parent);
