/*
 * Draws one quad through a fragment shader read from a file and feeds it offsets that move with
 * time. init loads both textures and builds the program; onEnter schedules update, which advances
 * the offsets, and draw passes them on as a uniform. A resource that fails to load leaves a null
 * texture or a wave location of -1. draw tests for these and returns early, so such a node can
 * stay in the scene without being visible.
 */
#include "engine/nodes/WaterNode.h"

#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/CCFileUtils.h"
#include "engine/render/CCDrawCounter.h"
#include "engine/render/CCGLProgram.h"
#include "engine/render/CCTexture2D.h"
#include "engine/render/CCTextureCache.h"
#include "engine/render/ccGLStateCache.h"
#include "engine/render/ccShaders.h"

namespace {

constexpr const char* kWaterShaderFile = "config/water.fsh";

}  // namespace

WaterNode::~WaterNode() {
    if (m_pWaterTexture) m_pWaterTexture->release();
    if (m_pNoiseTexture) m_pNoiseTexture->release();
}

WaterNode* WaterNode::create(const char* waterTexture, const char* noiseTexture, float noiseFactor,
                             float waveLengthFactor, float waveSpeed) {
    auto* node = new WaterNode();
    node->init(waterTexture, noiseTexture, noiseFactor, waveLengthFactor, waveSpeed);
    node->autorelease();
    return node;
}

bool WaterNode::init(const char* waterTexture, const char* noiseTexture, float noiseFactor,
                     float waveLengthFactor, float waveSpeed) {
    // A loaded water texture marks the node as initialised, so a later call keeps the first
    // textures and factors.
    if (m_pWaterTexture) return true;
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    m_pWaterTexture = cache->addImage(waterTexture);
    // No noise texture is named by default: then there is no file to read (and no failure to
    // tell the player of), and the node draws nothing, as with a missing one.
    m_pNoiseTexture = noiseTexture && *noiseTexture ? cache->addImage(noiseTexture) : nullptr;
    if (m_pNoiseTexture) {
        // Repeat wrapping makes coordinates outside 0 to 1 tile. The parameters belong to the
        // texture, so others who share it from the cache get them too.
        const ccTexParams params = {GL_LINEAR, GL_NEAREST, GL_REPEAT, GL_REPEAT};
        m_pNoiseTexture->setTexParameters(params);
    }
    // The node's own references keep the textures alive if the cache drops them; the destructor
    // releases them.
    if (m_pWaterTexture) m_pWaterTexture->retain();
    if (m_pNoiseTexture) m_pNoiseTexture->retain();
    m_fNoiseFactor = noiseFactor;
    m_fWaveLengthFactor = waveLengthFactor;
    m_fWaveSpeed = waveSpeed;
    m_fWaveOffset0 = m_fWaveOffset1 = 0;
    initProgram();
    return true;
}

void WaterNode::initProgram() {
    // Clearing the old program and locations first means that an unreadable file leaves -1 behind,
    // which draw checks.
    setShaderProgram(nullptr);
    m_nWaveInfoLocation = m_nWaterTextureLocation = m_nNoiseTextureLocation = -1;

    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string path = files->fullPathFromRelativePath(kWaterShaderFile);
    unsigned long size = 0;
    std::unique_ptr<unsigned char[]> data(files->getFileData(path.c_str(), "rb", &size));
    if (!data) return;
    // GL wants the text NUL-terminated; the file need not be.
    const std::string fragmentSource(reinterpret_cast<const char*>(data.get()), size);

    auto* program = new CCGLProgram();
    program->initWithVertexShaderByteArray(ccPositionTextureColor_vert, fragmentSource.c_str());
    setShaderProgram(program);  // the node keeps the only reference
    program->release();
    // Attribute bindings take effect only at linking, so they come before it; uniforms can be
    // looked up only after it.
    program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    program->link();
    program->updateUniforms();

    m_nWaveInfoLocation = glGetUniformLocation(program->getProgram(), "u_waveInfo");
    m_nWaterTextureLocation = glGetUniformLocation(program->getProgram(), "u_waterTexture");
    m_nNoiseTextureLocation = glGetUniformLocation(program->getProgram(), "u_noiseTexture");
}

void WaterNode::update(float dt) {
    // Scaling by dt keeps the speed independent of the frame rate: speed 0.5 and dt 0.02 add 0.01.
    // Both offsets start at 0 and get the same advance, so they stay equal.
    const float advance = dt * m_fWaveSpeed;
    m_fWaveOffset0 += advance;
    m_fWaveOffset1 += advance;
}

void WaterNode::onEnter() {
    CCNode::onEnter();
    scheduleUpdate();
}

void WaterNode::onExit() {
    unscheduleUpdate();
    CCNode::onExit();
}

void WaterNode::draw() {
    if (m_obContentSize.width == 1 && m_obContentSize.height == 1) return;
    if (!m_pWaterTexture || !m_pNoiseTexture) return;
    CCGLProgram* program = getShaderProgram();
    // A program that lacks the wave uniform did not build from the shader file.
    if (!program || m_nWaveInfoLocation == -1) return;

    ccGLEnable(m_eGLServerState);
    program->use();
    program->setUniformForModelViewProjectionMatrix();
    // The order of the four values is a contract with u_waveInfo in the shader file; change both
    // together.
    const GLfloat waveInfo[4] = {m_fWaveOffset0, m_fWaveOffset1, m_fWaveLengthFactor,
                                 m_fNoiseFactor};
    program->setUniformLocationWith4fv(m_nWaveInfoLocation, waveInfo, 1);
    // Samplers take texture unit numbers, not texture names.
    program->setUniformLocationWith1i(m_nWaterTextureLocation, 0);
    program->setUniformLocationWith1i(m_nNoiseTextureLocation, 1);

    // Blending for premultiplied colour: the source is added whole and the background scaled by
    // one minus its alpha.
    ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Binds to the active unit, which has to be unit 0 here; the end of draw makes it active again
    // for whatever draws next.
    ccGLBindTexture2D(m_pWaterTexture->getName());
    ccGLActiveTexture(GL_TEXTURE1);
    ccGLBindTexture2D(m_pNoiseTexture->getName());
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);

    // The content rectangle in node space: visiting the node has already applied its
    // transform to the model-view matrix, so the corners are not transformed again.
    const float w = m_obContentSize.width;
    const float h = m_obContentSize.height;
    const ccColor4B white = {255, 255, 255, 255};
    // Strip order: the triangles 0-1-2 and 1-2-3 share the diagonal from bottom left to top right.
    // Texture v is 0 at the top edge, y = h, and 1 at the bottom.
    const ccV3F_C4B_T2F quad[4] = {
        {{0, h, m_fVertexZ}, white, {0, 0}},
        {{0, 0, m_fVertexZ}, white, {0, 1}},
        {{w, h, m_fVertexZ}, white, {1, 0}},
        {{w, 0, m_fVertexZ}, white, {1, 1}},
    };
    ccGLVertexAttribPointers<ccV3F_C4B_T2F>(quad, 3);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++g_uNumberOfDrawCalls;

    ccGLBindTexture2D(0);
    ccGLActiveTexture(GL_TEXTURE0);
}
