/*
 * Builds a unit's body from a layout file and then drives what it shows. readLayout reads the node
 * tree and hands its animation manager to setup, which indexes the sequences by state and column
 * and binds the storage pictures, soldiers, particles and barrel. After that, setState,
 * setBarrelAngle and setStorageFill work from those bindings, so they depend on setup having run.
 * Highlight, flash and colour shift instead walk the live node tree. The animation manager is
 * retained until cleanup or the destructor lets it go.
 */
#include "game/world/UnitSprite.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/CCActionInterval.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCBSequence.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/nodes/CCParticleSystem.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTexture2D.h"
#include "game/data/ClientConfig.h"
#include "game/ui/UIFactory.h"
#include "game/world/CCRecoil.h"
#include "game/world/LayoutFileCache.h"
#include "game/world/UnitSpriteEntryLoader.h"
#include "game/world/collectChildrenByTag.h"
#include "game/world/mirrorEffectNode.h"

namespace {

// The sequence prefixes by state number.
constexpr const char* kStatePrefixes[kUnitStateCount] = {
    "std", "run", "kat", "bfn", "xla",  "xlb",  "xle", "xlf", "xlc",
    "xld", "xlg", "xlh", "rdy", "work", "stop", "slp", "lei", "active",
};

// Soldiers may stand on soldiers, but a layout that names itself (or a circle of layouts) as
// its soldiers would read without end: nesting deeper than this is refused.
constexpr int kMaxSoldierDepth = 4;

// The grey that highlighted and flashed nodes blink to, and how long each half of a blink lasts.
constexpr uint8_t kBlinkGrey = 128;
constexpr float kBlinkHalf = 0.6f;

// The recoil of a firing barrel, from the client configuration.
constexpr float kDefaultRecoilDuration = 0.3f;
constexpr float kDefaultRecoilForward = 5.0f;
constexpr float kDefaultRecoilOffset = 20.0f;
constexpr float kDefaultRecoilScale = 0.0f;

// The frame of a barrel or storage picture: under the building pictures unless the base names
// its own folder.
std::string frameName(const std::string& base, int index) {
    // Index 7 gives "_07.png". Sixteen bytes hold any non-negative int: the underscore, up to ten
    // digits, ".png" and the terminator.
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "_%02d.png", index);
    if (base.find('/') == std::string::npos) return "sprit/building/" + base + suffix;
    return base + suffix;
}

// Red takes the low byte: (128, 64, 1) packs to 128 + 64 * 256 + 1 * 65536 = 82048.
uint32_t packColour(const ccColor3B& colour) {
    return colour.r | static_cast<uint32_t>(colour.g) << 8 | static_cast<uint32_t>(colour.b) << 16;
}

// Inverse of packColour; each cast keeps only the low byte of the shifted value.
ccColor3B unpackColour(uint32_t packed) {
    return {static_cast<uint8_t>(packed), static_cast<uint8_t>(packed >> 8),
            static_cast<uint8_t>(packed >> 16)};
}

// The endless blink of a highlighted node, carrying the colour the node had before it.
class HighlightBlink : public CCRepeatForever {
public:
    // One cycle fades to grey and back to the remembered colour, 1.2 seconds in all. The colour is
    // also stored in the action because the node's own colour is somewhere in between while the
    // blink runs, so it could not be read back from there when the blink is stopped.
    static HighlightBlink* create(const ccColor3B& remembered) {
        auto* blink = new HighlightBlink();
        blink->m_remembered = packColour(remembered);
        blink->initWithAction(static_cast<CCActionInterval*>(CCSequence::createWithTwoActions(
            CCTintTo::create(kBlinkHalf, kBlinkGrey, kBlinkGrey, kBlinkGrey),
            CCTintTo::create(kBlinkHalf, remembered.r, remembered.g, remembered.b))));
        blink->setTag(UnitSprite::kHighlightActionTag);
        blink->autorelease();
        return blink;
    }
    ccColor3B remembered() const { return unpackColour(m_remembered); }

private:
    uint32_t m_remembered = 0;  // r | g << 8 | b << 16
};

