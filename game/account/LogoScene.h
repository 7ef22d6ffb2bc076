#pragma once
#include <string>
#include <vector>

#include "engine/CCScene.h"

// The first scene of the game: the logos of the game and of the channel's partner, shown
// group after group with fades, then the login scene of the build's channel (or the
// synchronisation screen when the client options ask for the test login). When the login scene
// cannot be made (its layout is missing or damaged), the game ends.
class LogoScene : public CCScene {
public:
    // One picture of a group: its image file and its alignments in the scene (0 left or top,
    // 1 centre, 2 right or bottom).
    struct Picture {
        std::string path;
        int hAlign = 1;
        int vAlign = 1;
    };
    using Group = std::vector<Picture>;

    // A new, initialised, autoreleased scene; null when init fails.
    static LogoScene* create();
    bool init() override;

    // The logo text: groups split at ";", shown one after the other, pictures at ","
    // shown together, each picture "path@hAlign@vAlign" (missing alignments 1, kept within 0 to
    // 2). Pictures without a path are left out; their group keeps its turn.
    static std::vector<Group> parseLogoSpec(const std::string& spec);
    // The base logo of the channel followed by the partner's logos ("partner_logo_" with the
    // channel's code), or the partner's alone when its text starts with "^".
    static std::string logoSpec();

private:
    void showNextScene(float dt);
};
