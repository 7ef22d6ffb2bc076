#pragma once
#include "engine/CCLayer.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCLayerLoader.h"
#include "game/ui/UILoader.h"

class CCLabelTTF;

// The box in which the social screens show their short messages, held by the village view
// under the tag hashName("SocialCueBox"). Until the social screens are built it holds its text
// label and the fade timer that showSocialCue restarts; it does not fade yet.
class SocialCueBox : public CCLayer, public CCBMemberVariableAssigner {
public:
    // A new autoreleased box, or null.
    static SocialCueBox* create();

    bool onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                   CCNode* node) override;

    CCLabelTTF* mNotice = nullptr;  // held by the box's tree
    float fadeTimer = 0;            // seconds since the text was set
};

class SocialCueBoxLoader : public UILoader<SocialCueBox, CCLayerLoader, SocialCueBoxLoader> {};
