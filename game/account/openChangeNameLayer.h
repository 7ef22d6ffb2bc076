#pragma once

class CCNode;
class ChangeNameLayer;

// The name dialog under the parent in the mode (ChangeNameLayer::kFirstNamingMode, 0, for the
// guide's first naming; kRenameMode for the account menu's rename): the one open there, or a
// new one read from "layout/interface/zhsr.ccbi" at z-order 2. Its close button shows exactly
// in rename mode; it is shown with the ordinary dim. Null, showing nothing, when there is no
// parent or the layout cannot be read.
ChangeNameLayer* openChangeNameLayer(CCNode* parent, int mode = 0);
