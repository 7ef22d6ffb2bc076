#pragma once

class CCNode;
class RefusalBattleNotice;

// The peace-shield confirmation under the parent: the one open there, or a new one read from
// "layout/interface/mzgm.ccbi" at z-order 100, above the other popups. Null when there is no
// parent or the layout cannot be read. The caller fills and shows it.
RefusalBattleNotice* openRefusalBattleNotice(CCNode* parent);
