#pragma once

class GambleLayer;

// The hero lottery on the UI root: the open one (the root's child tagged with its class name's
// hash), or one read from its layout, added at z-order 2 under that tag and handed the
// layout's timeline player; then opened. Null (logged) without a UI root or when the layout
// cannot be read.
GambleLayer* openGambleLayer();
