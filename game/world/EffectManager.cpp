/*
 * Shows layout and particle effects on the map or on units, and takes them away again once they
 * are over. An effect enters through addEffect(), which creates it at once or leaves it pending
 * until update() has run down its delay; creation resolves the name to candidate files, makes a
 * main and an under part and hangs them in the scene. Each frame update() moves the timers and
 * places the parts, then sweeps finished entries. The manager works between bindScene() and
 * unbind(), which set and clear the scene view, scheduler and loader library that the other
 * methods share.
 */
#include "game/world/EffectManager.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCNode.h"
#include "engine/CCScene.h"
#include "engine/CCScheduler.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCTrap.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCScrollView.h"
#include "engine/nodes/CCParticleSystem.h"
#include "engine/nodes/CCParticleSystem3DSim.h"
#include "game/data/Config.h"
#include "game/data/ParticleDescription.h"
#include "game/sim/cc_game.h"
#include "game/world/ChainEffectNode.h"
#include "game/world/MyScrollView.h"
#include "game/world/SceneView.h"
#include "game/world/SceneViewOwner.h"
#include "game/world/UnitView.h"
#include "game/world/hasPrefix.h"
#include "game/world/isEffectNodeFinished.h"
#include "game/world/mirrorEffectNode.h"
#include "game/world/setParticlePositionTypeRecursive.h"
#include "game/world/shakeSceneView.h"

namespace {

// Effects move before anything else of the frame is updated.
constexpr int kUpdatePriority = INT_MIN + 1;
// Every effect part carries this tag, so that the unit sprite's colour shift leaves it alone.
constexpr int kEffectPartTag = 128;
constexpr const char* kEffectListFile = "config/effect_list.xml";
// Directions 5..7 show the pictures of 1..3 mirrored.
constexpr int kFirstMirroredDirection = 5;
constexpr int kMaxVariant = 4;

// Every live manager, oldest first.
std::vector<EffectManager*>& effectManagers() {
    static std::vector<EffectManager*> managers;
    return managers;
}

// "base[@N][_d|@d]ext": the variant number (-1 none) and the under-part marker.
std::string variantName(const std::string& base, int number, bool under,
                        const std::string& extension) {
    std::string name = base;
    if (number >= 0) name += "@" + std::to_string(number);
    if (under) name += number >= 0 ? "_d" : "@d";
    return name + extension;
}

}  // namespace

// Climbs to the topmost ancestor; a tree not hung in a scene ends at some other node, and the cast
// then gives null.
CCScene* sceneOfNode(CCNode* node) {
    if (!node) return nullptr;
    while (node->getParent()) node = node->getParent();
    return dynamic_cast<CCScene*>(node);
}

// The lifetime is an upper limit: once it has run down the effect is over even if its parts still
// play. Before that it ends when neither slot has a running sequence and both slots count as
// finished. The persistent flag overrides all of this.
bool EffectEntry::isFinished() const {
    if (flags & kEffectPersistent) return false;
    if (lifetime <= 0) return true;
    for (int slot : {kUnder, kMain}) {
        if (managers[slot] && managers[slot]->getRunningSequence()) return false;
        if (!isEffectNodeFinished(parts[slot])) return false;
    }
    return true;
}

EffectManager::EffectManager() {
    effectManagers().push_back(this);
}

EffectManager::~EffectManager() {
    auto& managers = effectManagers();
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
    // The scene's nodes are not touched; only the references the entries hold go.
    for (auto& target : m_entries)
        for (EffectEntry& entry : target.second) releaseEntry(entry, false);
    if (m_loaderLibrary) m_loaderLibrary->release();
    // A manager released while still bound must not stay scheduled.
    if (m_scheduler) {
        m_scheduler->unscheduleUpdateForTarget(this);
        m_scheduler->release();
    }
}

// Pairs with unbind(): the scheduler and the loader library are retained here and released there,
// so a bound manager must be unbound before it is bound again.
void EffectManager::bindScene(EffectManager* manager, CCScene* scene) {
    if (!manager) return;
    manager->m_scene = scene;
    manager->m_sceneView = sceneViewOf(scene);
    manager->m_scheduler = CCDirector::sharedDirector()->getScheduler();
    manager->m_scheduler->retain();
    manager->m_scheduler->scheduleUpdateForTarget(manager, kUpdatePriority, false);
    manager->m_loaderLibrary = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    manager->m_loaderLibrary->registerCCNodeLoader("ChainEffectNode",
                                                   ChainEffectNodeLoader::loader());
    manager->m_loaderLibrary->retain();
    manager->m_resolved.clear();
    manager->loadEffectList();
}

