/*
 * Turns the bytes of a binary layout into a tree of nodes and an animation manager that holds its
 * timelines. A read starts with prepare, which rewinds the cursor, and goes on in readDocument:
 * header, string table, sequences, then the nodes, which refer to strings by index. The primitive
 * reads share one cursor and one failure flag. The first failure sticks, later reads yield
 * defaults, and loops and callers test the flag before they use a result. A nested layout gets a
 * reader of its own, which counts its nodes on the same counter as the outer read.
 */
#include "engine/extension/CCBReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/CCApplication.h"
#include "engine/CCDirector.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCAutoreleasePool.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCDamagedFile.h"
#include "engine/core/CCDictionary.h"
#include "engine/core/CCFileUtils.h"
#include "engine/core/CCString.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBFile.h"
#include "engine/extension/CCBMemberVariableAssigner.h"
#include "engine/extension/CCBSequence.h"
#include "engine/extension/CCBValue.h"
#include "engine/extension/CCData.h"
#include "engine/extension/CCNodeLoader.h"
#include "engine/extension/CCNodeLoaderLibrary.h"
#include "engine/extension/CCNodeLoaderListener.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"

namespace {

// The magic at the start of every layout file.
constexpr unsigned char kMagic[4] = {'i', 'b', 'c', 'c'};
// An integer code of more zero bits than this does not fit the 32 bits it stands for.
constexpr int kMaxGammaZeros = 32;

std::map<std::string, std::string>& nodeTextMap() {
    static std::map<std::string, std::string> map;
    return map;
}

std::string fullPathOf(const std::string& file) {
    return CCFileUtils::sharedFileUtils()->fullPathFromRelativePath(file);
}

// The bytes of the file at the full path, read through the file utilities (deciphered when
// enciphered), wrapped.
CCData* dataOfFile(const std::string& path) {
    unsigned long size = 0;
    unsigned char* bytes = CCFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    // The wrapper is made even when no bytes came; readFileHeader tells that case by the null
    // pointer. The caller owns the one reference and must release it.
    return new CCData(bytes, size);
}

}  // namespace

// Of the four arguments only the library is retained; the assigner, resolver and listener must
// outlive the reader.
CCBReader::CCBReader(CCNodeLoaderLibrary* library, CCBMemberVariableAssigner* assigner,
                     CCBSelectorResolver* resolver, CCNodeLoaderListener* listener)
    : m_pLibrary(library), m_pListener(listener), m_pAssigner(assigner), m_pResolver(resolver) {
    if (m_pLibrary) m_pLibrary->retain();
    m_pStringCache = new CCArray();
    m_pEmptyString = new CCString();
}

// The reader of a layout nested in the parent's file. It has its own string cache, since string
// indexes count within one file. Sheets the parent has loaded are copied and not loaded again, the
// file chain grows by copy, and m_nodesRead points to the same counter.
CCBReader::CCBReader(CCBReader* parent)
    : CCBReader(parent->m_pLibrary, parent->m_pAssigner, parent->m_pResolver, parent->m_pListener) {
    m_loadedSheets = parent->m_loadedSheets;
    m_nNestedDepth = parent->m_nNestedDepth + 1;
    m_fileChain = parent->m_fileChain;
    m_nodesRead = parent->m_nodesRead;
}

CCBReader::~CCBReader() {
    if (m_pData) m_pData->release();
    if (m_pOwner) m_pOwner->release();
    if (m_pAnimationManager) m_pAnimationManager->release();
    if (m_pLibrary) m_pLibrary->release();
    m_pStringCache->release();
    m_pEmptyString->release();
}

float CCBReader::getResolutionScale() {
    CCApplication* application = CCApplication::sharedApplication();
    return application && application->getTargetPlatform() == kTargetIpad ? 2.0f : 1.0f;
}

const std::map<std::string, std::string>& CCBReader::getNodeTextMap() {
    return nodeTextMap();
}

void CCBReader::setNodeTextMap(const std::map<std::string, std::string>& map) {
    nodeTextMap() = map;
}

void CCBReader::setSequenceSpeedFilters(const std::map<std::string, float>& filters) {
    m_speedFilters = filters;
}

// Reading