// Shifts the descendants of the node, not the node itself. Untagged nodes carry tag -1 and are
// included; tags from kFirstUnshiftedTag up are left out. A child that is left out is still
// descended into, so its own children are judged by their own tags.
void shiftColorOfTaggedTree(CCNode* node, const ccColor4F& shift) {
    CCArray* children = node->getChildren();
    if (!children) return;
    for (CCObject* object : *children) {
        auto* child = static_cast<CCNode*>(object);
        const int tag = child->getTag();
        if (tag >= -1 && tag < UnitSprite::kFirstUnshiftedTag)
            if (auto* shifted = dynamic_cast<CCColorShiftProtocol*>(child))
                shifted->setColorShift(shift);
        shiftColorOfTaggedTree(child, shift);
    }
}

}  // namespace

// The result is the position in kStatePrefixes and later serves as a row of the sequence table, so
// the order of that array must agree with the kUnitState constants. The match is exact and
// case-sensitive.
int unitSpriteStateOfPrefix(const std::string& prefix) {
    for (int state = 0; state < kUnitStateCount; ++state)
        if (prefix == kStatePrefixes[state]) return state;
    return -1;
}

// Splits a name such as "run_1" into state 1 and column 1. A bare "run" or "run_" means column 0,
// and text after the digits is ignored. On a false return the outputs may already have been
// overwritten, so they must not be used.
bool parseSequenceName(const std::string& name, int& state, int& column) {
    const size_t separator = name.find('_');
    // Without an underscore, the separator is npos and substr takes the whole name as the prefix.
    state = unitSpriteStateOfPrefix(name.substr(0, separator));
    if (state < 0) return false;
    column = 0;
    if (separator != std::string::npos) {
        // Leading digits; a column beyond the last one stops counting at once, so a long run of
        // digits cannot overflow.
        for (size_t i = separator + 1;
             i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i) {
            column = column * 10 + (name[i] - '0');
            if (column >= UnitSprite::kColumnCount) return false;
        }
    }
    return true;
}

// CCArray::create returns autoreleased arrays; the retains keep them until the destructor's
// matching releases.
UnitSprite::UnitSprite() : m_barrelFrames(CCArray::create()), m_soldiers(CCArray::create()) {
    m_barrelFrames->retain();
    m_soldiers->retain();
}

UnitSprite::~UnitSprite() {
    // Still set only when cleanup has not run since setup; cleanup nulls the pointer, so the
    // manager is not released twice.
    if (m_animationManager) m_animationManager->release();
    m_barrelFrames->release();
    m_soldiers->release();
}

UnitSprite* UnitSprite::create() {
    return UIFactory::createInitialised<UnitSprite>();
}

UnitSprite* UnitSprite::createFromLayout(const char* file,
                                         const std::map<std::string, float>* speeds,
                                         LayoutFileCache* files, CCNodeLoaderLibrary* loaders) {
    // Depth 0 marks the outermost body; attachSoldiers counts up from it.
    return readLayout(file, speeds, 0, files, loaders);
}

// The default loaders plus one for the custom class "UnitSprite". A library passed in by a caller
// also needs a loader that yields a UnitSprite root, since readLayout returns null for any other
// root.
CCNodeLoaderLibrary* UnitSprite::newLoaderLibrary() {
    CCNodeLoaderLibrary* library = CCNodeLoaderLibrary::newDefaultCCNodeLoaderLibrary();
    library->registerCCNodeLoader("UnitSprite", UnitSpriteEntryLoader::loader());
    return library;
}