void EffectManager::unbind(EffectManager* manager) {
    if (!manager || !manager->m_scheduler) return;
    manager->m_loaderLibrary->release();
    manager->m_loaderLibrary = nullptr;
    manager->m_layoutFiles.clear();
    manager->m_layoutCopies.clear();
    manager->m_particleFiles.clear();
    manager->m_resolved.clear();
    // Must come before m_sceneView is cleared, as removeEntry() traps without one. The parts stay
    // in the scene; only the entries' references go, and pending entries are kept.
    manager->sweep(false, false);
    manager->m_scheduler->unscheduleUpdateForTarget(manager);
    manager->m_scheduler->release();
    manager->m_scheduler = nullptr;
    manager->m_scene = nullptr;
    manager->m_sceneView = nullptr;
}

EffectManager* EffectManager::forNode(CCNode* node) {
    CCScene* scene = sceneOfNode(node);
    if (!scene) return nullptr;
    const auto& managers = effectManagers();
    for (auto it = managers.rbegin(); it != managers.rend(); ++it)
        if ((*it)->m_scene == scene) return *it;
    return nullptr;
}

void EffectManager::loadEffectList() {
    // Names stay loaded across a later bind; a list that could not be read is tried again then.
    if (!m_effectNames.empty()) return;
    Config list;
    std::vector<std::string> names;
    if (list.loadXml(kEffectListFile, "name", &names))
        m_effectNames.insert(names.begin(), names.end());
}

void EffectManager::addEffect(EffectManager* manager, const std::string& name,
                              const CCPoint& position, int32_t direction, int32_t zOrder,
                              int32_t targetId, const EffectParams* params) {
    if (!manager) return;
    const EffectParams defaults;
    if (!params) params = &defaults;
    EffectEntry entry;
    entry.targetId = targetId;
    entry.key = params->key;
    entry.lifetime = params->lifetime;
    entry.name = name;
    entry.delay = params->delay;
    entry.position = position;
    entry.zOrder = zOrder;
    entry.direction = direction;
    // The created bit belongs to the manager: set by the caller, it would make a pending entry
    // count as shown, and its delay would never run.
    entry.flags = params->flags & ~kEffectCreated;
    entry.particleCap = params->particleCap;
    // Without a delay the effect is made now, and an entry that shows nothing is not kept. With
    // one it is stored as pending and advanceTimers() makes it later.
    if (entry.delay <= 0 && !manager->createEffect(entry)) return;
    manager->m_entries[targetId].push_back(std::move(entry));
}

void EffectManager::removeEffectsByKey(EffectManager* manager, int32_t targetId, int32_t key) {
    if (!manager) return;
    auto found = manager->m_entries.find(targetId);
    if (found == manager->m_entries.end()) return;
    EntryList& list = found->second;
    for (auto it = list.begin(); it != list.end();) {
        if (it->key != key)
            ++it;
        else if (!(it->flags & kEffectCreated))
            it = list.erase(it);  // pending: holds nothing yet
        else
            it = manager->removeEntry(list, it, false, true);
    }
}

// Pending entries are found too, and of several with one key the first in the list is returned.
// The pointer leads into the manager's own list, so it must not be kept past an update or a
// removal.
EffectEntry* EffectManager::findEffect(EffectManager* manager, int32_t targetId, int32_t key) {
    if (!manager) return nullptr;
    auto found = manager->m_entries.find(targetId);
    if (found == manager->m_entries.end()) return nullptr;
    for (EffectEntry& entry : found->second)
        if (entry.key == key) return &entry;
    return nullptr;
}

void EffectManager::linkChainEffect(EffectManager* manager, int32_t targetId, int32_t key,
                                    CCNode* from, CCNode* to) {
    EffectEntry* entry = findEffect(manager, targetId, key);
    if (!entry) return;
    // A pending entry has no part yet, so a link given before the delay is over is dropped.
    if (auto* chain = dynamic_cast<ChainEffectNode*>(entry->parts[EffectEntry::kMain]))
        chain->addChain(from, to);
}

void EffectManager::update(float dt) {
    // Timers go first, so an effect whose lifetime runs out in this frame is swept in the same
    // frame.
    advanceTimers(dt);
    sweep(true, true);
}