void CCBReader::fail(const char* reason) {
    // What fails after the first failure is mostly its consequence, so only the first is logged.
    // The path names the node being read: a path ending in "/2/1" is the first child of the root's
    // second child.
    if (m_bFailed) return;
    m_bFailed = true;
    CCLog("CCBReader: Damaged layout file (%s) at byte %lu: %s", m_nodePath.c_str(), m_nCurrentByte,
          reason);
}

bool CCBReader::need(unsigned long count) {
    if (m_bFailed) return false;
    // Comparing with the remaining size, not adding count to the position, keeps a huge count from
    // wrapping around; the first test keeps the subtraction from going below zero. At byte 10 of
    // 12, a need of 2 passes and a need of 3 fails.
    if (m_nCurrentByte > m_nSize || count > m_nSize - m_nCurrentByte) {
        fail("read past the end of the data");
        return false;
    }
    return true;
}

bool CCBReader::readBit() {
    if (!need(1)) return false;
    // Bits come lowest first: the byte 0x14 gives 0, 0, 1, 0, 1 and then zeros.
    const bool bit = (m_pBytes[m_nCurrentByte] >> m_nCurrentBit) & 1;
    if (++m_nCurrentBit >= 8) {
        m_nCurrentBit = 0;
        ++m_nCurrentByte;
    }
    return bit;
}

void CCBReader::alignBits() {
    // On a byte boundary nothing may be skipped, or a whole unread byte would be lost.
    if (m_nCurrentBit != 0) {
        m_nCurrentBit = 0;
        ++m_nCurrentByte;
    }
}

// Reads n zero bits, a one, and n more bits that follow the one with the highest first. The byte
// 0x14 has two zeros, the one, then 0 and 1, so value goes 1, 2, 5. Unsigned, 5 means 4; signed,
// odd values are positive and even ones negative, so 5 means 2 and 4 means -2. The rest of the
// last byte is dropped, so the next item starts on a byte boundary.
int CCBReader::readGammaInt(bool isSigned) {
    // The zero bits before the first one, counted a byte's remainder at a time; the one is
    // consumed with them.
    int zeros = 0;
    for (;;) {
        if (!need(1)) return 0;
        const unsigned int rest = m_pBytes[m_nCurrentByte] >> m_nCurrentBit;
        if (rest != 0) {
            const int skip = __builtin_ctz(rest);
            zeros += skip;
            m_nCurrentBit += skip + 1;
            if (m_nCurrentBit >= 8) {
                m_nCurrentBit = 0;
                ++m_nCurrentByte;
            }
            break;
        }
        zeros += 8 - m_nCurrentBit;
        m_nCurrentBit = 0;
        ++m_nCurrentByte;
        // Stops a long run of zero bytes early; the test below the loop then fails the read.
        if (zeros > kMaxGammaZeros) break;
    }
    if (zeros > kMaxGammaZeros) {
        fail("integer code longer than 32 bits");
        return 0;
    }
    // Needs 64 bits, since 32 zeros make a value of 33 bits. The smallest of those, 4294967296,
    // gives 4294967295 unsigned, which callers get back by casting the int to unsigned.
    uint64_t value = 1;
    for (int i = 0; i < zeros; ++i) value = (value << 1) | (readBit() ? 1 : 0);
    if (m_bFailed) return 0;
    alignBits();

    // Both forms wrap to 32 bits as the format's writer wrote them.
    if (!isSigned) return static_cast<int>(static_cast<uint32_t>(value - 1));
    if (value & 1) return static_cast<int>(static_cast<uint32_t>((value - 1) / 2));
    // Subtracting in unsigned arithmetic lets 4294967296 become -2147483648, which negating an int
    // could not produce without overflow.
    return static_cast<int>(0u - static_cast<uint32_t>(value / 2));
}

// Takes no notice of m_nCurrentBit, so the cursor must stand on a byte boundary; readGammaInt
// leaves it there after each complete code.
uint8_t CCBReader::readByte() {
    if (!need(1)) return 0;
    return m_pBytes[m_nCurrentByte++];
}

bool CCBReader::readFlag() {
    return readByte() != 0;
}

