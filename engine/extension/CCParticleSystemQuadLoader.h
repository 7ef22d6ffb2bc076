#pragma once
#include "engine/extension/CCNodeLoader.h"

// Makes an empty CCParticleSystemQuad; knows the emitter's properties, its colours and texture.
class CCParticleSystemQuadLoader : public CCNodeLoader {
public:
    static CCParticleSystemQuadLoader* loader();

protected:
    CCNode* createCCNode(CCNode* parent, CCBReader* reader) override;
    void applyIntegerChoice(CCNode* node, CCNode* parent, CCString* name, int value,
                            CCBReader* reader) override;
    void applyPoint(CCNode* node, CCNode* parent, CCString* name, const CCPoint& value,
                    CCBReader* reader) override;
    void applyFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                    CCBReader* reader) override;
    void applyInteger(CCNode* node, CCNode* parent, CCString* name, int value,
                      CCBReader* reader) override;
    void applyFloatVariance(CCNode* node, CCNode* parent, CCString* name, float value,
                            float variance, CCBReader* reader) override;
    void applyColourVariance(CCNode* node, CCNode* parent, CCString* name, const ccColor4F& value,
                             const ccColor4F& variance, CCBReader* reader) override;
    void applyBlendFunction(CCNode* node, CCNode* parent, CCString* name, const ccBlendFunc& value,
                            CCBReader* reader) override;
    void applyTexture(CCNode* node, CCNode* parent, CCString* name, CCTexture2D* texture,
                      CCBReader* reader) override;
};

// The particle system registered as "ParticleExt": also its sprite-sheet animation and its cap
// of particles per run.
class CCParticleSystemQuadExtLoader : public CCParticleSystemQuadLoader {
public:
    static CCParticleSystemQuadExtLoader* loader();

    // Sheets of more columns or rows than this are no texture a device holds.
    static constexpr int kMaxSheetCells = 4096;

protected:
    void applyFloat(CCNode* node, CCNode* parent, CCString* name, float value,
                    CCBReader* reader) override;
    void applyInteger(CCNode* node, CCNode* parent, CCString* name, int value,
                      CCBReader* reader) override;
};
