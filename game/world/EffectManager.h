#pragma once
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"
#include "engine/nodes/CCParticleSystem3DSim.h"
#include "game/world/LayoutCopyCache.h"
#include "game/world/LayoutFileCache.h"

class CCBAnimationManager;
class CCNode;
class CCNodeLoaderLibrary;
class CCScene;
class CCScheduler;
class CCScrollView;
class SceneView;

// Flags of an effect.
enum : uint32_t {
    kEffectPersistent = 1u << 0,  // never removed for being finished, only by key
    kEffectFollow = 1u << 1,      // a targeted effect lies on the map layer and follows its unit
    kEffectCreated = 1u << 16,    // set by the manager once creation was attempted
};

// The optional settings of an effect.
struct EffectParams {
    int32_t key = 0;
    uint32_t flags = 0;
    float lifetime = std::numeric_limits<float>::infinity();  // seconds
    float delay = 0;                                          // seconds before it is created
    int32_t particleCap = -1;  // particles per run of a particle-system layout root; -1 none
};

// One queued or shown effect. Its parts are the under part (index 0, drawn below) and the main
// part (index 1); the entry retains both, and their timeline managers, until it is erased, so a
// part whose parent went (its unit's view, the map layer) stays valid for the sweep.
struct EffectEntry {
    static constexpr int kUnder = 0;
    static constexpr int kMain = 1;

    int32_t targetId = -1;  // the unit whose view carries it; -1 on the map layer
    int32_t key = -1;
    float lifetime = std::numeric_limits<float>::infinity();
    std::string name;  // the file, relative to the resource directory, with its extension
    float delay = 0;
    // In the target's root space, the map layer's, or (following) an offset in the target's
    // root space carried over to the map layer every frame.
    CCPoint position;
    int32_t zOrder = 0;      // 0: under part at -1 and main part at 0, or a main part alone at +1
    int32_t direction = -1;  // 0..7 as the unit sprite faces; 5..7 mirror 1..3; -1 none
    uint32_t flags = 0;
    int32_t particleCap = -1;
    CCNode* parts[2] = {nullptr, nullptr};                  // retained
    CCBAnimationManager* managers[2] = {nullptr, nullptr};  // retained; null: particles

    bool isFinished() const;
};

// The short effects of one scene that holds a scene view: layout files (read with their
// timelines) and particle descriptions, on a unit's view or on a point of the map, created
// after a delay and removed once played out, after a lifetime or by key. Names resolve through
// "config/effect_list.xml" to variants for the unit's direction and an under part drawn below.
//
// The scene creates, binds, unbinds and releases its manager; everything else reaches it
// through forNode. Every operation takes the manager as its first argument and does nothing
// for none, so forNode's answer needs no test. Main thread only.
class EffectManager : public CCObject {
public:
    EffectManager();
    ~EffectManager() override;

    // Keeps the scene (not retained: the scene owns the manager) and its scene view, schedules
    // the per-frame update before the ordinary ones, makes the loader library of effect
    // layouts and reads the effect list. The director's scheduler is retained until unbound,
    // so that a scene released after the director still unbinds safely.
    static void bindScene(EffectManager* manager, CCScene* scene);
    // Drops every created effect (their nodes go with the scene), keeps pending ones, and
    // stops the update.
    static void unbind(EffectManager* manager);
    // The newest manager bound to the scene of the node; null when none.
    static EffectManager* forNode(CCNode* node);

    // Queues an effect, or creates it at once when it has no delay; one that makes nothing at
    // once is dropped. `params` null: the defaults.
    static void addEffect(EffectManager* manager, const std::string& name, const CCPoint& position,
                          int32_t direction, int32_t zOrder, int32_t targetId,
                          const EffectParams* params);
    // Removes at once every effect of the target with the key, shown or pending.
    static void removeEffectsByKey(EffectManager* manager, int32_t targetId, int32_t key);
    // The first effect of the target with the key; null when none. Valid until it is removed.
    static EffectEntry* findEffect(EffectManager* manager, int32_t targetId, int32_t key);
    // Links two nodes with the chain effect found by target and key; nothing for another one.
    static void linkChainEffect(EffectManager* manager, int32_t targetId, int32_t key, CCNode* from,
                                CCNode* to);