// A type byte comes first: 0 to 3 stand for fixed values without further data, 4 is followed by a
// signed integer code, and anything else by four raw bytes. A failed read of the type gives 0 and
// so returns 0.
float CCBReader::readPackedFloat() {
    const uint8_t type = readByte();
    float value = 0;
    switch (type) {
        case 0: return 0.0f;
        case 1: return 1.0f;
        case 2: return -1.0f;
        case 3: return 0.5f;
        case 4: value = static_cast<float>(readGammaInt(true)); break;
        default: {
            if (!need(4)) return 0;
            const unsigned char* p = m_pBytes + m_nCurrentByte;
            // Assembled lowest byte first whatever the byte order of the machine: 00 00 C0 3F
            // becomes 0x3FC00000, which is 1.5. The copy through memcpy avoids reading an integer
            // through a float pointer.
            const uint32_t bits = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                                  static_cast<uint32_t>(p[2]) << 16 |
                                  static_cast<uint32_t>(p[3]) << 24;
            m_nCurrentByte += 4;
            std::memcpy(&value, &bits, sizeof value);
            break;
        }
    }
    if (!(std::fabs(value) <= kMaxFloatMagnitude)) {  // NaN fails the comparison too
        fail("a float that is not finite or beyond a million");
        return 0;
    }
    return value;
}

// Never returns null: a failure gives the empty string, so callers can use the result before they
// test the flag. The string belongs to the reader; whoever needs it longer must retain or copy it.
CCString* CCBReader::readStringRef() {
    const auto index = static_cast<unsigned int>(readGammaInt(false));
    if (m_bFailed) return m_pEmptyString;
    if (index >= m_pStringCache->count()) {
        fail("string index out of range");
        return m_pEmptyString;
    }
    return static_cast<CCString*>(m_pStringCache->objectAtIndex(index));
}

// The file

CCNode* CCBReader::readNodeGraphFromFile(const char* file, CCObject* owner) {
    return readNodeGraphFromFile(file, owner, CCDirector::sharedDirector()->getWinSize());
}

CCNode* CCBReader::readNodeGraphFromFile(const char* file, CCObject* owner,
                                         CCBAnimationManager** manager) {
    std::string path;
    CCData* data = readFileData(file, path);
    CCNode* root = readNodeGraphFromFileData(file, path, data, owner, manager);
    data->release();
    return root;
}

// The caller must release the result. The full path goes out through `path`, for
// readNodeGraphFromFileData to start the file chain with.
CCData* CCBReader::readFileData(const char* file, std::string& path) {
    path = fullPathOf(file);
    return dataOfFile(path);
}

CCNode* CCBReader::readNodeGraphFromFileData(const char* file, const std::string& path,
                                             CCData* data, CCObject* owner,
                                             CCBAnimationManager** manager) {
    m_nodePath = CCFileUtils::sharedFileUtils()->resolveFilenameAlias(file);
    // Starting the chain with the full path lets readNestedLayout notice a nested file that refers
    // back to this one.
    m_fileChain = {path};
    return readNodeGraphFromData(data, owner, CCDirector::sharedDirector()->getWinSize(), manager);
}

CCNode* CCBReader::readNodeGraphFromFile(const char* file, CCObject* owner,
                                         const CCSize& parentSize) {
    m_nodePath = CCFileUtils::sharedFileUtils()->resolveFilenameAlias(file);
    m_fileChain = {fullPathOf(file)};
    CCData* data = dataOfFile(m_fileChain.front());
    CCNode* root = readNodeGraphFromData(data, owner, parentSize, nullptr);
    data->release();
    return root;
}

// Replaces what an earlier read left and clears the failure flag. Data and owner are retained
// before the old ones are released, so passing the same object again does not destroy it.
void CCBReader::prepare(CCData* data, CCObject* owner) {
    if (m_pAnimationManager) m_pAnimationManager->release();
    m_pAnimationManager = new CCBAnimationManager();
    data->retain();
    if (m_pData) m_pData->release();
    m_pData = data;
    m_pBytes = data->getBytes();
    m_nSize = data->getSize();
    if (owner) owner->retain();
    if (m_pOwner) m_pOwner->release();
    m_pOwner = owner;
    m_nCurrentByte = 0;
    m_nCurrentBit = 0;
    m_bFailed = false;
    m_pAnimationManager->setRootContainerSize(CCDirector::sharedDirector()->getWinSize());
}

