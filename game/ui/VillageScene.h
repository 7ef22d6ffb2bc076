#pragma once
#include <cstdint>

class CCLayer;
class CCScene;

// The village scene as the screens of this library see it. The village itself lives in a
// library above this one: its scene implements this interface, and the program names its
// maker once at start-up, so that popups find their root and the cloud transition can lead to
// the village without this library knowing the village's classes.
class VillageScene {
public:
    using Maker = CCScene* (*)();

    virtual ~VillageScene() = default;
    // The layer under which the village's popups are placed; null when the view is missing.
    virtual CCLayer* uiRoot() const = 0;
    // The village unit that stands for the hero of the type; -1 when none does.
    virtual int32_t heroUnitOf(int32_t heroType) const { return -1; }

    // Names the function that makes a new village scene (null forgets it).
    static void setMaker(Maker maker);
    // A new autoreleased village scene; null when no maker is named or it fails.
    static CCScene* make();
    // The village of the running scene: while the clouds of a scene change run, the village
    // being entered, else the one being left; null in any other scene (or none).
    static VillageScene* running();
};