UnitSprite* UnitSprite::readLayout(const char* file, const std::map<std::string, float>* speeds,
                                   int soldierDepth, LayoutFileCache* files,
                                   CCNodeLoaderLibrary* loaders) {
    auto* reader = new CCBReader(loaders ? loaders : newLoaderLibrary());
    reader->autorelease();
    if (speeds) reader->setSequenceSpeedFilters(*speeds);
    // A layout's idle loop is its first "std" sequence when it has an auto-play one at all.
    reader->setAutoPlayNameFilter("std");

    CCBAnimationManager* manager = nullptr;
    CCNode* root = files ? files->read(reader, file, &manager)
                         : reader->readNodeGraphFromFile(file, nullptr, &manager);
    auto* sprite = dynamic_cast<UnitSprite*>(root);
    if (!sprite) {
        // The manager and the root hold each other until the tree is cleaned up.
        if (root) root->cleanup();
        return nullptr;
    }
    // The depth must be in place before setup, because attachSoldiers, called from there, checks
    // it and passes depth + 1 to the layouts it reads.
    sprite->m_soldierDepth = soldierDepth;
    sprite->setup(manager, true);
    return sprite;
}

void UnitSprite::setup(CCBAnimationManager* manager, bool checkBatchable) {
    // Retaining the new manager before releasing the old one keeps it alive when both are the same
    // object.
    if (manager) manager->retain();
    if (m_animationManager) m_animationManager->release();
    m_animationManager = manager;
    m_hasAnimations = hasStateAnimations();
    // Measured before attachSoldiers and bindBarrel can add nodes, so the flag describes the tree
    // as the layout gave it.
    if (checkBatchable) m_batchable = isSingleTexture(this, nullptr);
    buildSequenceTable();
    bindStorage();
    attachSoldiers();
    collectParticles();
    bindBarrel();
}

// An auto-play id of -1 means that no sequence starts by itself. One sequence with that id
// therefore counts as a state, one that auto-plays does not, and two or more count either way.
bool UnitSprite::hasStateAnimations() const {
    if (!m_animationManager) return false;
    const unsigned int count = m_animationManager->getSequences()->count();
    // A lone auto-play sequence is an idle loop, not a state.
    return count > 1 || (count == 1 && m_animationManager->getAutoPlaySequenceId() == -1);
}

// True when the node and all its descendants are sprites sharing one texture. Each sprite is
// compared only with its direct parent, which is enough because equality carries down the tree. A
// missing texture counts as name 0, so two sprites without a texture match.
bool UnitSprite::isSingleTexture(CCNode* node, CCNode* parent) {
    auto* sprite = dynamic_cast<CCSprite*>(node);
    if (!sprite) return false;
    if (parent) {
        CCTexture2D* own = sprite->getTexture();
        // The static cast holds because the recursion passes a parent on only after its own
        // dynamic cast to CCSprite succeeded.
        CCTexture2D* parents = static_cast<CCSprite*>(parent)->getTexture();
        if ((own ? own->getName() : 0) != (parents ? parents->getName() : 0)) return false;
    }
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children)
            if (!isSingleTexture(static_cast<CCNode*>(child), node)) return false;
    return true;
}

// Emptying the rows first drops names from a previous manager. An empty string marks a column
// without a sequence, which sequenceFor relies on. "std" and "std_0" share column 0, and the later
// one in the manager's list wins.
void UnitSprite::buildSequenceTable() {
    for (auto& row : m_sequenceTable) row.fill(std::string());
    if (!m_animationManager) return;
    for (CCObject* object : *m_animationManager->getSequences()) {
        const char* name = static_cast<CCBSequence*>(object)->getName();
        int state = 0, column = 0;
        if (parseSequenceName(name, state, column)) m_sequenceTable[state][column] = name;
    }
}