CCNode* CCBReader::readNodeGraphFromData(CCData* data, CCObject* owner, const CCSize& parentSize,
                                         CCBAnimationManager** manager) {
    prepare(data, owner);
    *m_nodesRead = 0;
    m_pAnimationManager->setRootContainerSize(parentSize);
    // What the read makes is autoreleased into a pool of its own, drained when the read ends:
    // the nodes of a read that fails go at once, before anything else runs. A node that
    // subscribed to something when it was made unsubscribes as it goes, and never answers
    // with members the read did not get to. The root of a read that succeeds is handed on to
    // the pool below.
    const std::string file = m_nodePath;
    CCPoolManager* pools = CCPoolManager::sharedPoolManager();
    pools->push();
    CCNode* root = readDocument(true);
    if (root) {
        // This reference carries the root over the draining of the inner pool; the autorelease
        // after it passes the reference to the outer one.
        root->retain();
    } else {
        dropMadeNodes();
        if (!m_fileChain.empty()) reportDamaged(file);
    }
    pools->pop();
    if (root) root->autorelease();
    // The speeds are set before the autoplay sequence starts below, so they already hold for it.
    applyFilters();

    if (root && m_pAnimationManager->getAutoPlaySequenceId() != -1) {
        // The filter only replaces a choice the file made; a layout without an autoplay sequence
        // stays still. The first sequence whose name contains the text wins, and without a match
        // the file's own id stays.
        if (!m_autoPlayNameFilter.empty()) {
            for (CCObject* object : *m_pAnimationManager->getSequences()) {
                auto* sequence = static_cast<CCBSequence*>(object);
                if (std::strstr(sequence->getName(), m_autoPlayNameFilter.c_str())) {
                    m_pAnimationManager->setAutoPlaySequenceId(sequence->getSequenceId());
                    break;
                }
            }
        }
        m_pAnimationManager->runAnimations(m_pAnimationManager->getAutoPlaySequenceId(), 0);
    }
    // The pointer is handed out without a reference of its own. The reader drops its hold at the
    // next read or when it is destroyed, so a caller that needs the manager longer must retain it.
    if (manager) *manager = m_pAnimationManager;
    return root;
}

void CCBReader::dropMadeNodes() {
    // The manager holds the nodes it was given; the caller still gets a manager, empty.
    const CCSize size = m_pAnimationManager->getRootContainerSize();
    m_pAnimationManager->release();
    m_pAnimationManager = new CCBAnimationManager();
    m_pAnimationManager->setRootContainerSize(size);
}

void CCBReader::reportDamaged(const std::string& file) const {
    // No bytes at all: the file is missing, which the file utilities have told.
    if (m_pBytes) CCReportDamagedFile(file, "the layout is not shown");
}

void CCBReader::applyFilters() {
    if (m_speedFilters.empty()) return;
    std::map<int, float> speeds;
    // Texts are tried in the map's sorted order, and a later match overwrites an earlier one. With
    // "run" at 2 and "run_fast" at 3, the sequence "run_fast_left" gets 3.
    for (const auto& [text, speed] : m_speedFilters) {
        for (CCObject* object : *m_pAnimationManager->getSequences()) {
            auto* sequence = static_cast<CCBSequence*>(object);
            if (std::string(sequence->getName()).find(text) != std::string::npos)
                speeds[sequence->getSequenceId()] = speed;
        }
    }
    if (!speeds.empty()) m_pAnimationManager->setSequenceSpeeds(speeds);
}

CCNode* CCBReader::readDocument(bool cleanUp) {
    if (!readFileHeader()) return nullptr;
    readStringTable();
    readSequenceList();
    CCNode* root = m_bFailed ? nullptr : readNodeGraph(nullptr, 0);
    if (m_bFailed) return nullptr;
    // Only the outermost read clears, once for the whole tree with the nested roots placed in it;
    // readNestedLayout passes false.
    if (root && cleanUp) clearUserObjects(root);
    return root;
}

bool CCBReader::readFileHeader() {
    if (!m_pBytes) {
        m_bFailed = true;  // no file: the file utilities have logged it
        return false;
    }
    if (m_nSize < sizeof kMagic || std::memcmp(m_pBytes, kMagic, sizeof kMagic) != 0) {
        fail(m_nSize == 0 ? "an empty file" : "no layout file");
        return false;
    }
    m_nCurrentByte = sizeof kMagic;
    const int version = readGammaInt(false);
    if (m_bFailed) return false;
    if (version != kCCBVersion) {
        CCLog("WARNING! Incompatible ccbi file version (file: %d reader: %d)", version,
              kCCBVersion);
        // Set directly, since fail would log a second message after the warning.
        m_bFailed = true;
        return false;
    }
    return true;
}

