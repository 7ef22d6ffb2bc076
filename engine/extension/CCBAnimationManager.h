#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"

class CCActionInterval;
class CCArray;
class CCBKeyframe;
class CCBSequence;
class CCBSequenceProperty;
class CCDictionary;
class CCNode;

// Hears that a sequence of a layout's animation manager has played to its end.
class CCBAnimationManagerDelegate {
public:
    virtual void completedAnimationSequenceNamed(const char* name) = 0;

protected:
    ~CCBAnimationManagerDelegate() = default;
};

// The timelines of one read layout: its sequences, the keyframes of every animated node and
// the file values (base values) of the properties they animate. Playing a sequence puts each
// animated node on its first keyframes, runs the keyframe-to-keyframe actions (tag
// kCCBActionTag) and returns what the sequence does not animate to its base value; at the end
// the delegate hears the sequence's name and the chained sequence starts.
// Owns the sequences, retains the root node and every animated node. A running sequence's
// completion, an action on the root node, retains the manager until it fires or the root is
// cleaned up: a tree that is dropped without ever running must be cleaned up (CCNode::cleanup)
// to let the two go. The delegate is not
// retained: it is usually the layer that holds this manager, and the two would keep each other
// alive; it must outlive the manager or be cleared first.
class CCBAnimationManager : public CCObject {
public:
    // Every action the manager starts carries this tag.
    static constexpr int kCCBActionTag = 0x10000;
    // Most sequences that animate nothing and finish at once that one run chains to.
    static constexpr unsigned int kMaxImmediateChain = 64;

    CCBAnimationManager();
    ~CCBAnimationManager() override;
    virtual bool init();
    // A new manager (retained by the caller) with this one's sequences, timelines and base
    // values, shared, for a copy of its tree: `copyOf` pairs each node with its copy (the first
    // pair of a node holds). Nothing plays yet and there is no delegate. Null when a recorded
    // node has no copy. Linear in the pairs and the recorded nodes.
    CCBAnimationManager* copyFor(const std::vector<std::pair<CCNode*, CCNode*>>& copyOf) const;

    CCArray* getSequences() const { return m_pSequences; }
    int getAutoPlaySequenceId() const { return m_nAutoPlaySequenceId; }
    void setAutoPlaySequenceId(int id) { m_nAutoPlaySequenceId = id; }
    CCNode* getRootNode() const { return m_pRootNode; }
    // Retains the new root node and releases the old one.
    void setRootNode(CCNode* node);
    const CCSize& getRootContainerSize() const { return m_rootContainerSize; }
    void setRootContainerSize(const CCSize& size) { m_rootContainerSize = size; }
    // The sequence that plays, or null.
    CCBSequence* getRunningSequence() const { return m_pRunningSequence; }
    CCBAnimationManagerDelegate* getDelegate() const { return m_pDelegate; }
    void setDelegate(CCBAnimationManagerDelegate* delegate) { m_pDelegate = delegate; }

    // The node's content size, or the root container size for no node.
    CCSize getContainerSize(CCNode* node) const;

    // Records a node's timelines: an integer-keyed dictionary from sequence id to a dictionary
    // from property name to CCBSequenceProperty. Both are retained.
    void addNode(CCNode* node, CCDictionary* timelines);
    // The property's value as the file gave it; replaces an earlier one of the same name.
    void setBaseValue(CCObject* value, CCNode* node, const char* propertyName);
    CCObject* getBaseValue(CCNode* node, const char* propertyName) const;

    // The id of the first sequence of that exact name; -1 for none.
    int getSequenceId(const char* name) const;
    CCBSequence* getSequence(int id) const;
    // 1 unless the map gives another factor.
    float getSequenceSpeed(int id) const;
    void setSequenceSpeeds(const std::map<int, float>& speeds) { m_sequenceSpeeds = speeds; }

    void runAnimations(int sequenceId, float tweenDuration);
    void runAnimations(const char* name);

    // The completion of a played sequence: tells the delegate, then runs the chained sequence.
    void onSequenceCompleted();

private:
    // A manager that shares the sequences (retained) of the one it copies.
    explicit CCBAnimationManager(CCArray* sequences);

    struct NodeTimelines {
        CCNode* node;             // retained
        CCDictionary* timelines;  // retained; sequence id to property name to property
    };
    struct NodeBaseValues {
        CCNode* node;          // retained
        CCDictionary* values;  // retained; property name to value
    };

    void stopTimelineActions(CCNode* node);
    void applyFirstFrame(CCNode* node, CCBSequenceProperty* property, float tween);
    void applyPropertyValue(const char* name, CCNode* node, CCObject* value, float tween);
    CCActionInterval* actionForKeyframes(CCBKeyframe* start, CCBKeyframe* end, const char* name,
                                         CCNode* node);
    void runPropertyTimeline(CCNode* node, int sequenceId, CCBSequenceProperty* property,
                             float tween);
    CCActionInterval* easeAction(CCActionInterval* action, int easingType, float option);
    void finishSequenceNow(bool selfChained);
    CCDictionary* baseValuesOf(CCNode* node) const;
    // The point in the container of the node's parent, as the node's base position says.
    CCPoint positionFor(CCNode* node, float x, float y) const;
    int baseKind(CCNode* node, const char* propertyName) const;

    CCArray* m_pSequences = nullptr;
    std::vector<NodeTimelines> m_nodeTimelines;  // in the order the nodes were recorded
    std::vector<NodeBaseValues> m_baseValues;
    // Each node's entry in m_baseValues: every animated node's values are looked up by node when
    // a sequence starts, and a layout may animate thousands.
    std::unordered_map<CCNode*, size_t> m_baseValueIndex;
    int m_nAutoPlaySequenceId = -1;
    CCNode* m_pRootNode = nullptr;
    CCSize m_rootContainerSize;
    CCBAnimationManagerDelegate* m_pDelegate = nullptr;  // not retained
    CCBSequence* m_pRunningSequence = nullptr;           // not retained
    std::map<int, float> m_sequenceSpeeds;
    unsigned int m_nImmediateFinishes = 0;  // chained sequences being finished at once, nested
};