// Appends to the given array. The run ends at a gap: with pictures 01, 02 and 04 present, only two
// frames are added. Having no gaps lets setBarrelAngle turn an angle straight into an array index.
void UnitSprite::loadBarrelFrames(const std::string& base, CCArray* frames) const {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // The frames run from 01 to the first missing one; two digits bound them.
    for (int index = 1; index <= 99; ++index) {
        CCSpriteFrame* frame = cache->spriteFrameByName(frameName(base, index).c_str(), false);
        if (!frame) break;
        frames->addObject(frame);
    }
}

// Unlike the barrel frames, gaps are skipped rather than ending the search: pictures 03 and 07
// alone give {3, 7}. The ascending order matters to setStorageFill, which takes the first index
// that is high enough.
std::vector<int> UnitSprite::loadStorageFrames(const std::string& base, int count) const {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    std::vector<int> indices;
    for (int index = 1; index <= count; ++index)
        if (cache->spriteFrameByName(frameName(base, index).c_str(), false))
            indices.push_back(index);
    return indices;
}

// Only the name is known at this point; bindStorage fills in the node and frames. The order of the
// calls decides which storage child each name gets.
void UnitSprite::addStorageEntry(const std::string& name) {
    StorageEntry entry;
    entry.name = name;
    m_storageEntries.push_back(entry);
}

// Pairs the storage names with the direct children tagged kStorageTag, first with first. Entries
// that end up without a sprite or without any picture are dropped.
void UnitSprite::bindStorage() {
    std::vector<CCSprite*> sprites;
    if (CCArray* children = getChildren())
        for (CCObject* object : *children) {
            auto* child = static_cast<CCNode*>(object);
            if (child->getTag() != kStorageTag) continue;
            if (auto* sprite = dynamic_cast<CCSprite*>(child)) sprites.push_back(sprite);
        }
    std::vector<StorageEntry> kept;
    size_t next = 0;
    for (StorageEntry& entry : m_storageEntries) {
        if (next >= sprites.size()) break;
        // The sprite is used up before the name is checked, so an empty name holds its place: for
        // "a", "" and "c", the third sprite goes to "c".
        CCSprite* sprite = sprites[next++];
        if (entry.name.empty()) continue;
        entry.frameIndices = loadStorageFrames(entry.name, kStorageFrameCount);
        if (entry.frameIndices.empty()) continue;
        entry.node = sprite;
        // No picture has index -1, so the first setStorageFill call picks a frame for every entry.
        entry.currentIndex = -1;
        kept.push_back(entry);
    }
    m_storageEntries.swap(kept);
}

void UnitSprite::attachSoldiers() {
    if (m_soldierLayout.empty() || !getChildren()) return;
    // The outermost body is at depth 0 and the limit is 4, so soldiers are created at depths 1 to
    // 4, and one at depth 4 gets none of its own.
    if (m_soldierDepth >= kMaxSoldierDepth) {
        CCLog("UnitSprite: soldiers of \"%s\" nest too deep; none attached",
              m_soldierLayout.c_str());
        return;
    }
    // The anchors first: adding a soldier must not disturb the walk over the children.
    std::vector<CCNode*> anchors;
    for (CCObject* object : *getChildren()) {
        auto* child = static_cast<CCNode*>(object);
        if (child->getTag() == kSoldierAnchorTag) anchors.push_back(child);
    }
    for (CCNode* anchor : anchors) {
        UnitSprite* soldier =
            readLayout(m_soldierLayout.c_str(), nullptr, m_soldierDepth + 1, nullptr, nullptr);
        // A layout that cannot be read, or whose root is not a UnitSprite, leaves its anchor
        // empty; the other anchors are still tried.
        if (!soldier) continue;
        anchor->addChild(soldier);
        m_soldiers->addObject(soldier);
    }
}