void CCBReader::readStringTable() {
    // With 100 bytes left, for example, a count of 50 passes the test below and 51 fails.
    const auto count = static_cast<unsigned int>(readGammaInt(false));
    // Each entry takes at least its two length bytes; a count beyond that is a lie.
    if (!m_bFailed && count > (m_nSize - m_nCurrentByte) / 2) {
        fail("string count beyond the data");
        return;
    }
    for (unsigned int i = 0; i < count && !m_bFailed; ++i) {
        const unsigned long length = static_cast<unsigned long>(readByte()) << 8 | readByte();
        if (!need(length)) return;
        // Built from pointer and length, so no terminator is needed. An entry of length zero still
        // takes its index, which keeps the later references in step.
        auto* text = new CCString(
            std::string(reinterpret_cast<const char*>(m_pBytes + m_nCurrentByte), length));
        m_nCurrentByte += length;
        m_pStringCache->addObject(text);
        text->release();
    }
}

void CCBReader::readSequenceList() {
    const auto count = static_cast<unsigned int>(readGammaInt(false));
    // The count needs no limit of its own: each round reads at least four bytes or fails, so an
    // excessive count ends with the data.
    for (unsigned int i = 0; i < count && !m_bFailed; ++i) {
        auto* sequence = new CCBSequence();
        sequence->setDuration(readPackedFloat());
        sequence->setName(readStringRef()->getCString());
        sequence->setSequenceId(readGammaInt(false));
        sequence->setChainedSequenceId(readGammaInt(true));
        // A sequence that was cut short is not added.
        if (!m_bFailed) m_pAnimationManager->getSequences()->addObject(sequence);
        sequence->release();
    }
    // Read signed because -1 means that nothing plays by itself. After a failure this stores 0,
    // which is not played, as animations start only when a root came back.
    m_pAnimationManager->setAutoPlaySequenceId(readGammaInt(true));
}

CCBKeyframe* CCBReader::readKeyframeRecord(int type) {
    auto* keyframe = new CCBKeyframe();
    keyframe->autorelease();
    keyframe->setTime(readPackedFloat());
    const int easing = readGammaInt(false);
    keyframe->setEasingType(easing);
    // Only these types have an option in the file. Reading one for type 1, or leaving it out for
    // type 3, would shift everything that follows.
    if (easing >= 2 && easing <= 7)
        keyframe->setEasingOpt(checkedEasingOption(easing, readPackedFloat()));

    CCObject* value = nullptr;
    // The property type decides which bytes follow. A type without a case consumes none and leaves
    // the value null.
    switch (type) {
        case kCCBPropTypeDegrees: value = CCBValue::createFloat(readPackedFloat()); break;
        case kCCBPropTypeCheck: value = CCBValue::createBool(readFlag()); break;
        case kCCBPropTypeByte: value = CCBValue::createByte(readByte()); break;
        case kCCBPropTypeColor3: {
            // Read into variables one by one, because C++ does not fix the order in which
            // arguments are evaluated; reads inside the call could swap the channels. The same
            // goes for x and y below.
            const uint8_t r = readByte();
            const uint8_t g = readByte();
            const uint8_t b = readByte();
            value = ccColor3BWapper::create(ccc3(r, g, b));
            break;
        }
        case kCCBPropTypePosition:
        case kCCBPropTypeScaleLock: {
            const float x = readPackedFloat();
            const float y = readPackedFloat();
            value = CCArray::createWithObjects(CCBValue::createFloat(x), CCBValue::createFloat(y),
                                               nullptr);
            break;
        }
        case kCCBPropTypeSpriteFrame: {
            CCString* sheet = readStringRef();
            CCString* frame = readStringRef();
            if (m_bFailed) break;
            CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
            // An empty sheet name means there is no sheet to load, and the frame is looked up
            // among those the cache has. A named sheet is loaded by this reader only if neither it
            // nor its parent has done so.
            if (sheet->length() != 0 && !m_loadedSheets.count(sheet->m_sString)) {
                cache->addSpriteFramesWithFile(sheet->getCString());
                m_loadedSheets.insert(sheet->m_sString);
            }
            value = cache->spriteFrameByName(frame->getCString());
            break;
        }
        default: break;
    }
    keyframe->setValue(value);
    return keyframe;
}

