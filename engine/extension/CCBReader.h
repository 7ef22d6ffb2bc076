#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

class CCArray;
class CCBAnimationManager;
class CCBKeyframe;
class CCBMemberVariableAssigner;
class CCBSelectorResolver;
class CCData;
class CCNode;
class CCNodeLoaderLibrary;
class CCNodeLoaderListener;
class CCString;

// Reads one binary layout file (".ccbi", version 3) into a tree of nodes: the file's string
// table and sequences, then each node record through the loader registered for its class,
// binding named nodes and handlers through the callback interfaces, and at the end starts the
// file's auto-play sequence.
//
// The file is trusted in nothing: every read is checked against the data's end, every string
// index against the table, every count by the bytes it needs; a read past the end, a string
// index out of range, an integer code longer than 32 bits, a float that is not finite or beyond
// kMaxFloatMagnitude, a property type of 27 or more, a class without a loader, nodes nested too
// deep or more than kMaxNodesPerRead nodes abandon the read: the root is null and the reason is
// logged, and what the read made is released at once (not at the end of the frame), so that no
// half-made node outlives it; a file that is there but cannot be read (empty, cut short, not a
// layout) is reported as damaged (CCReportDamagedFile). Unknown property names and missing frames,
// textures and animations are logged and the read goes on; easing options that the easing curves
// cannot take are replaced (logged); a nested layout that cannot be read, that names itself or a
// layout it is nested in leaves its placeholder empty.
//
// Retains the loader library, the data of the read, the owner and the animation manager; the
// three default callback objects are not retained. One reader reads one file.
class CCBReader : public CCObject {
public:
    // The version of the layout format this reader reads.
    static constexpr int kCCBVersion = 3;

    CCBReader(CCNodeLoaderLibrary* library, CCBMemberVariableAssigner* assigner = nullptr,
              CCBSelectorResolver* resolver = nullptr, CCNodeLoaderListener* listener = nullptr);
    // The reader of a layout nested in the parent's: the parent's library and callback
    // objects, a copy of its loaded sheets, its nesting depth plus one, the files it is nested
    // in and the node count of the whole read.
    explicit CCBReader(CCBReader* parent);
    ~CCBReader() override;
    CCBReader(const CCBReader&) = delete;
    CCBReader& operator=(const CCBReader&) = delete;

    // The root node of the file (autoreleased) or null. Without a parent size the window's
    // size is the root's container; the last form stores the read's animation manager through
    // `manager`, also when the read failed.
    CCNode* readNodeGraphFromFile(const char* file, CCObject* owner = nullptr);
    CCNode* readNodeGraphFromFile(const char* file, CCObject* owner, const CCSize& parentSize);
    CCNode* readNodeGraphFromFile(const char* file, CCObject* owner, CCBAnimationManager** manager);
    // The same from bytes in memory; `manager` may be null.
    CCNode* readNodeGraphFromData(CCData* data, CCObject* owner, const CCSize& parentSize,
                                  CCBAnimationManager** manager);
    // The bytes of a layout file as readNodeGraphFromFile reads them (the caller's to release;
    // empty when the file cannot be read, logged), with the full path they were read from.
    static CCData* readFileData(const char* file, std::string& path);
    // readNodeGraphFromFile over bytes that readFileData answered for the file and path before,
    // so that a layout read again and again (an effect on every hit) is read from disk once.
    CCNode* readNodeGraphFromFileData(const char* file, const std::string& path, CCData* data,
                                      CCObject* owner, CCBAnimationManager** manager);

    // The manager of the last read.
    CCBAnimationManager* getAnimationManager() const { return m_pAnimationManager; }
    // Set before a read: speed factors for the sequences whose names contain a text, and a text
    // that picks another auto-play sequence.
    void setSequenceSpeedFilters(const std::map<std::string, float>& filters);
    void setAutoPlayNameFilter(const std::string& filter) { m_autoPlayNameFilter = filter; }

    // 2 when the application runs on the tablet, else 1.
    static float getResolutionScale();
    // The process-wide map from node path to replacement label text.
    static const std::map<std::string, std::string>& getNodeTextMap();
    static void setNodeTextMap(const std::map<std::string, std::string>& map);

    // Reading, for the node loaders. After a failed read each answers 0, false or the empty
    // text, and hasFailed() is true.
    int readGammaInt(bool isSigned);
    float readPackedFloat();
    uint8_t readByte();
    bool readFlag();
    // The string of the next string reference; never null.
    CCString* readStringRef();
    bool hasFailed() const { return m_bFailed; }
    // Abandons the read: logs the reason once; every later read answers nothing.
    void fail(const char* reason);

