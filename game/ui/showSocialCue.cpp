#include "game/ui/showSocialCue.h"

#include "engine/nodes/CCLabelTTF.h"
#include "game/foundation/hashName.h"
#include "game/ui/SocialCueBox.h"
#include "game/ui/openPopup.h"

void showSocialCue(const std::string& text) {
    CCNode* root = getUIRoot();
    if (!root) return;
    auto* box = dynamic_cast<SocialCueBox*>(
        root->getChildByTag(static_cast<int>(hashName("SocialCueBox"))));
    if (!box || !box->mNotice) return;
    box->mNotice->setString(text.c_str());
    box->mNotice->setOpacity(255);
    box->fadeTimer = 0;
}
