#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/nodes/CCSprite.h"

class CCArray;
class CCBAnimationManager;
class CCNodeLoaderLibrary;
class CCParticleSystem;
class LayoutFileCache;

// The animation states of a unit sprite, by the prefix of their sequence names.
enum UnitSpriteState {
    kUnitStateStand = 0,    // "std"
    kUnitStateRun = 1,      // "run"
    kUnitStateAttack = 2,   // "kat"
    kUnitStateSkill = 3,    // "bfn"
    kUnitStateXla = 4,      // "xla" to "xlh": further simulation animations
    kUnitStateXlb = 5,      // "xlb"
    kUnitStateXle = 6,      // "xle"
    kUnitStateXlf = 7,      // "xlf"
    kUnitStateXlc = 8,      // "xlc"
    kUnitStateXld = 9,      // "xld"
    kUnitStateXlg = 10,     // "xlg"
    kUnitStateXlh = 11,     // "xlh"
    kUnitStateReady = 12,   // "rdy"
    kUnitStateWork = 13,    // "work"
    kUnitStateStop = 14,    // "stop"
    kUnitStateSleep = 15,   // "slp"
    kUnitStateIdle = 16,    // "lei"
    kUnitStateActive = 17,  // "active"
    kUnitStateCount = 18,
};

// The state a sequence-name prefix stands for; -1 for a prefix that is no state.
int unitSpriteStateOfPrefix(const std::string& prefix);
// Splits a sequence name into its state and its column ("run_2": 1 and 2; "kat": 2 and 0).
// False when the prefix is no state or the column lies outside 0..4.
bool parseSequenceName(const std::string& name, int& state, int& column);

// The animated picture of a building, soldier, hero, worker, animal or bullet: a sprite read
// from a layout whose timeline holds one sequence per state and viewing column (run_2, kat_0
// ...). It plays the sequence that fits the state and direction it is given and mirrors the
// picture for directions that face right (5, 6, 7 show columns 1, 2, 3). Optional parts come
// from the layout: a barrel (tag 11 or the "barrel" frames), storage fill sprites (tag 2 with
// "storage*" properties), soldiers on tag-3 anchors ("soldier" layout) and particle systems
// that run while a building works (tag 6) or stands idle (tag 7).
//
// Retains the layout's timeline manager until cleaned up (the manager retains the sprite as
// its root, so a sprite that never enters a scene must still be cleaned up). Holds the barrel,
// storage sprites and particle systems as plain pointers: they are its descendants.
class UnitSprite : public CCSprite {
public:
    // Directions 0..7; a layout draws the columns 0..4.
    static constexpr int kDirectionCount = 8;
    static constexpr int kColumnCount = 5;
    // Storage fill pictures are numbered 01..kStorageFrameCount.
    static constexpr int kStorageFrameCount = 10;
    // Child tags a layout gives its parts.
    static constexpr int kStorageTag = 2;
    static constexpr int kSoldierAnchorTag = 3;
    static constexpr int kSleepAnchorTag = 5;
    static constexpr int kWorkParticleTag = 6;
    static constexpr int kStopParticleTag = 7;
    static constexpr int kBarrelTag = 11;
    // Tags of the blinking actions of setHighlight and flash.
    static constexpr int kHighlightActionTag = 1;
    static constexpr int kFlashActionTag = 2;
    // Effect parts hung under a sprite carry tags from here on; the colour shift leaves them.
    static constexpr int kFirstUnshiftedTag = 128;

    struct StorageEntry {
        std::string name;               // base name of the fill frames
        std::vector<int> frameIndices;  // the indices 1..10 whose frames exist, ascending
        int currentIndex = -1;          // shown now; -1 none yet
        CCSprite* node = nullptr;       // the tag-2 child that shows them
    };

    // Fields as a fresh sprite has them; create() also runs the sprite init.
    UnitSprite();
    ~UnitSprite() override;

    // An empty sprite, autoreleased; null when the sprite init fails.
    static UnitSprite* create();
    // Reads a layout whose root is a unit sprite and binds it; `speeds` maps sequence-name
    // fragments to speed factors. Null when the file cannot be read or its root is no unit
    // sprite. With `files` the layout's bytes come from that cache; with `loaders` (a library
    // of newLoaderLibrary's) the reader uses it instead of a new one.
    static UnitSprite* createFromLayout(const char* file,
                                        const std::map<std::string, float>* speeds,
                                        LayoutFileCache* files = nullptr,
                                        CCNodeLoaderLibrary* loaders = nullptr);
    // The loaders a unit sprite's layout is read with: the default ones and the unit sprite's;
    // autoreleased. Loaders keep nothing between reads, so one library serves any number.
    static CCNodeLoaderLibrary* newLoaderLibrary();

