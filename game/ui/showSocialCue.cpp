/*
 * Finds the cue box by its class-name tag and passes it the text.
 */
#include "game/ui/showSocialCue.h"

#include "game/foundation/hashName.h"
#include "game/ui/SocialCueBox.h"
#include "game/ui/openPopup.h"

void showSocialCue(const std::string& text) {
    CCNode* root = getUIRoot();
    if (!root) return;
    auto* box = dynamic_cast<SocialCueBox*>(
        root->getChildByTag(static_cast<int>(hashName("SocialCueBox"))));
    // The cast also yields null when the tagged child is of another class.
    if (box) box->showCue(text);
}