// Expects an easing type from 2 to 7. Up to 4 a negative option becomes 0, so -2 gives 0. From 5
// on, an option too close to zero on either side gives way to the substitute period, while a
// larger negative one is kept.
float CCBReader::checkedEasingOption(int easing, float option) {
    float checked = option;
    if (easing <= 4)
        checked = std::max(option, 0.0f);  // a rate
    else if (std::fabs(option) < kMinElasticPeriod)
        checked = kSubstituteElasticPeriod;  // a period
    // After a failed read the option is only the default 0, so replacing it says nothing about the
    // file and is not logged.
    if (checked != option && !m_bFailed)
        CCLog("CCBReader: Easing option %g of easing type %d in %s replaced by %g", option, easing,
              m_nodePath.c_str(), checked);
    return checked;
}

// Reads one node and, by recursion, its subtree. The order is the file's: class, member binding,
// timelines, properties, children. Null means that the whole read has failed; nodes made so far
// are left to the autorelease pool and the manager.
CCNode* CCBReader::readNodeGraph(CCNode* parent, int depth) {
    // The recursion follows the file's nesting, so this limit also bounds the use of the stack.
    if (depth > kMaxNodeDepth) {
        fail("nodes nested too deep");
        return nullptr;
    }
    if (++*m_nodesRead > kMaxNodesPerRead) {
        fail("more nodes than one read may make");
        return nullptr;
    }
    CCString* className = readStringRef();
    const int assignmentKind = readGammaInt(false);
    // Kind 0 has no name in the file; reading one would consume the bytes of the timelines.
    CCString* memberName = assignmentKind != 0 ? readStringRef() : m_pEmptyString;
    if (m_bFailed) return nullptr;

    CCNodeLoader* loader = m_pLibrary ? m_pLibrary->findLoader(className) : nullptr;
    if (!loader) {
        // The read cannot go on past such a node: its loader is what parses the properties, so
        // without one the start of the children is unknown.
        CCLog("no corresponding node loader for %s", className->getCString());
        fail("a class without a loader");
        return nullptr;
    }
    CCNode* node = loader->makeNode(parent, this);
    if (!node) {
        fail("a loader made no node");
        return nullptr;
    }
    // The first node made is the root. It is set before the children are read, because members of
    // kind 1 anywhere in the tree bind to it.
    if (!m_pAnimationManager->getRootNode()) m_pAnimationManager->setRootNode(node);

    // Timelines: sequence id to property name to keyframes.
    m_animatedNames.emplace();
    const auto timelineCount = static_cast<unsigned int>(readGammaInt(false));
    CCDictionary* timelines = timelineCount > 0 ? CCDictionary::create() : nullptr;
    for (unsigned int t = 0; t < timelineCount && !m_bFailed; ++t) {
        const int sequenceId = readGammaInt(false);
        const auto propertyCount = static_cast<unsigned int>(readGammaInt(false));
        CCDictionary* properties = CCDictionary::create();
        for (unsigned int p = 0; p < propertyCount && !m_bFailed; ++p) {
            auto* property = new CCBSequenceProperty();
            property->autorelease();
            property->setName(readStringRef()->getCString());
            property->setType(readGammaInt(false));
            const auto keyframeCount = static_cast<unsigned int>(readGammaInt(false));
            for (unsigned int k = 0; k < keyframeCount && !m_bFailed; ++k)
                property->getKeyframes()->addObject(readKeyframeRecord(property->getType()));
            properties->setObject(property, property->getName());
            m_animatedNames->insert(property->getName());
        }
        timelines->setObjectForIntKey(properties, sequenceId);
    }
    if (m_bFailed) return nullptr;
    if (timelineCount > 0) m_pAnimationManager->addNode(node, timelines);

    loader->parseProperties(node, parent, this);
    if (m_bFailed) return nullptr;

    // A nested layout's root takes the placeholder's place.
    if (auto* file = dynamic_cast<CCBFile*>(node)) {
        // Without an embedded node, as when the nested file could not be read, the placeholder
        // itself stays in the tree.
        if (CCNode* embedded = file->getEmbeddedNode()) {
            embedded->setPosition(file->getPosition());
            embedded->setRotation(file->getRotation());
            embedded->setScale(file->getScaleX());
            embedded->setTag(file->getTag());
            embedded->ignoreAnchorPointForPosition(file->isIgnoreAnchorPointForPosition());
            embedded->setVisible(true);
            // The placeholder may hold the last reference, and clearing it below releases that
            // one. The autoreleased reference keeps the node alive until it is added to its
            // parent.
            embedded->retain();
            embedded->autorelease();
            file->setEmbeddedNode(nullptr);
            node = embedded;
        }
    }

    // Comes after the exchange, so the member receives the nested root and not the placeholder.
    // Kind 1 binds to the root node, kind 2 to the owner, and other kinds bind nothing.
    if (assignmentKind == 1 || assignmentKind == 2) {
        CCObject* target = assignmentKind == 1 ? m_pAnimationManager->getRootNode() : m_pOwner;
        if (target) {
            // The target is asked first; the reader's own assigner gets its turn only when the
            // target cannot assign or declines.
            auto* assigner = dynamic_cast<CCBMemberVariableAssigner*>(target);
            if (!assigner || !assigner->onAssignCCBMemberVariable(target, memberName, node)) {
                if (m_pAssigner) m_pAssigner->onAssignCCBMemberVariable(target, memberName, node);
            }
        }
    }
    m_animatedNames.reset();

    const auto childCount = static_cast<unsigned int>(readGammaInt(false));
    // Copied, because the recursion overwrites m_nodePath; it is put back after the children so
    // that later messages name the right node.
    const std::string path = m_nodePath;
    for (unsigned int i = 0; i < childCount && !m_bFailed; ++i) {
        m_nodePath = path + "/" + std::to_string(i + 1);
        CCNode* child = readNodeGraph(node, depth + 1);
        if (child) node->addChild(child, child->getZOrder(), child->getTag());
    }
    m_nodePath = path;
    if (m_bFailed) return nullptr;

    // Called once the properties and children are in place, so children hear it before their
    // parent. A node that listens for itself takes the place of the reader's listener.
    if (auto* listener = dynamic_cast<CCNodeLoaderListener*>(node))
        listener->onNodeLoaded(node, loader);
    else if (m_pListener)
        m_pListener->onNodeLoaded(node, loader);
    return node;
}