    // Binds the layout's timeline (retained) and builds the parts; once, after reading.
    void setup(CCBAnimationManager* manager, bool checkBatchable);

    // Shows a state in a direction; direction -1 keeps the current one.
    void setState(int state, int direction);
    // The sequence that shows the state in the direction: its name, whether it is mirrored and
    // the direction it really shows. False for a state or direction out of range or a state
    // without any sequence.
    bool findSequence(int state, int direction, std::string& name, bool& mirrored,
                      int& shownDirection) const;
    // The direction shown for the pair; -1 without state animations or a fitting sequence.
    int resolvedDirection(int state, int direction) const;
    // Points the barrel: angle in screen degrees, 0 right, counter-clockwise.
    void setBarrelAngle(float angle);
    // Shows how full the storage is: 0 empty, 1 full.
    void setStorageFill(float ratio);

    // Blinks a whole tree grey and back while on; off restores each node's colour.
    static void setHighlight(bool on, CCNode* node);
    // Blinks a whole tree grey once, sparing nodes that already blink.
    static void flash(CCNode* node);

    // The shift of this sprite and of its descendants tagged -1..127.
    void setColorShift(const ccColor4F& shift) override;
    // Releases the timeline manager, then the node clean-up.
    void cleanup() override;

    CCBAnimationManager* animationManager() const { return m_animationManager; }
    bool hasAnimations() const { return m_hasAnimations; }
    bool isBatchable() const { return m_batchable; }
    void setBatchable(bool batchable) { m_batchable = batchable; }
    int state() const { return m_state; }
    int direction() const { return m_direction; }
    float barrelAngle() const { return m_barrelAngle; }
    CCSprite* barrel() const { return m_barrel; }
    CCArray* barrelFrames() const { return m_barrelFrames; }
    const std::vector<StorageEntry>& storageEntries() const { return m_storageEntries; }
    CCArray* soldiers() const { return m_soldiers; }
    const std::vector<CCParticleSystem*>& workParticles() const { return m_workParticles; }
    const std::vector<CCParticleSystem*>& stopParticles() const { return m_stopParticles; }

    // The custom properties of the layout, set by the loader while it reads.
    void loadBarrelFrames(const std::string& base, CCArray* frames) const;
    void setAttackProperty(const std::string& value) { m_attackProperty = value; }
    void addStorageEntry(const std::string& name);
    void setSoldierLayout(const std::string& file) { m_soldierLayout = file; }

private:
    // createFromLayout for a sprite that stands `soldierDepth` soldiers deep.
    static UnitSprite* readLayout(const char* file, const std::map<std::string, float>* speeds,
                                  int soldierDepth, LayoutFileCache* files,
                                  CCNodeLoaderLibrary* loaders);
    bool hasStateAnimations() const;
    // findSequence without copying the name: the table's cell, or null.
    const std::string* sequenceFor(int state, int direction, bool& mirrored,
                                   int& shownDirection) const;
    // True when the tree is all sprites drawn from the texture of `node`'s parent.
    static bool isSingleTexture(CCNode* node, CCNode* parent);
    void buildSequenceTable();
    std::vector<int> loadStorageFrames(const std::string& base, int count) const;
    void bindStorage();
    void attachSoldiers();
    void collectParticles();
    void bindBarrel();
    void setSoldiersState(int state, int direction);
    static void setParticlesRunning(const std::vector<CCParticleSystem*>& systems, bool running);

    CCBAnimationManager* m_animationManager = nullptr;  // retained
    bool m_hasAnimations = false;
    bool m_batchable = false;
    std::array<std::array<std::string, kColumnCount>, kUnitStateCount> m_sequenceTable;
    float m_barrelAngle = 0;
    CCSprite* m_barrel = nullptr;
    CCArray* m_barrelFrames;  // retained; CCSpriteFrame
    std::string m_attackProperty;
    std::vector<StorageEntry> m_storageEntries;
    std::string m_soldierLayout;
    CCArray* m_soldiers;  // retained; UnitSprite, each a child of a tag-3 anchor
    int m_state = 0;
    int m_direction = 1;
    std::vector<CCParticleSystem*> m_workParticles;
    std::vector<CCParticleSystem*> m_stopParticles;
    // How deep this sprite stands in a chain of soldiers of soldiers (0: a body).
    int m_soldierDepth = 0;
};