// The lists hold plain pointers into the node tree without retaining them. Clearing them first
// keeps a second setup from listing a system twice, and tagged nodes that are not particle systems
// are passed over.
void UnitSprite::collectParticles() {
    m_workParticles.clear();
    m_stopParticles.clear();
    std::vector<CCNode*> found;
    collectChildrenByTag(found, this, kWorkParticleTag);
    for (CCNode* node : found)
        if (auto* system = dynamic_cast<CCParticleSystem*>(node)) m_workParticles.push_back(system);
    found.clear();
    collectChildrenByTag(found, this, kStopParticleTag);
    for (CCNode* node : found)
        if (auto* system = dynamic_cast<CCParticleSystem*>(node)) m_stopParticles.push_back(system);
}

// A barrel sprite in the layout takes precedence. Otherwise one is made from the first barrel
// frame and added at z-order 1, above siblings at 0. With neither, m_barrel stays null, and both
// setState and setBarrelAngle test for that.
void UnitSprite::bindBarrel() {
    m_barrel = dynamic_cast<CCSprite*>(getChildByTag(kBarrelTag));
    if (m_barrel || m_barrelFrames->count() == 0) return;
    m_barrel = CCSprite::createWithSpriteFrame(
        static_cast<CCSpriteFrame*>(m_barrelFrames->objectAtIndex(0)));
    if (m_barrel) addChild(m_barrel, 1);
}

// A direction of -1 means the last one given; any other value becomes the new last direction. The
// state and direction are recorded even when no sequence is found to show them.
void UnitSprite::setState(int state, int direction) {
    m_state = state;
    if (direction == -1)
        direction = m_direction;
    else
        m_direction = direction;

    if (state == kUnitStateAttack && !m_attackProperty.empty() && m_barrel) {
        // A tower fires with its barrel; the body keeps what it shows.
        const Config& config = clientConfig();
        m_barrel->runAction(CCRecoil::create(
            config.getFloat("nt_speed", nullptr, kDefaultRecoilDuration), m_barrelAngle,
            config.getFloat("nt_forward", nullptr, kDefaultRecoilForward),
            config.getFloat("nt_offset", nullptr, kDefaultRecoilOffset),
            config.getFloat("nt_scale", nullptr, kDefaultRecoilScale)));
        return;
    }
    // Soldiers and particles come before the animation check below, so a body without state
    // sequences of its own still passes the state on to them. States other than stop and work
    // leave the particles as they are.
    setSoldiersState(state, direction);
    if (state == kUnitStateStop) {
        setParticlesRunning(m_workParticles, false);
        setParticlesRunning(m_stopParticles, true);
    } else if (state == kUnitStateWork) {
        setParticlesRunning(m_workParticles, true);
        setParticlesRunning(m_stopParticles, false);
    }

    if (!m_hasAnimations || !m_animationManager) return;
    bool mirrored = false;
    int shown = -1;
    const std::string* name = sequenceFor(state, direction, mirrored, shown);
    // Without a sequence for this state in any column, the one already running carries on and the
    // mirroring stays as it was.
    if (!name) return;
    m_animationManager->runAnimations(name->c_str());
    mirrorEffectNode(mirrored, this);
}

// Passes the body's state to its soldiers, with two exceptions: at rest they stand, and in an
// attack one soldier picked at random fires while the others get the ready state. Each call picks
// again.
void UnitSprite::setSoldiersState(int state, int direction) {
    const unsigned int count = m_soldiers->count();
    if (count == 0) return;
    if (state == kUnitStateStop) {
        // Soldiers of a building at rest stand facing the viewer's right.
        state = kUnitStateStand;
        direction = 5;
    }
    unsigned int attacker = count;
    if (state == kUnitStateAttack) {
        // Scales the random number to a fraction of the count: with 3 soldiers, a fraction of 0.5
        // gives 1.5 and thus index 1. The clamp below keeps the index inside the array.
        attacker = static_cast<unsigned int>(count * (std::rand() * 0x1p-31));
        if (attacker > count - 1) attacker = count - 1;
    }
    for (unsigned int i = 0; i < count; ++i) {
        auto* soldier = static_cast<UnitSprite*>(m_soldiers->objectAtIndex(i));
        if (state == kUnitStateAttack && i != attacker)
            soldier->setState(kUnitStateReady, direction);
        else
            soldier->setState(state, direction);
    }
}