bool EffectManager::createEffect(EffectEntry& entry) {
    // Set before anything can fail: placeEffect(), reached through hangParts(), looks at this bit
    // to place a following effect. When false is returned the callers drop the entry.
    entry.flags |= kEffectCreated;
    CCNode* parent = targetNode(entry.targetId);
    if (!parent) return false;

    const EffectFiles& files = filesOf(entry.name, entry.direction);
    if (!files.named) {
        CCLog("EffectManager: \"%s\" has no extension; no effect", entry.name.c_str());
        return false;
    }
    // The shake also starts for an unlisted name, but only if the name has an extension and the
    // target is there.
    if (files.shakes) startShake(parent);
    if (files.unlisted) return false;
    for (int slot : {EffectEntry::kMain, EffectEntry::kUnder})
        for (const auto& [file, mirrored] : files.candidates[slot])
            if (createPart(entry, slot, file, files.layout, mirrored)) break;
    return hangParts(entry, parent);
}

// Resolves each pair of name and direction once and keeps the answer, misses included; bindScene()
// and unbind() clear the cache.
const EffectManager::EffectFiles& EffectManager::filesOf(const std::string& name,
                                                         int32_t direction) {
    auto byName = m_resolved.find(name);
    if (byName == m_resolved.end()) byName = m_resolved.emplace(name, DirectionFiles()).first;
    DirectionFiles& byDirection = byName->second;
    auto found = byDirection.find(direction);
    if (found == byDirection.end())
        found = byDirection.emplace(direction, resolveFiles(name, direction)).first;
    return found->second;
}

// Works on names only and opens no file. A name under "eff/" without '@' is spread over the listed
// variants for its direction; one with '@' must be listed itself and then, like a name outside
// "eff/", gives a single candidate whose suffix tells slot and mirroring.
EffectManager::EffectFiles EffectManager::resolveFiles(const std::string& name,
                                                       int32_t direction) const {
    EffectFiles files;
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return files;
    files.named = true;
    const std::string extension = name.substr(dot);
    const std::string base = name.substr(0, dot);
    files.shakes = name.find("-s") != std::string::npos;
    files.layout = extension == ".ccbi";
    const size_t at = name.rfind('@');
    const auto listed = [this](const std::string& file) { return m_effectNames.count(file) > 0; };

    if (hasPrefix(name.c_str(), "eff/", 1)) {
        if (at != std::string::npos) {
            if (!listed(name)) {
                files.unlisted = true;
                return files;
            }
        } else {
            // The variant of the unit's direction, then the plain one; an under part likewise
            // the other way round. Only listed variants are tried.
            const int number = direction < 0 ? -1
                               : direction < kFirstMirroredDirection
                                   ? direction
                                   : direction - (kFirstMirroredDirection - 1);
            const bool mirrored = number >= 0 && direction >= kFirstMirroredDirection;
            const auto add = [&](int slot, std::string file, bool mirror) {
                if (listed(file)) files.candidates[slot].emplace_back(std::move(file), mirror);
            };
            add(EffectEntry::kMain, variantName(base, number, false, extension), mirrored);
            if (direction != -1)
                add(EffectEntry::kMain, variantName(base, -1, false, extension), false);
            add(EffectEntry::kUnder, variantName(base, -1, true, extension), false);
            if (direction != -1)
                add(EffectEntry::kUnder, variantName(base, number, true, extension), mirrored);
            return files;
        }
    }

    int variant = -1;
    int slot = EffectEntry::kMain;
    if (at != std::string::npos && at < dot) {
        // Splits the text between '@' and the extension at '_'. In "6_d" the piece "6" sets the
        // variant, limited to 4, and "d" picks the under slot; empty pieces are skipped.
        const std::string suffix = name.substr(at + 1, dot - at - 1);
        size_t start = 0;
        while (start <= suffix.size()) {
            size_t end = suffix.find('_', start);
            if (end == std::string::npos) end = suffix.size();
            if (end > start) {
                const char first = suffix[start];
                if (first == 'd')
                    slot = EffectEntry::kUnder;
                else if (first >= '0' && first <= '9')
                    variant = std::min(first - '0', kMaxVariant);
            }
            start = end + 1;
        }
    }
    // The file keeps its full name; the variant only decides here whether a direction from 5 on
    // mirrors it.
    files.candidates[slot].emplace_back(name, variant >= 0 && direction >= kFirstMirroredDirection);
    return files;
}