// A nested layout that cannot be read gives null and the outer read goes on without it. The
// exception is the node budget, which also fails the outer read.
CCNode* CCBReader::readNestedLayout(const std::string& file, CCNode* placeholder) {
    if (m_nNestedDepth >= kMaxNestedLayoutDepth) {
        CCLog("CCBReader: Layout %s nested too deep; not read", file.c_str());
        return nullptr;
    }
    // The extension is replaced, so "menu.ccb" is read from "menu.ccbi".
    std::string name = file;
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    name += ".ccbi";
    const std::string path = fullPathOf(name);
    // The chain holds just the files that enclose this one, so the same layout may appear several
    // times side by side but not within itself.
    if (std::find(m_fileChain.begin(), m_fileChain.end(), path) != m_fileChain.end()) {
        CCLog("CCBReader: Layout %s is nested in itself; not read", name.c_str());
        return nullptr;
    }

    auto* reader = new CCBReader(this);
    // Lives in the pool of the outermost read, so the nested reader and the strings it owns last
    // until that pool drains.
    reader->autorelease();
    reader->m_fileChain.push_back(path);
    CCData* data = dataOfFile(path);
    // The owner is passed on, so members of kind 2 in the nested file bind to the same object as
    // those of the outer file.
    reader->prepare(data, m_pOwner);
    data->release();
    reader->m_pAnimationManager->setRootContainerSize(placeholder->getContentSize());
    reader->m_nodePath.clear();

    CCNode* root = reader->readDocument(false);
    if (*m_nodesRead > kMaxNodesPerRead) {
        // The nested file spent the budget of the whole read, which ends here too.
        fail("more nodes than one read may make");
        return nullptr;
    }
    if (!root) {
        CCLog("CCBReader: Nested layout %s could not be read", name.c_str());
        reader->dropMadeNodes();
        reader->reportDamaged(name);
        return nullptr;
    }
    CCBAnimationManager* manager = reader->m_pAnimationManager;
    // Starts while the outer tree is still being read, with the sequence the nested file names:
    // the outer reader's name and speed filters are not passed on.
    if (manager->getAutoPlaySequenceId() != -1)
        manager->runAnimations(manager->getAutoPlaySequenceId(), 0);
    return root;
}

void CCBReader::clearUserObjects(CCNode* node) {
    node->setUserObject(nullptr);
    // A node without children may have no array at all, hence the test before the loop.
    if (CCArray* children = node->getChildren())
        for (CCObject* child : *children) clearUserObjects(static_cast<CCNode*>(child));
}