// Starting resets a system, so it begins afresh even if it was already running. Stopping only ends
// the emission; particles already in the air live out their time.
void UnitSprite::setParticlesRunning(const std::vector<CCParticleSystem*>& systems, bool running) {
    for (CCParticleSystem* system : systems) {
        if (running)
            system->resetSystem();
        else
            system->stopSystem();
    }
}

// Directions from kColumnCount up have no columns of their own and borrow column direction - 4,
// mirrored. The result points into m_sequenceTable, so it holds only until the table is rebuilt.
// On null, shownDirection is left untouched.
const std::string* UnitSprite::sequenceFor(int state, int direction, bool& mirrored,
                                           int& shownDirection) const {
    if (state < 0 || state >= kUnitStateCount || direction < 0 || direction >= kDirectionCount)
        return nullptr;
    mirrored = direction >= kColumnCount;
    const int column = mirrored ? direction - 4 : direction;
    const auto& row = m_sequenceTable[state];
    // For column 2 with only 1 and 3 filled, column 1 is taken; with only 3 filled, column 3.
    int found = row[column].empty() ? -1 : column;
    // The nearest column that has a sequence, the lower one first at equal distance.
    for (int distance = 1; found < 0 && distance < kColumnCount; ++distance) {
        if (column - distance >= 0 && !row[column - distance].empty())
            found = column - distance;
        else if (column + distance < kColumnCount && !row[column + distance].empty())
            found = column + distance;
    }
    if (found < 0) return nullptr;
    // Reports the direction really shown, which differs from the requested one after a fallback:
    // if mirrored direction 5 asks for column 1 but finds column 2, it is 6.
    shownDirection = mirrored ? found + 4 : found;
    return &row[found];
}

// Copies the name out, so the caller's string survives a rebuild of the table; it stays unchanged
// when nothing is found.
bool UnitSprite::findSequence(int state, int direction, std::string& name, bool& mirrored,
                              int& shownDirection) const {
    const std::string* found = sequenceFor(state, direction, mirrored, shownDirection);
    if (found) name = *found;
    return found != nullptr;
}

// Gives -1 both for a body without state sequences and for a state or direction that leads to
// none.
int UnitSprite::resolvedDirection(int state, int direction) const {
    if (!m_hasAnimations) return -1;
    bool mirrored = false;
    int shown = -1;
    return sequenceFor(state, direction, mirrored, shown) ? shown : -1;
}

void UnitSprite::setBarrelAngle(float angle) {
    // Stored before the checks because the recoil in setState reads it, whether or not there are
    // frames to turn.
    m_barrelAngle = angle;
    const unsigned int count = m_barrelFrames->count();
    // The index arithmetic below needs a finite angle, as converting NaN or infinity to an integer
    // is undefined.
    if (!m_barrel || count == 0 || !std::isfinite(angle)) return;
    unsigned int index = 0;
    bool mirrored = false;
    if (count > 1) {
        // The frames cover half a turn from pointing down through left to up; the right half
        // shows them mirrored.
        float a = std::fmod(angle + 90.0f, 360.0f);
        if (a < 0) a += 360.0f;
        const unsigned int n = count;
        // Rounds to the nearest frame. With 5 frames the step is 45 degrees: angle 0 becomes a =
        // 90 and frame 2, mirrored.
        index = static_cast<unsigned int>(a / (180.0f / static_cast<float>(n - 1)) + 0.5f);
        mirrored = true;
        if (index >= n) {
            // Past the last frame the count runs backwards. With 5 frames, angle 180 gives a = 270
            // and index 6, folded to 8 - 6 = 2 and unmirrored. The highest possible index is 8,
            // which folds to 0, so the subtraction cannot go below zero.
            index = 2 * n - 2 - index;
            mirrored = false;
        }
        // The first and last frames point straight down and up and belong to both halves, so they
        // are shown unmirrored from either side.
        if (index == 0 || index == n - 1) mirrored = false;
    }
    m_barrel->setDisplayFrame(static_cast<CCSpriteFrame*>(m_barrelFrames->objectAtIndex(index)));
    m_barrel->setFlipX(mirrored);
}