// On success the entry holds one reference each to the node and to its animation manager, if there
// is one; on failure the slot stays as it was.
bool EffectManager::createPart(EffectEntry& entry, int slot, const std::string& file, bool layout,
                               bool mirrored) {
    CCNode* node = nullptr;
    CCBAnimationManager* manager = nullptr;
    if (layout) {
        bool copied = false;
        node = m_layoutCopies.read(
            file, &manager,
            [this, &file](CCBAnimationManager** read) {
                auto* reader = new CCBReader(m_loaderLibrary);
                reader->autorelease();
                return m_layoutFiles.read(reader, file, read);
            },
            &copied);
        if (!node) return false;
        // A copy is plain nodes and sprites: no particle system and no chain to set up.
        if (!copied) {
            // Relative particles move along with the layer the emitter hangs on, so they do not
            // slide when the map scrolls.
            setParticlePositionTypeRecursive(node, kCCPositionTypeRelative);
            if (auto* system = dynamic_cast<CCParticleSystem*>(node);
                system && entry.particleCap >= 0) {
                // A cap of 0 or more applies only if the root itself is a particle system;
                // stopping and resetting it starts the run anew under that cap.
                system->m_nMaxEmitPerRun = entry.particleCap;
                system->stopSystem();
                system->resetSystem();
            }
            // A chain makes its further links from the same file.
            if (auto* chain = dynamic_cast<ChainEffectNode*>(node)) chain->setFileName(entry.name);
        }
    } else {
        // A description is read once; one that cannot be read is tried again at every use.
        auto found = m_particleFiles.find(file);
        if (found == m_particleFiles.end()) {
            CCParticleSystem3DSim::Settings settings;
            ParticleDescription description;
            if (!CCParticleSystem3DSim::readSettings(file.c_str(), description, settings))
                return false;
            // The texture's file is found once, as the description is read once: given a
            // relative path, the texture cache would look for the file on disk at every effect
            // made. A texture not found keeps its path and is looked for again.
            std::string place =
                CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(settings.texture);
            if (!place.empty() && place.front() == '/') settings.texture = std::move(place);
            found = m_particleFiles.emplace(file, std::move(settings)).first;
        }
        node = CCParticleSystem3DSim::create(found->second);
        if (!node) return false;
    }
    if (mirrored) mirrorEffectNode(true, node);
    // This reference is the entry's own, apart from the one the parent takes in hangParts();
    // releasePart() gives it back.
    node->retain();
    if (manager) manager->retain();
    entry.parts[slot] = node;
    entry.managers[slot] = manager;
    return true;
}

bool EffectManager::hangParts(EffectEntry& entry, CCNode* parent) {
    // A following effect hangs on the map layer, not on the unit, and placeEffect() moves it after
    // the unit's root every frame. A unit's effect that does not follow is a child of the root and
    // moves with it.
    CCNode* container = entry.targetId >= 0 && (entry.flags & kEffectFollow) ? mapLayer() : parent;
    bool any = false;
    for (int slot : {EffectEntry::kUnder, EffectEntry::kMain}) {
        CCNode* part = entry.parts[slot];
        if (!part) continue;
        if (!container) {
            releasePart(entry, slot, false);
            continue;
        }
        part->setTag(kEffectPartTag);
        container->addChild(part, part->getZOrder());
        any = true;
    }
    if (any) placeEffect(entry);
    return any;
}

void EffectManager::startShake(CCNode* parent) {
    shakeSceneView(scrollViewOf(sceneViewOf(sceneOfNode(parent))));
}

void EffectManager::placeEffect(EffectEntry& entry) {
    CCPoint position = entry.position;
    int z = entry.zOrder;
    if ((entry.flags & kEffectCreated) && entry.targetId >= 0 && (entry.flags & kEffectFollow)) {
        CCNode* root = unitRoot(entry.targetId);
        // With the unit gone, a following effect stays at its last place until it finishes or is
        // removed.
        if (!root) return;
        CCNode* layer = mapLayer();
        if (!layer) return;
        // Goes from the unit root's space through world space into the layer's, so the root's own
        // scale and offset count for the effect's position too.
        position = layer->convertToNodeSpace(root->convertToWorldSpace(entry.position));
        z += root->getZOrder();
    }
    for (int slot : {EffectEntry::kUnder, EffectEntry::kMain}) {
        CCNode* part = entry.parts[slot];
        if (!part || !part->getParent()) continue;
        part->setPosition(position);
        // z carries over from the under slot to the main one. With zOrder 0 and following a unit
        // at z 10, an under part gets 9 and the main part 10; a main part without an under part
        // gets 11.
        if (entry.zOrder == 0) z += slot == EffectEntry::kUnder ? -1 : 1;
        if (part->getZOrder() != z) part->getParent()->reorderChild(part, z);
    }
}

