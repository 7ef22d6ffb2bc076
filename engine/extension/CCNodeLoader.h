#pragma once
#include "engine/core/CCGeometry.h"
#include "engine/core/CCObject.h"
#include "engine/core/ccTypes.h"
#include "engine/extension/CCBSelectorResolver.h"

class CCAnimation;
class CCBReader;
class CCNode;
class CCSpriteFrame;
class CCString;
class CCTexture2D;

// The property types of a layout file; each has its own value layout.
enum {
    kCCBPropTypePosition = 0,
    kCCBPropTypeSize = 1,
    kCCBPropTypePoint = 2,
    kCCBPropTypePointLock = 3,
    kCCBPropTypeScaleLock = 4,
    kCCBPropTypeDegrees = 5,
    kCCBPropTypeInteger = 6,
    kCCBPropTypeFloat = 7,
    kCCBPropTypeFloatVar = 8,
    kCCBPropTypeCheck = 9,
    kCCBPropTypeSpriteFrame = 10,
    kCCBPropTypeTexture = 11,
    kCCBPropTypeByte = 12,
    kCCBPropTypeColor3 = 13,
    kCCBPropTypeColor4FVar = 14,
    kCCBPropTypeFlip = 15,
    kCCBPropTypeBlendFunc = 16,
    kCCBPropTypeFntFile = 17,
    kCCBPropTypeText = 18,
    kCCBPropTypeFontTTF = 19,
    kCCBPropTypeIntegerLabeled = 20,
    kCCBPropTypeBlock = 21,
    kCCBPropTypeAnimation = 22,
    kCCBPropTypeCCBFile = 23,
    kCCBPropTypeString = 24,
    kCCBPropTypeBlockCCControl = 25,
    kCCBPropTypeFloatScale = 26,
    kCCBPropTypeCount = 27,  // a type at or above this has no known value layout
};

// A menu item's handler resolved from a layout file: the target is not retained.
struct BlockData {
    SEL_MenuHandler selector;
    CCObject* target;
};

// A control's handler resolved from a layout file, and the events it is bound to.
struct BlockCCControlData {
    SEL_CCControlHandler selector;
    CCObject* target;
    CCControlEvent controlEvents;
};

// The point of a layout position of the given kind in a container: from a corner, in percent
// of the container, or times the resolution scale.
CCPoint layoutPositionToPoint(const CCPoint& point, int kind, const CCSize& containerSize);
// The node's x and y scale, both times the resolution scale for kind 1.
void setLayoutScale(CCNode* node, float x, float y, int kind);

// A new loader of the class, autoreleased: the body of each loader's `loader`.
template <typename Loader>
Loader* autoreleasedLoader() {
    auto* loader = new Loader();
    loader->autorelease();
    return loader;
}

// Knows one node class of the layout files: makes its node, reads every property of a node
// record and applies it by name. The readers consume the file's bytes for each type; the
// appliers act on the names they know and hand the rest to their base class, which logs what
// nobody knew. Derived loaders override appliers only. Stateless.
class CCNodeLoader : public CCObject {
public:
    static CCNodeLoader* loader();

    virtual CCNode* makeNode(CCNode* parent, CCBReader* reader);
    virtual void parseProperties(CCNode* node, CCNode* parent, CCBReader* reader);

protected:
    virtual CCNode* createCCNode(CCNode* parent, CCBReader* reader);

    // Whether the property's name is the text.
    static bool named(CCString* name, const char* text);

    CCPoint readPosition(CCNode* node, CCNode* parent, CCBReader* reader, CCString* name);
    CCPoint readPoint(CCNode* node, CCNode* parent, CCBReader* reader);
    CCSize readSize(CCNode* node, CCNode* parent, CCBReader* reader);
    CCPoint readLockedScale(CCNode* node, CCNode* parent, CCBReader* reader, CCString* name);
    float readFloat(CCNode* node, CCNode* parent, CCBReader* reader);
    float readDegrees(CCNode* node, CCNode* parent, CCBReader* reader, CCString* name);
    float readScaledFloat(CCNode* node, CCNode* parent, CCBReader* reader);
    int readInteger(CCNode* node, CCNode* parent, CCBReader* reader);
    bool readCheck(CCNode* node, CCNode* parent, CCBReader* reader, CCString* name);
    CCSpriteFrame* readSpriteFrame(CCNode* node, CCNode* parent, CCBReader* reader, CCString* name);
    CCAnimation* readAnimation(CCNode* node, CCNode* parent, CCBReader* reader);
    CCTexture2D* readTexture(CCNode* node, CCNode* parent, CCBReader* reader);
    uint8_t readByte(CCNode* node, CCNode* parent, CCBReader* reader, CCString* name);
    ccColor3B readColour(CCNode* node, CCNode* parent, CCBReader* reader, CCString* name);
    ccBlendFunc readBlendFunction(CCNode* node, CCNode* parent, CCBReader* reader);
    // Null when the file names no handler or nobody resolves it.
    bool readMenuCallback(CCNode* node, CCNode* parent, CCBReader* reader, BlockData& block);
    bool readControlCallback(CCNode* node, CCNode* parent, CCBReader* reader,
                             BlockCCControlData& block);
    CCNode* readNestedLayout(CCNode* node, CCNode* parent, CCBReader* reader);