// Shows the lowest available picture whose index is at least ten times the ratio. With pictures 2,
// 5 and 8, a ratio of 0.3 asks for 3 and gets 5; a ratio of 0 gets 2, and 0.9 finds none high
// enough and keeps the last, 8.
void UnitSprite::setStorageFill(float ratio) {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (StorageEntry& entry : m_storageEntries) {
        // back() needs a non-empty list, which bindStorage ensures by dropping entries without
        // pictures.
        int index = entry.frameIndices.back();
        for (int candidate : entry.frameIndices)
            if (!(static_cast<float>(candidate) < ratio * 10.0f)) {
                index = candidate;
                break;
            }
        if (index == entry.currentIndex) continue;
        entry.currentIndex = index;
        if (CCSpriteFrame* frame = cache->spriteFrameByName(frameName(entry.name, index).c_str()))
            entry.node->setDisplayFrame(frame);
    }
}

// Starts or ends the blink on a node and its descendants. A node already in the requested state
// ends the walk there, children included, so a repeated "on" cannot take a half-faded colour for
// the original one. Nodes without a colour of their own are just passed through.
void UnitSprite::setHighlight(bool on, CCNode* node) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(node)) {
        CCAction* blink = node->getActionByTag(kHighlightActionTag);
        if ((blink != nullptr) == on) return;
        if (on) {
            node->runAction(HighlightBlink::create(rgba->getColor()));
        } else {
            // A tag-1 action that is not ours carries no colour: the node keeps the one it has.
            auto* ours = dynamic_cast<HighlightBlink*>(blink);
            // Read before the action is stopped, since stopping it may free the blink that holds
            // the colour.
            const ccColor3B remembered = ours ? ours->remembered() : rgba->getColor();
            node->stopActionByTag(kHighlightActionTag);
            rgba->setColor(remembered);
        }
    }
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) setHighlight(on, static_cast<CCNode*>(child));
}

// A single blink of 1.2 seconds that ends on the node's own colour. Nodes already blinking or
// flashing are skipped because their current colour is a passing one and would be kept as the
// final one; unlike in setHighlight, their children are still visited.
void UnitSprite::flash(CCNode* node) {
    auto* rgba = dynamic_cast<CCRGBAProtocol*>(node);
    if (rgba && !node->getActionByTag(kHighlightActionTag) &&
        !node->getActionByTag(kFlashActionTag)) {
        const ccColor3B colour = rgba->getColor();
        CCAction* blink = CCSequence::createWithTwoActions(
            CCTintTo::create(kBlinkHalf, kBlinkGrey, kBlinkGrey, kBlinkGrey),
            CCTintTo::create(kBlinkHalf, colour.r, colour.g, colour.b));
        blink->setTag(kFlashActionTag);
        node->runAction(blink);
    }
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) flash(static_cast<CCNode*>(child));
}

// The body itself is shifted through the base class whatever its tag; the tag rule applies only to
// the nodes below it.
void UnitSprite::setColorShift(const ccColor4F& shift) {
    CCSprite::setColorShift(shift);
    shiftColorOfTaggedTree(this, shift);
}

// Letting go of the manager here breaks the ownership circle between it and the tree, which would
// otherwise keep both alive and the destructor from running. Afterwards setState no longer plays
// sequences, which is why it tests the pointer as well as m_hasAnimations.
void UnitSprite::cleanup() {
    if (m_animationManager) {
        m_animationManager->release();
        m_animationManager = nullptr;
    }
    CCSprite::cleanup();
}