    // Per frame: timers, then the sweep of finished effects.
    void update(float dt) override;

    CCScene* scene() const { return m_scene; }
    SceneView* sceneView() const { return m_sceneView; }
    bool isBound() const { return m_scene != nullptr; }
    const std::set<std::string>& effectNames() const { return m_effectNames; }
    // The effects by target id, each list in the order queued.
    const std::map<int32_t, std::list<EffectEntry>>& entries() const { return m_entries; }

private:
    using EntryList = std::list<EffectEntry>;

    // What a name shown in a direction resolves to, worked out once per pair: the same few
    // effects play on every hit.
    struct EffectFiles {
        bool named = false;     // the name has an extension
        bool shakes = false;    // "-s" in the name: the map shakes
        bool unlisted = false;  // an "eff/" variant name the effect list does not hold
        bool layout = false;    // a layout file (".ccbi"), else a particle description
        // Per part slot: the files to try in order, each with whether it shows mirrored; the
        // first one that reads is the part.
        std::vector<std::pair<std::string, bool>> candidates[2];
    };
    using DirectionFiles = std::map<int32_t, EffectFiles>;

    void loadEffectList();
    // Creates the parts of an entry and hangs them; false when it made neither part.
    bool createEffect(EffectEntry& entry);
    // The files of a name in a direction, resolved on first use.
    const EffectFiles& filesOf(const std::string& name, int32_t direction);
    EffectFiles resolveFiles(const std::string& name, int32_t direction) const;
    // Reads one file into a part slot, mirrored or not; false when it made nothing.
    bool createPart(EffectEntry& entry, int slot, const std::string& file, bool layout,
                    bool mirrored);
    // Adds the parts to their container and places them; false when there is none to add.
    bool hangParts(EffectEntry& entry, CCNode* parent);
    // Restarts the map's shake in the scene of the node.
    void startShake(CCNode* parent);
    void placeEffect(EffectEntry& entry);
    void advanceTimers(float dt);
    void sweep(bool finishedOnly, bool detach);
    // Erases the entry unless it stays (finished-only and still playing); answers the next.
    EntryList::iterator removeEntry(EntryList& list, EntryList::iterator entry, bool finishedOnly,
                                    bool detach);
    // Releases what the entry holds, taking its parts off their parents when `detach`.
    static void releaseEntry(EffectEntry& entry, bool detach);
    static void releasePart(EffectEntry& entry, int slot, bool detach);

    // What the effects stand on in the scene view.
    CCNode* targetNode(int32_t targetId) const;
    CCNode* unitRoot(int32_t targetId) const;
    CCNode* mapLayer() const;
    static CCScrollView* scrollViewOf(SceneView* sceneView);

    std::map<int32_t, EntryList> m_entries;
    // The effects' layouts: the same few play on every hit of a battle. Kept while bound.
    LayoutFileCache m_layoutFiles;
    // Their trees: an effect is a copy of the first one read of its name.
    LayoutCopyCache m_layoutCopies;
    // The particle descriptions, by file name. Kept while bound.
    std::map<std::string, CCParticleSystem3DSim::Settings> m_particleFiles;
    CCScene* m_scene = nullptr;                      // not retained
    SceneView* m_sceneView = nullptr;                // of the bound scene; null: nothing is created
    CCNodeLoaderLibrary* m_loaderLibrary = nullptr;  // retained while bound
    std::set<std::string> m_effectNames;
    // Resolved names, by name and direction; they follow the effect list, so kept while bound.
    std::map<std::string, DirectionFiles, std::less<>> m_resolved;
    CCScheduler* m_scheduler = nullptr;  // retained while bound
};

// The scene at the root of the node's parent chain; null when the root is no scene.
CCScene* sceneOfNode(CCNode* node);