    virtual void applyPosition(CCNode* node, CCNode* parent, CCString* name, const CCPoint& value,
                               CCBReader* reader);
    virtual void applyPoint(CCNode* node, CCNode* parent, CCString* name, const CCPoint& value,
                            CCBReader* reader);
    virtual void applyLockedPoint(CCNode* node, CCNode* parent, CCString* name,
                                  const CCPoint& value, CCBReader* reader);
    virtual void applySize(CCNode* node, CCNode* parent, CCString* name, const CCSize& value,
                           CCBReader* reader);
    // The x and y scale.
    virtual void applyLockedScale(CCNode* node, CCNode* parent, CCString* name, float x, float y,
                                  CCBReader* reader);
    virtual void applyFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                            CCBReader* reader);
    virtual void applyDegrees(CCNode* node, CCNode* parent, CCString* name, float value,
                              CCBReader* reader);
    virtual void applyScaledFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                                  CCBReader* reader);
    virtual void applyInteger(CCNode* node, CCNode* parent, CCString* name, int value,
                              CCBReader* reader);
    virtual void applyIntegerChoice(CCNode* node, CCNode* parent, CCString* name, int value,
                                    CCBReader* reader);
    virtual void applyFloatVariance(CCNode* node, CCNode* parent, CCString* name, float value,
                                    float variance, CCBReader* reader);
    virtual void applyCheck(CCNode* node, CCNode* parent, CCString* name, bool value,
                            CCBReader* reader);
    // The frame may be null (none named, or none found).
    virtual void applySpriteFrame(CCNode* node, CCNode* parent, CCString* name,
                                  CCSpriteFrame* frame, CCBReader* reader);
    virtual void applyAnimation(CCNode* node, CCNode* parent, CCString* name,
                                CCAnimation* animation, CCBReader* reader);
    virtual void applyTexture(CCNode* node, CCNode* parent, CCString* name, CCTexture2D* texture,
                              CCBReader* reader);
    virtual void applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                           CCBReader* reader);
    virtual void applyColour(CCNode* node, CCNode* parent, CCString* name, const ccColor3B& value,
                             CCBReader* reader);
    virtual void applyColourVariance(CCNode* node, CCNode* parent, CCString* name,
                                     const ccColor4F& value, const ccColor4F& variance,
                                     CCBReader* reader);
    virtual void applyFlip(CCNode* node, CCNode* parent, CCString* name, bool flipX, bool flipY,
                           CCBReader* reader);
    virtual void applyBlendFunction(CCNode* node, CCNode* parent, CCString* name,
                                    const ccBlendFunc& value, CCBReader* reader);
    virtual void applyFontFile(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                               CCBReader* reader);
    virtual void applyString(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                             CCBReader* reader);
    virtual void applyText(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                           CCBReader* reader);
    virtual void applyFontName(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                               CCBReader* reader);
    // Null when there is no callback.
    virtual void applyMenuCallback(CCNode* node, CCNode* parent, CCString* name,
                                   const BlockData* block, CCBReader* reader);
    virtual void applyControlCallback(CCNode* node, CCNode* parent, CCString* name,
                                      const BlockCCControlData* block, CCBReader* reader);
    // The nested layout's root, or null.
    virtual void applyNestedLayout(CCNode* node, CCNode* parent, CCString* name, CCNode* root,
                                   CCBReader* reader);

    // Logs a name that no applier knows.
    static void unexpected(CCString* name);

private:
    // Reads one property's value and, when `apply`, hands it to its applier.
    void readAndApply(int type, CCNode* node, CCNode* parent, CCString* name, bool apply,
                      CCBReader* reader);
};
