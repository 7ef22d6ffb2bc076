#pragma once

#include "engine/CCNode.h"

class CCTexture2D;

// The animated water of the village map: one quad over the content rectangle, drawn with the
// program of the resource "config/water.fsh", which samples a water texture (unit 0) and a
// tiling noise texture (unit 1) through two wave offsets that advance every frame while the
// node is in the running scene. The node retains both textures and owns its program.
// Main thread only.
class WaterNode : public CCNode {
public:
    ~WaterNode() override;

    // An autoreleased node of the two texture files; the factors go to the shader, the speed
    // is the offsets' advance per second.
    static WaterNode* create(const char* waterTexture, const char* noiseTexture, float noiseFactor,
                             float waveLengthFactor, float waveSpeed);
    using CCNode::init;
    // Runs once per node; a texture that cannot be loaded stays missing and nothing is drawn.
    bool init(const char* waterTexture, const char* noiseTexture, float noiseFactor,
              float waveLengthFactor, float waveSpeed);
    // Builds the water program from "config/water.fsh" and installs it.
    void initProgram();

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw() override;

    float getWaveOffset0() const { return m_fWaveOffset0; }
    float getWaveOffset1() const { return m_fWaveOffset1; }
    CCTexture2D* getWaterTexture() const { return m_pWaterTexture; }
    CCTexture2D* getNoiseTexture() const { return m_pNoiseTexture; }

private:
    CCTexture2D* m_pWaterTexture = nullptr;
    CCTexture2D* m_pNoiseTexture = nullptr;
    float m_fNoiseFactor = 0;
    float m_fWaveLengthFactor = 0;
    float m_fWaveSpeed = 0;
    int m_nWaveInfoLocation = -1;
    int m_nWaterTextureLocation = -1;
    int m_nNoiseTextureLocation = -1;
    float m_fWaveOffset0 = 0;
    float m_fWaveOffset1 = 0;
};
