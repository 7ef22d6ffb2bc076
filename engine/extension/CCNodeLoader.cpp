/*
 * Reads a node's property list from a layout stream and applies it to the node. parseProperties
 * takes the type, name and flag of each record, then readAndApply uses the type to pair a reader
 * method with an applier. Readers consume the bytes of one value and convert it; appliers match
 * the name and call a setter, and loaders for other nodes override them. All of them share one
 * CCBReader, so the order of reads is the file format, and its failed state ends the work. Readers
 * of animatable values also give the animation manager a base value.
 */
#include "engine/extension/CCNodeLoader.h"

#include <cmath>
#include <cstring>

#include "engine/CCNode.h"
#include "engine/core/CCArray.h"
#include "engine/core/CCCommon.h"
#include "engine/core/CCString.h"
#include "engine/extension/CCBAnimationManager.h"
#include "engine/extension/CCBFile.h"
#include "engine/extension/CCBReader.h"
#include "engine/extension/CCBValue.h"
#include "engine/render/CCAnimationCache.h"
#include "engine/render/CCSpriteFrame.h"
#include "engine/render/CCSpriteFrameCache.h"
#include "engine/render/CCTextureCache.h"

namespace {

// Percent of a container side, truncated toward zero to a whole number.
float percentOf(float value, float side) {
    // For example, 33 percent of 320 is 105.6 and becomes 105, while -33 percent becomes -105,
    // where rounding down would give -106.
    return std::trunc(value * side / 100.0f);
}

// The part of a path after its last "/".
std::string lastComponent(const std::string& path) {
    // A path without a slash comes back whole. One that ends in a slash gives an empty string,
    // which readAnimation takes as no animation when it is the animation's name.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A null set means that no property of the current node is animated, so no base value is stored.
bool animated(CCBReader* reader, CCString* name) {
    const std::set<std::string>* names = reader->getAnimatedNames();
    return names && names->count(name->m_sString);
}

CCSize containerOf(CCNode* parent, CCBReader* reader) {
    return reader->getAnimationManager()->getContainerSize(parent);
}

}  // namespace

// The kind says which corner the point is measured from, or which unit it uses. In a container of
// 480 by 320, the point (10, 20) stays as it is for kind 0 and becomes (10, 300) for kind 1, (470,
// 300) for kind 2 and (470, 20) for kind 3.
CCPoint layoutPositionToPoint(const CCPoint& point, int kind, const CCSize& container) {
    const float w = container.width;
    const float h = container.height;
    switch (kind) {
        case 0: return point;
        case 1: return CCPoint(point.x, h - point.y);
        case 2: return CCPoint(w - point.x, h - point.y);
        case 3: return CCPoint(w - point.x, point.y);
        // Each coordinate is a percentage of its own side, so (10, 20) in 480 by 320 gives (48,
        // 64).
        case 4: return CCPoint(percentOf(point.x, w), percentOf(point.y, h));
        case 5: {
            const float s = CCBReader::getResolutionScale();
            return CCPoint(point.x * s, point.y * s);
        }
        // An unknown kind puts the node at the origin and does not fail the read.
        default: return CCPoint(0, 0);
    }
}

// Only kind 1 follows the resolution scale; with a scale of 2, a factor of 0.5 is set as 1. The
// parameters are copies, so the caller's x and y keep the file's values.
void setLayoutScale(CCNode* node, float x, float y, int kind) {
    if (kind == 1) {
        x *= CCBReader::getResolutionScale();
        y *= CCBReader::getResolutionScale();
    }
    node->setScaleX(x);
    node->setScaleY(y);
}

CCNodeLoader* CCNodeLoader::loader() {
    return autoreleasedLoader<CCNodeLoader>();
}

// Goes through the virtual createCCNode, so the loader's own class decides which kind of node
// comes back.
CCNode* CCNodeLoader::makeNode(CCNode* parent, CCBReader* reader) {
    return createCCNode(parent, reader);
}

CCNode* CCNodeLoader::createCCNode(CCNode* parent, CCBReader* reader) {
    return CCNode::create();
}

// The match is exact and case-sensitive, so "Position" is not "position".
bool CCNodeLoader::named(CCString* name, const char* text) {
    return name->m_sString == text;
}

// Only logs and leaves the reader untouched. The value has been consumed by the time an applier
// runs, so parsing can go on with the next property.
void CCNodeLoader::unexpected(CCString* name) {
    CCLog("Unexpected property: '%s'!", name->getCString());
}

// The stream holds two counts, then the regular records, then the extra ones. Each record is a
// type, a name, a flag byte and a value whose layout depends on the type.
void CCNodeLoader::parseProperties(CCNode* node, CCNode* parent, CCBReader* reader) {
    const auto regular = static_cast<unsigned int>(reader->readGammaInt(false));
    const auto extra = static_cast<unsigned int>(reader->readGammaInt(false));
    // The sum is taken in 64 bits so that two large counts cannot wrap. With 4294967295 and 1 it
    // is 4294967296, where 32 bits would give 0 and skip every record.
    const uint64_t total = static_cast<uint64_t>(regular) + extra;

    // Checking for failure on each pass keeps an oversized count from running on after a read has
    // failed.
    for (uint64_t i = 0; i < total && !reader->hasFailed(); ++i) {
        const int type = reader->readGammaInt(false);
        CCString* name = reader->readStringRef();
        // Zero means apply. With any other byte the value is still read, to reach the next record,
        // but its applier is not called.
        bool apply = reader->readByte() == 0;
        if (reader->hasFailed()) return;

        CCNode* target = node;
        // With 3 regular and 2 extra records, indexes 0 to 2 belong to the node itself, and 3 and
        // 4 are handled as extra.
        if (i >= regular) {
            auto* file = dynamic_cast<CCBFile*>(node);
            // The embedded node must already be in place, so the property that loads the nested
            // layout has to come before the extra ones. Without it the record is treated as for
            // any other node.
            if (file && file->getEmbeddedNode()) {
                // An extra property of a nested layout goes to its root, when the nested file
                // declared it there.
                target = file->getEmbeddedNode();
                // The user object of a nested root can hold an array of property names, filled by
                // the branch below while that root's own list was parsed.
                auto* declared = dynamic_cast<CCArray*>(target->getUserObject());
                bool found = false;
                if (declared)
                    for (CCObject* object : *declared) {
                        auto* text = dynamic_cast<CCString*>(object);
                        if (text && text->m_sString == name->m_sString) found = true;
                    }
                // A name the nested root did not declare is read and dropped without a message.
                apply = apply && found;
            } else if (node == reader->getAnimationManager()->getRootNode()) {
                // On the document's root, each extra name is recorded so that an enclosing layout
                // can later set that property. The value is also applied to the root here, as its
                // default.
                auto* names = dynamic_cast<CCArray*>(node->getUserObject());
                // The array is created only when the user object is empty. One of another type is
                // left in place, and then no names are recorded.
                if (!names && !node->getUserObject()) {
                    names = CCArray::create();
                    node->setUserObject(names);
                }
                if (names) names->addObject(CCString::create(name->m_sString));
            }
        }

        // The length of a value is known only from its type, so an unknown type cannot be skipped
        // over. The whole read fails, since the bytes that follow could not be matched to records.
        if (type < 0 || type >= kCCBPropTypeCount) {
            CCLog("Unexpected property type: '%d'!", type);
            reader->fail("a property type without a value layout");
            return;
        }
        readAndApply(type, target, parent, name, apply, reader);
    }
}

void CCNodeLoader::readAndApply(int type, CCNode* node, CCNode* parent, CCString* name, bool apply,
                                CCBReader* reader) {
    // Every value is read, applied or not, so the file stays in step; nothing is applied from a
    // read that failed on the way.
    auto ok = [&] { return apply && !reader->hasFailed(); };
    // Types with the same encoding keep separate cases when their appliers differ, so a loader can
    // tell them apart. PointLock and Point, for example, both use readPoint but end in different
    // appliers.
    switch (type) {
        case kCCBPropTypePosition: {
            const CCPoint value = readPosition(node, parent, reader, name);
            if (ok()) applyPosition(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypeSize: {
            const CCSize value = readSize(node, parent, reader);
            if (ok()) applySize(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypePoint: {
            const CCPoint value = readPoint(node, parent, reader);
            if (ok()) applyPoint(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypePointLock: {
            const CCPoint value = readPoint(node, parent, reader);
            if (ok()) applyLockedPoint(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypeScaleLock: {
            const CCPoint value = readLockedScale(node, parent, reader, name);
            if (ok()) applyLockedScale(node, parent, name, value.x, value.y, reader);
            break;
        }
        case kCCBPropTypeDegrees: {
            const float value = readDegrees(node, parent, reader, name);
            if (ok()) applyDegrees(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypeInteger: {
            const int value = readInteger(node, parent, reader);
            if (ok()) applyInteger(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypeFloat: {
            const float value = readFloat(node, parent, reader);
            if (ok()) applyFloat(node, parent, name, value, reader);
            break;
        }
        // The value comes first and its variance second; swapping the two reads would swap their
        // meaning without any error.
        case kCCBPropTypeFloatVar: {
            const float value = reader->readPackedFloat();
            const float variance = reader->readPackedFloat();
            if (ok()) applyFloatVariance(node, parent, name, value, variance, reader);
            break;
        }
        case kCCBPropTypeCheck: {
            const bool value = readCheck(node, parent, reader, name);
            if (ok()) applyCheck(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypeSpriteFrame: {
            CCSpriteFrame* frame = readSpriteFrame(node, parent, reader, name);
            if (ok()) applySpriteFrame(node, parent, name, frame, reader);
            break;
        }
        case kCCBPropTypeTexture: {
            CCTexture2D* texture = readTexture(node, parent, reader);
            if (ok()) applyTexture(node, parent, name, texture, reader);
            break;
        }
        case kCCBPropTypeByte: {
            const uint8_t value = readByte(node, parent, reader, name);
            if (ok()) applyByte(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypeColor3: {
            const ccColor3B value = readColour(node, parent, reader, name);
            if (ok()) applyColour(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypeColor4FVar: {
            // The first four floats are the colour and the last four its variance. All eight are
            // read before ok() is asked, so a failure in any of them stops the applier.
            float f[8];
            for (float& component : f) component = reader->readPackedFloat();
            if (ok())
                applyColourVariance(node, parent, name, {f[0], f[1], f[2], f[3]},
                                    {f[4], f[5], f[6], f[7]}, reader);
            break;
        }
        case kCCBPropTypeFlip: {
            const bool x = reader->readFlag();
            const bool y = reader->readFlag();
            if (ok()) applyFlip(node, parent, name, x, y, reader);
            break;
        }
        case kCCBPropTypeBlendFunc: {
            const ccBlendFunc value = readBlendFunction(node, parent, reader);
            if (ok()) applyBlendFunction(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypeFntFile: {
            CCString* value = reader->readStringRef();
            if (ok()) applyFontFile(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypeText: {
            CCString* value = reader->readStringRef();
            if (ok()) applyText(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypeFontTTF: {
            CCString* value = reader->readStringRef();
            if (ok()) applyFontName(node, parent, name, value, reader);
            break;
        }
        // Encoded like a plain integer but sent to applyIntegerChoice, where the text label loader
        // picks up its alignments.
        case kCCBPropTypeIntegerLabeled: {
            const int value = readInteger(node, parent, reader);
            if (ok()) applyIntegerChoice(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypeBlock: {
            // The block lives only for this case, so an applier must copy what it needs from the
            // pointer. It gets null when no handler was found.
            BlockData block{};
            const bool found = readMenuCallback(node, parent, reader, block);
            if (ok()) applyMenuCallback(node, parent, name, found ? &block : nullptr, reader);
            break;
        }
        case kCCBPropTypeAnimation: {
            CCAnimation* animation = readAnimation(node, parent, reader);
            if (ok()) applyAnimation(node, parent, name, animation, reader);
            break;
        }
        case kCCBPropTypeCCBFile: {
            // The nested file is read even when the property is not to be applied; only handing
            // over its root depends on ok().
            CCNode* root = readNestedLayout(node, parent, reader);
            if (ok()) applyNestedLayout(node, parent, name, root, reader);
            break;
        }
        case kCCBPropTypeString: {
            CCString* value = reader->readStringRef();
            if (ok()) applyString(node, parent, name, value, reader);
            break;
        }
        case kCCBPropTypeBlockCCControl: {
            BlockCCControlData block{};
            const bool found = readControlCallback(node, parent, reader, block);
            if (ok()) applyControlCallback(node, parent, name, found ? &block : nullptr, reader);
            break;
        }
        case kCCBPropTypeFloatScale: {
            const float value = readScaledFloat(node, parent, reader);
            if (ok()) applyScaledFloat(node, parent, name, value, reader);
            break;
        }
        default: break;
    }
}

// Readers

CCPoint CCNodeLoader::readPosition(CCNode* node, CCNode* parent, CCBReader* reader,
                                   CCString* name) {
    const float x = reader->readPackedFloat();
    const float y = reader->readPackedFloat();
    const int kind = reader->readGammaInt(false);
    // All three parts are consumed before this check. The empty point returned is never applied,
    // because ok() in readAndApply sees the same failure.
    if (reader->hasFailed()) return CCPoint();
    const CCPoint position =
        layoutPositionToPoint(CCPoint(x, y), kind, containerOf(parent, reader));
    // The node is placed during the read, before any applier runs.
    node->setPosition(position);
    if (animated(reader, name)) {
        // The base value keeps the file's x, y and kind, not the converted point. At (50, 50) with
        // kind 4, the array holds 50, 50 and 4 whatever the container's size.
        CCArray* base = CCArray::createWithObjects(
            CCBValue::createFloat(x), CCBValue::createFloat(y), CCBValue::createInt(kind), nullptr);
        reader->getAnimationManager()->setBaseValue(base, node, name->getCString());
    }
    return position;
}

CCPoint CCNodeLoader::readPoint(CCNode* node, CCNode* parent, CCBReader* reader) {
    const float x = reader->readPackedFloat();
    const float y = reader->readPackedFloat();
    return CCPoint(x, y);
}

// These kinds are numbered differently from those of a position: 1 is a percentage here but
// measures from the top there. In a container of 480 by 320, a size of (50, 50) becomes (240, 160)
// for kind 1, (430, 270) for kind 2, (240, 50) for kind 3 and (50, 160) for kind 4.
CCSize CCNodeLoader::readSize(CCNode* node, CCNode* parent, CCBReader* reader) {
    const float width = reader->readPackedFloat();
    const float height = reader->readPackedFloat();
    const int kind = reader->readGammaInt(false);
    const CCSize container = containerOf(parent, reader);
    switch (kind) {
        case 1:
            return CCSize(percentOf(width, container.width), percentOf(height, container.height));
        // The numbers are margins taken off the container, so a size of (0, 0) fills it, and one
        // larger than the container gives a negative result.
        case 2: return CCSize(container.width - width, container.height - height);
        case 3: return CCSize(percentOf(width, container.width), height);
        case 4: return CCSize(width, percentOf(height, container.height));
        case 5: {
            const float s = CCBReader::getResolutionScale();
            return CCSize(width * s, height * s);
        }
        // Kind 0 and unknown kinds keep the size as written, unlike a position, where an unknown
        // kind gives the origin.
        default: return CCSize(width, height);
    }
}

CCPoint CCNodeLoader::readLockedScale(CCNode* node, CCNode* parent, CCBReader* reader,
                                      CCString* name) {
    float x = reader->readPackedFloat();
    float y = reader->readPackedFloat();
    const int kind = reader->readGammaInt(false);
    if (reader->hasFailed()) return CCPoint();
    setLayoutScale(node, x, y, kind);
    if (animated(reader, name)) {
        // x and y are still the file's values at this point, because setLayoutScale changed only
        // its copies. The multiplication below must stay after this step, or the stored base value
        // would already include the resolution scale while its kind still asks for it.
        CCArray* base = CCArray::createWithObjects(
            CCBValue::createFloat(x), CCBValue::createFloat(y), CCBValue::createInt(kind), nullptr);
        reader->getAnimationManager()->setBaseValue(base, node, name->getCString());
    }
    // Repeats the scaling of setLayoutScale so that the applier gets the factors just set. With a
    // resolution scale of 2 and kind 1, (1.5, 1) is stored as the base value and (3, 2) is
    // returned.
    if (kind == 1) {
        x *= CCBReader::getResolutionScale();
        y *= CCBReader::getResolutionScale();
    }
    return CCPoint(x, y);
}

float CCNodeLoader::readFloat(CCNode* node, CCNode* parent, CCBReader* reader) {
    return reader->readPackedFloat();
}

float CCNodeLoader::readDegrees(CCNode* node, CCNode* parent, CCBReader* reader, CCString* name) {
    const float degrees = reader->readPackedFloat();
    // The failure check comes first so that a number from a broken read never becomes a base
    // value.
    if (!reader->hasFailed() && animated(reader, name))
        reader->getAnimationManager()->setBaseValue(CCBValue::createFloat(degrees), node,
                                                    name->getCString());
    return degrees;
}

// The kind follows the number in the stream and is read even when it changes nothing. At a
// resolution scale of 2, a value of 12 becomes 24 for kind 1 and stays 12 for any other.
float CCNodeLoader::readScaledFloat(CCNode* node, CCNode* parent, CCBReader* reader) {
    const float value = reader->readPackedFloat();
    const int kind = reader->readGammaInt(false);
    return kind == 1 ? value * CCBReader::getResolutionScale() : value;
}

int CCNodeLoader::readInteger(CCNode* node, CCNode* parent, CCBReader* reader) {
    return reader->readGammaInt(true);
}

bool CCNodeLoader::readCheck(CCNode* node, CCNode* parent, CCBReader* reader, CCString* name) {
    const bool value = reader->readFlag();
    if (!reader->hasFailed() && animated(reader, name))
        reader->getAnimationManager()->setBaseValue(CCBValue::createBool(value), node,
                                                    name->getCString());
    return value;
}

uint8_t CCNodeLoader::readByte(CCNode* node, CCNode* parent, CCBReader* reader, CCString* name) {
    const uint8_t value = reader->readByte();
    if (!reader->hasFailed() && animated(reader, name))
        reader->getAnimationManager()->setBaseValue(CCBValue::createByte(value), node,
                                                    name->getCString());
    return value;
}

// The channels are stored as red, green and blue, one byte each, and are read in separate
// statements because the order of evaluation of function arguments is not fixed.
ccColor3B CCNodeLoader::readColour(CCNode* node, CCNode* parent, CCBReader* reader,
                                   CCString* name) {
    const uint8_t r = reader->readByte();
    const uint8_t g = reader->readByte();
    const uint8_t b = reader->readByte();
    const ccColor3B colour = ccc3(r, g, b);
    // The colour is a plain struct, so it is wrapped in an object before it is stored as a base
    // value.
    if (!reader->hasFailed() && animated(reader, name))
        reader->getAnimationManager()->setBaseValue(ccColor3BWapper::create(colour), node,
                                                    name->getCString());
    return colour;
}

// The source factor comes before the destination factor, and both are passed on as written,
// without being checked against a list of known factors.
ccBlendFunc CCNodeLoader::readBlendFunction(CCNode* node, CCNode* parent, CCBReader* reader) {
    const int source = reader->readGammaInt(false);
    const int destination = reader->readGammaInt(false);
    return ccBlendFunc{static_cast<uint32_t>(source), static_cast<uint32_t>(destination)};
}

// Both names are consumed before any early return. The result is null when the read failed, the
// frame name is empty or the cache has no such frame, so appliers must expect null.
CCSpriteFrame* CCNodeLoader::readSpriteFrame(CCNode* node, CCNode* parent, CCBReader* reader,
                                             CCString* name) {
    CCString* sheet = reader->readStringRef();
    CCString* frameName = reader->readStringRef();
    if (reader->hasFailed() || frameName->length() == 0) return nullptr;

    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    std::set<std::string>& loaded = reader->getLoadedSheets();
    // Each sheet is passed to the frame cache once for a given set of loaded sheets, however many
    // properties name it. An empty sheet name loads nothing, and the frame is looked up among
    // those already cached.
    if (sheet->length() != 0 && !loaded.count(sheet->m_sString)) {
        cache->addSpriteFramesWithFile(sheet->getCString());
        loaded.insert(sheet->m_sString);
    }
    CCSpriteFrame* frame = cache->spriteFrameByName(frameName->getCString());
    // A frame that was not found is not stored, so the animation manager gets no null base value
    // from here.
    if (frame && animated(reader, name))
        reader->getAnimationManager()->setBaseValue(frame, node, name->getCString());
    return frame;
}

CCAnimation* CCNodeLoader::readAnimation(CCNode* node, CCNode* parent, CCBReader* reader) {
    // Directories are dropped from both strings, so "anims/hero.plist" is requested as
    // "hero.plist". The two reads are separate statements because the file name comes first in the
    // stream.
    const std::string file = lastComponent(reader->readStringRef()->m_sString);
    const std::string animationName = lastComponent(reader->readStringRef()->m_sString);
    if (reader->hasFailed() || animationName.empty()) return nullptr;
    CCAnimationCache* cache = CCAnimationCache::sharedAnimationCache();
    // The file must be added before the lookup below, which searches the cache by animation name
    // only. Unlike sprite sheets, animation files are not tracked in a set, so this call is made
    // for every animation property with a name.
    cache->addAnimationsWithFile(file.c_str());
    return cache->animationByName(animationName.c_str());
}

CCTexture2D* CCNodeLoader::readTexture(CCNode* node, CCNode* parent, CCBReader* reader) {
    CCString* file = reader->readStringRef();
    // An empty name means no texture. The applier is still called, with null, unless the read
    // itself failed.
    if (reader->hasFailed() || file->length() == 0) return nullptr;
    return CCTextureCache::sharedTextureCache()->addImage(file->getCString());
}

namespace {

// The object that callbacks of a target kind go to: the document root (1) or the owner (2).
CCObject* callbackTarget(int kind, CCBReader* reader) {
    if (kind == 1) return reader->getAnimationManager()->getRootNode();
    if (kind == 2) return reader->getOwner();
    // Any other kind has no target, which makes both callback readers report that no handler was
    // found.
    return nullptr;
}

}  // namespace

// Finds the function for a selector name, asking the target first if it can resolve selectors and
// then the reader's own resolver. The block is written only on success, so the caller must go by
// the returned flag.
bool CCNodeLoader::readMenuCallback(CCNode* node, CCNode* parent, CCBReader* reader,
                                    BlockData& block) {
    CCString* selector = reader->readStringRef();
    const int kind = reader->readGammaInt(false);
    if (reader->hasFailed()) return false;
    CCObject* target = callbackTarget(kind, reader);
    // The selector and the kind have both been consumed by now, so leaving here keeps the stream
    // at the next record.
    if (!target || selector->length() == 0) return false;

    SEL_MenuHandler handler = nullptr;
    if (auto* resolver = dynamic_cast<CCBSelectorResolver*>(target))
        handler = resolver->onResolveCCBCCMenuItemSelector(target, selector->getCString());
    // The reader's resolver is only a fallback, so a handler supplied by the target takes
    // precedence over it for the same name.
    if (!handler && reader->getSelectorResolver())
        handler = reader->getSelectorResolver()->onResolveCCBCCMenuItemSelector(
            target, selector->getCString());
    if (!handler) return false;
    block = {handler, target};
    return true;
}

// Follows the same search as readMenuCallback but asks for a control handler, and its record
// carries a third number for the events.
bool CCNodeLoader::readControlCallback(CCNode* node, CCNode* parent, CCBReader* reader,
                                       BlockCCControlData& block) {
    CCString* selector = reader->readStringRef();
    const int kind = reader->readGammaInt(false);
    // The events are read before the target is looked at, so a callback that cannot be resolved
    // still consumes its whole record.
    const auto events = static_cast<CCControlEvent>(reader->readGammaInt(false));
    if (reader->hasFailed()) return false;
    CCObject* target = callbackTarget(kind, reader);
    if (!target || selector->length() == 0) return false;

    SEL_CCControlHandler handler = nullptr;
    if (auto* resolver = dynamic_cast<CCBSelectorResolver*>(target))
        handler = resolver->onResolveCCBCCControlSelector(target, selector->getCString());
    if (!handler && reader->getSelectorResolver())
        handler = reader->getSelectorResolver()->onResolveCCBCCControlSelector(
            target, selector->getCString());
    if (!handler) return false;
    block = {handler, target, events};
    return true;
}

// Here node is the one that holds the nested layout, not the root of the nested file; that root is
// the return value.
CCNode* CCNodeLoader::readNestedLayout(CCNode* node, CCNode* parent, CCBReader* reader) {
    CCString* file = reader->readStringRef();
    if (reader->hasFailed()) return nullptr;
    return reader->readNestedLayout(file->m_sString, node);
}

// Base appliers: the properties every node has.

void CCNodeLoader::applyPosition(CCNode* node, CCNode* parent, CCString* name, const CCPoint& value,
                                 CCBReader* reader) {
    // For this name, readPosition has already set the same point on the same node. Loaders with
    // other position properties override this method and pass the rest here.
    if (named(name, "position"))
        node->setPosition(value);
    else
        unexpected(name);
}

void CCNodeLoader::applyPoint(CCNode* node, CCNode* parent, CCString* name, const CCPoint& value,
                              CCBReader* reader) {
    // readPoint converts nothing, so the anchor is set exactly as written in the file.
    if (named(name, "anchorPoint"))
        node->setAnchorPoint(value);
    else
        unexpected(name);
}

void CCNodeLoader::applyLockedPoint(CCNode* node, CCNode* parent, CCString* name,
                                    const CCPoint& value, CCBReader* reader) {
    // An applier that only logs is a hook: the common properties have none of this type, and a
    // loader whose node has one overrides it.
    unexpected(name);
}

void CCNodeLoader::applySize(CCNode* node, CCNode* parent, CCString* name, const CCSize& value,
                             CCBReader* reader) {
    if (named(name, "contentSize"))
        node->setContentSize(value);
    else
        unexpected(name);
}

void CCNodeLoader::applyLockedScale(CCNode* node, CCNode* parent, CCString* name, float x, float y,
                                    CCBReader* reader) {
    // Both factors already include the resolution scale where the file asked for it. They are set
    // directly, because scaling them again would apply it twice: at a scale of 2, a factor of 1
    // would end as 4.
    if (named(name, "scale")) {
        node->setScaleX(x);
        node->setScaleY(y);
    } else {
        unexpected(name);
    }
}

void CCNodeLoader::applyFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                              CCBReader* reader) {
    unexpected(name);
}

void CCNodeLoader::applyDegrees(CCNode* node, CCNode* parent, CCString* name, float value,
                                CCBReader* reader) {
    // The angle is passed on as read, with no change of unit or sign.
    if (named(name, "rotation"))
        node->setRotation(value);
    else
        unexpected(name);
}

void CCNodeLoader::applyScaledFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                                    CCBReader* reader) {
    // Reached for any scaled number that no loader claimed, such as a "fontSize" on a node that is
    // not a text label.
    unexpected(name);
}

void CCNodeLoader::applyInteger(CCNode* node, CCNode* parent, CCString* name, int value,
                                CCBReader* reader) {
    if (named(name, "tag"))
        node->setTag(value);
    else
        unexpected(name);
}

void CCNodeLoader::applyIntegerChoice(CCNode* node, CCNode* parent, CCString* name, int value,
                                      CCBReader* reader) {
    unexpected(name);
}

void CCNodeLoader::applyFloatVariance(CCNode* node, CCNode* parent, CCString* name, float value,
                                      float variance, CCBReader* reader) {
    unexpected(name);
}

void CCNodeLoader::applyCheck(CCNode* node, CCNode* parent, CCString* name, bool value,
                              CCBReader* reader) {
    // Overrides that do not know a name finish here, which is how these two switches work for
    // layers and menu items too. An override that left out the call to its base would lose them.
    if (named(name, "visible"))
        node->setVisible(value);
    else if (named(name, "ignoreAnchorPointForPosition"))
        node->ignoreAnchorPointForPosition(value);
    else
        unexpected(name);
}

void CCNodeLoader::applySpriteFrame(CCNode* node, CCNode* parent, CCString* name,
                                    CCSpriteFrame* frame, CCBReader* reader) {
    // An override may be given a null frame and has to decide what that means; the menu item image
    // loader keeps the item's current frame.
    unexpected(name);
}

void CCNodeLoader::applyAnimation(CCNode* node, CCNode* parent, CCString* name,
                                  CCAnimation* animation, CCBReader* reader) {
    // The animation can be null, when its name was empty or the cache did not have it.
    unexpected(name);
}

void CCNodeLoader::applyTexture(CCNode* node, CCNode* parent, CCString* name, CCTexture2D* texture,
                                CCBReader* reader) {
    unexpected(name);
}

void CCNodeLoader::applyByte(CCNode* node, CCNode* parent, CCString* name, uint8_t value,
                             CCBReader* reader) {
    // Opacity is not among the common properties, so loaders of nodes that have it must claim it
    // themselves, as the colour layer loader does.
    unexpected(name);
}

void CCNodeLoader::applyColour(CCNode* node, CCNode* parent, CCString* name, const ccColor3B& value,
                               CCBReader* reader) {
    unexpected(name);
}

void CCNodeLoader::applyColourVariance(CCNode* node, CCNode* parent, CCString* name,
                                       const ccColor4F& value, const ccColor4F& variance,
                                       CCBReader* reader) {
    unexpected(name);
}

void CCNodeLoader::applyFlip(CCNode* node, CCNode* parent, CCString* name, bool flipX, bool flipY,
                             CCBReader* reader) {
    unexpected(name);
}

void CCNodeLoader::applyBlendFunction(CCNode* node, CCNode* parent, CCString* name,
                                      const ccBlendFunc& value, CCBReader* reader) {
    unexpected(name);
}

void CCNodeLoader::applyFontFile(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                                 CCBReader* reader) {
    unexpected(name);
}

void CCNodeLoader::applyString(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                               CCBReader* reader) {
    // Plain strings arrive apart from label text, so the text replacement done in the label
    // loaders' applyText does not touch them.
    unexpected(name);
}

void CCNodeLoader::applyText(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                             CCBReader* reader) {
    unexpected(name);
}

void CCNodeLoader::applyFontName(CCNode* node, CCNode* parent, CCString* name, CCString* value,
                                 CCBReader* reader) {
    unexpected(name);
}

void CCNodeLoader::applyMenuCallback(CCNode* node, CCNode* parent, CCString* name,
                                     const BlockData* block, CCBReader* reader) {
    // An override gets null when the callback was not resolved, so it has to test the block before
    // using it.
    unexpected(name);
}

void CCNodeLoader::applyControlCallback(CCNode* node, CCNode* parent, CCString* name,
                                        const BlockCCControlData* block, CCBReader* reader) {
    unexpected(name);
}

void CCNodeLoader::applyNestedLayout(CCNode* node, CCNode* parent, CCString* name, CCNode* root,
                                     CCBReader* reader) {
    // A loader for nodes that hold a nested layout has to override this to take the root, since
    // the base does nothing with it but log the name.
    unexpected(name);
}