void EffectManager::advanceTimers(float dt) {
    for (auto& target : m_entries) {
        EntryList& list = target.second;
        for (auto it = list.begin(); it != list.end();) {
            EffectEntry& entry = *it;
            // An entry counts down either its delay or its lifetime, so the frame that creates it
            // takes nothing from the lifetime.
            if (entry.flags & kEffectCreated) {
                entry.lifetime -= dt;
            } else {
                entry.delay -= dt;
                if (entry.delay <= 0 && !createEffect(entry)) {
                    it = list.erase(it);
                    continue;
                }
            }
            placeEffect(entry);
            ++it;
        }
    }
}

// Goes over created entries only; pending ones wait for their delay. A target left without entries
// is dropped from the map too.
void EffectManager::sweep(bool finishedOnly, bool detach) {
    for (auto target = m_entries.begin(); target != m_entries.end();) {
        EntryList& list = target->second;
        for (auto it = list.begin(); it != list.end();) {
            if (it->flags & kEffectCreated)
                it = removeEntry(list, it, finishedOnly, detach);
            else
                ++it;
        }
        target = list.empty() ? m_entries.erase(target) : std::next(target);
    }
}

// finishedOnly counts only together with detach and for parts that can still be detached; in the
// other cases the entry is dropped at once. The iterator returned is the next entry either way.
EffectManager::EntryList::iterator EffectManager::removeEntry(EntryList& list,
                                                              EntryList::iterator it,
                                                              bool finishedOnly, bool detach) {
    if (!m_sceneView) CC_TRAP("EffectManager: an effect was shown without a scene view");
    EffectEntry& entry = *it;
    bool detachable = false;
    if (detach) {
        // Map effects and following ones hang on the map layer and do not depend on a unit's view,
        // so they can be detached whether or not the unit is still there.
        if (entry.targetId < 0 || (entry.flags & kEffectFollow)) {
            detachable = true;
        } else {
            // An effect whose unit is gone went with the unit's view.
            detachable = unitRoot(entry.targetId) != nullptr;
        }
        if (detachable && finishedOnly && !entry.isFinished()) return std::next(it);
    }
    releaseEntry(entry, detachable);
    return list.erase(it);
}

void EffectManager::releaseEntry(EffectEntry& entry, bool detach) {
    for (int slot : {EffectEntry::kUnder, EffectEntry::kMain}) releasePart(entry, slot, detach);
}

void EffectManager::releasePart(EffectEntry& entry, int slot, bool detach) {
    if (CCBAnimationManager* manager = entry.managers[slot]) manager->release();
    entry.managers[slot] = nullptr;
    if (CCNode* part = entry.parts[slot]) {
        if (detach) part->removeFromParentAndCleanup(true);
        part->release();
    }
    entry.parts[slot] = nullptr;
}

CCNode* EffectManager::targetNode(int32_t targetId) const {
    // A scene view detached from its world shows nothing: an effect hung on its map layer
    // would never run its actions to their end, and so never be swept.
    if (!m_sceneView || !m_sceneView->mapLayer()->getParent()) return nullptr;
    return targetId < 0 ? mapLayer() : unitRoot(targetId);
}

// The parts of the scene view that effects stand on: map effects hang on its map layer, a
// unit's on the root of its view while the unit is in the world and has one.
CCNode* EffectManager::mapLayer() const {
    return m_sceneView ? m_sceneView->mapLayer() : nullptr;
}

CCNode* EffectManager::unitRoot(int32_t targetId) const {
    // Looked up by id at each call and not stored, so a unit that left the world gives null rather
    // than a stale pointer.
    cc_engine::cc_game* world = m_sceneView ? m_sceneView->world() : nullptr;
    cc_engine::cc_unit* unit = world ? world->map().find_unit(targetId) : nullptr;
    UnitView* view = unit ? m_sceneView->findUnitView(unit) : nullptr;
    return view ? view->root() : nullptr;
}

CCScrollView* EffectManager::scrollViewOf(SceneView* sceneView) {
    return sceneView ? sceneView->scrollView() : nullptr;
}