    CCObject* getOwner() const { return m_pOwner; }
    // The names of the properties that the node being read animates; null between nodes.
    const std::set<std::string>* getAnimatedNames() const {
        return m_animatedNames ? &*m_animatedNames : nullptr;
    }
    std::set<std::string>& getLoadedSheets() { return m_loadedSheets; }
    CCBMemberVariableAssigner* getMemberVariableAssigner() const { return m_pAssigner; }
    CCBSelectorResolver* getSelectorResolver() const { return m_pResolver; }
    CCNodeLoaderListener* getNodeLoaderListener() const { return m_pListener; }
    // file/1/2: the file name, then the 1-based child numbers down to the node being read.
    const std::string& getNodePath() const { return m_nodePath; }

    // Reads the nested layout `file` (its extension replaced by ".ccbi") with a child reader,
    // its root container the placeholder's size; its auto-play sequence starts. The nested
    // root, or null (logged) when it cannot be read.
    CCNode* readNestedLayout(const std::string& file, CCNode* placeholder);

    // Nodes nested deeper than this in one file abandon the read; layouts nested in layouts
    // deeper than kMaxNestedLayoutDepth are not read, nor is a layout nested in itself (at any
    // depth). These keep a hostile file from running the stack out.
    static constexpr int kMaxNodeDepth = 100;
    static constexpr int kMaxNestedLayoutDepth = 8;
    // The nodes one read may make, those of its nested layouts included: some hundred times
    // the largest screen (85 nodes, nested layouts included). Without a budget a file that names
    // another several times at every level of nesting multiplies its nodes by that count at
    // every level within the nesting limit: four per level made 349,525 nodes, 12 s, 438 MB.
    static constexpr int kMaxNodesPerRead = 10000;
    // Floats of a layout beyond this size, or not finite, abandon the read. Positions, sizes,
    // scales, times and particle settings of a 1024 x 768 screen stay far below; beyond it,
    // products of a few values would leave float's range and conversions to integers would
    // be undefined.
    static constexpr float kMaxFloatMagnitude = 1e6f;
    // An elastic easing period nearer zero than this (zero included, which the in and out
    // curves divide by) is replaced by kSubstituteElasticPeriod, the value the in-out curve
    // itself takes for zero; a negative rate of the in, out and in-out curves (which turns
    // progress 0 into infinity) becomes 0.
    static constexpr float kMinElasticPeriod = 1e-3f;
    static constexpr float kSubstituteElasticPeriod = 0.45f;

    // Starts a read of the data for the owner (both retained): a new animation manager, the
    // position at the first byte.
    void prepare(CCData* data, CCObject* owner);

private:
    CCNode* readDocument(bool cleanUp);
    bool readFileHeader();
    void readStringTable();
    void readSequenceList();
    CCNode* readNodeGraph(CCNode* parent, int depth);
    CCBKeyframe* readKeyframeRecord(int type);
    bool readBit();
    void alignBits();
    // True when `count` more bytes are there; otherwise fails the read.
    bool need(unsigned long count);
    // The keyframe's easing option for its easing type, replaced when the curve cannot take it.
    float checkedEasingOption(int easing, float option);
    void applyFilters();
    // After a failed read: lets go of the nodes the read made, which the manager holds.
    void dropMadeNodes();
    // Tells of a file that is there and cannot be read.
    void reportDamaged(const std::string& file) const;
    void clearUserObjects(CCNode* node);

    CCData* m_pData = nullptr;
    const unsigned char* m_pBytes = nullptr;
    unsigned long m_nSize = 0;
    unsigned long m_nCurrentByte = 0;
    int m_nCurrentBit = 0;
    bool m_bFailed = false;
    CCArray* m_pStringCache = nullptr;
    CCString* m_pEmptyString = nullptr;
    std::set<std::string> m_loadedSheets;
    CCObject* m_pOwner = nullptr;
    CCBAnimationManager* m_pAnimationManager = nullptr;
    std::optional<std::set<std::string>> m_animatedNames;
    CCNodeLoaderLibrary* m_pLibrary;
    CCNodeLoaderListener* m_pListener;
    CCBMemberVariableAssigner* m_pAssigner;
    CCBSelectorResolver* m_pResolver;
    std::map<std::string, float> m_speedFilters;
    std::string m_autoPlayNameFilter;
    std::string m_nodePath;
    int m_nNestedDepth = 0;
    // The full paths of the files read, from the top one down to this reader's; empty for
    // data that came from no file.
    std::vector<std::string> m_fileChain;
    // The nodes made so far by the read, shared with the readers of its nested layouts.
    std::shared_ptr<int> m_nodesRead = std::make_shared<int>(0);
};
