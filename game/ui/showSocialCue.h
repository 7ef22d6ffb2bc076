#pragma once
#include <string>

// Shows the text in the social cue box of the village view (the UI root's child tagged
// hashName("SocialCueBox")) at full opacity, restarting its fade; nothing without the village or
// its box.
void showSocialCue(const std::string& text);
