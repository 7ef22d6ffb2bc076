#include "game/ui/SocialCueBox.h"

#include "engine/nodes/CCLabelTTF.h"
#include "game/ui/UIFactory.h"
#include "game/ui/bindMember.h"

SocialCueBox* SocialCueBox::create() {
    return UIFactory::createInitialised<SocialCueBox>();
}

bool SocialCueBox::onAssignCCBMemberVariable(CCObject* target, CCString* memberVariableName,
                                             CCNode* node) {
    return target == this && bindMember(memberVariableName, "mNotice", node, mNotice);
}
