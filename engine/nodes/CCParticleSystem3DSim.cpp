#include "engine/nodes/CCParticleSystem3DSim.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <tinyxml.h>

#include "engine/core/CCFileUtils.h"
#include "engine/core/CCXmlGuard.h"
#include "engine/render/CCTextureCache.h"

namespace {

// The rows of a description by name; the first row of a name counts.
class Description {
public:
    bool load(const char* path) {
        CCFileUtils* files = CCFileUtils::sharedFileUtils();
        const std::string fullPath = files->fullPathFromRelativePath(path);
        unsigned long size = 0;
        std::unique_ptr<unsigned char[]> data(files->getFileData(fullPath.c_str(), "rb", &size));
        if (!data || size == 0) return false;
        if (!CCXmlGuard::parse(m_document, fullPath.c_str(),
                               reinterpret_cast<const char*>(data.get()), size,
                               TIXML_ENCODING_UTF8))
            return false;
        const TiXmlElement* root = m_document.RootElement();
        if (!root || !root->FirstChildElement()) return false;
        for (const TiXmlElement* row = root->FirstChildElement(); row;
             row = row->NextSiblingElement()) {
            const char* name = row->Attribute("name");
            if (name && *name) m_rows.emplace(name, row);
        }
        return true;
    }

    // The attribute of the named row; null when the row or a non-empty attribute is absent.
    const char* attribute(const char* row, const char* name) const {
        const auto found = m_rows.find(row);
        if (found == m_rows.end()) return nullptr;
        const char* value = found->second->Attribute(name);
        return value && *value ? value : nullptr;
    }

    float getFloat(const char* row, float defaultValue) const {
        return getFloat(row, "value", defaultValue);
    }
    float getFloat(const char* row, const char* name, float defaultValue) const {
        const char* value = attribute(row, name);
        return value ? std::strtof(value, nullptr) : defaultValue;
    }
    long getInt(const char* row, long defaultValue) const {
        const char* value = attribute(row, "value");
        return value ? std::strtol(value, nullptr, 10) : defaultValue;
    }
    // Each component absent from the row keeps its own default.
    ccColor4F getColor(const char* row, const ccColor4F& defaultValue) const {
        return {getFloat(row, "r", defaultValue.r), getFloat(row, "g", defaultValue.g),
                getFloat(row, "b", defaultValue.b), getFloat(row, "a", defaultValue.a)};
    }

private:
    TiXmlDocument m_document;
    std::map<std::string, const TiXmlElement*> m_rows;
};

// A count from the file taken into 0 .. limit; a negative count means none.
unsigned int boundedCount(long value, unsigned int limit) {
    return static_cast<unsigned int>(std::clamp(value, 0L, static_cast<long>(limit)));
}

// Sheets larger than this are not textures any device holds; a row or column count beyond it
// is a broken description.
constexpr unsigned int kMaxSheetCells = 4096;

}  // namespace

CCParticleSystem3DSim* CCParticleSystem3DSim::create(const char* path) {
    auto* system = new CCParticleSystem3DSim();
    if (!system->initWithDescription(path)) return nullptr;  // it released itself
    system->autorelease();
    return system;
}

bool CCParticleSystem3DSim::initWithDescription(const char* path) {
    Description description;
    if (!description.load(path)) {
        release();
        return false;
    }
    if (!initWithTotalParticles(
            boundedCount(description.getInt("numParticle", 50), kCCParticleMaxTotal)))
        return false;

    const char* texture = description.attribute("texture", "value");
    if (!texture) {
        release();
        return false;
    }
    setTexture(CCTextureCache::sharedTextureCache()->addImage(texture));

    setAnimNumX(boundedCount(description.getInt("animNumX", 1), kMaxSheetCells));
    setAnimNumY(boundedCount(description.getInt("animNumY", 1), kMaxSheetCells));

    setDuration(description.getFloat("duration", 2));
    setEmitterMode(kCCParticleModeSimulatedHeight);
    m_fEmitterHeight = description.getFloat("emitterHeight", 0);
    m_fG = description.getFloat("g", -1200);
    m_fHorizontalSpeed = description.getFloat("horizontalSpeed", 200);
    m_fHorizontalSpeedVar = description.getFloat("horizontalSpeedVar", 50);
    m_fVerticalSpeed = description.getFloat("verticalSpeed", 500);
    m_fVerticalSpeedVar = description.getFloat("verticalSpeedVar", 250);
    m_fSpeedAttenuation = description.getFloat("speedAttenuation", 0.4f);

    setStartSpin(description.getFloat("startSpin", 0));
    setStartSpinVar(description.getFloat("startSpinVar", 360));
    setEndSpin(kCCParticleStartSpinEqualToEndSpin);
    setEndSpinVar(description.getFloat("endSpinVar", 90));
    setAngle(description.getFloat("angle", 0));
    setAngleVar(description.getFloat("angleVar", 360));
    setPosVar(
        CCPoint(description.getFloat("positionVarX", 0), description.getFloat("positionVarY", 0)));
    setLife(description.getFloat("life", 2));
    setLifeVar(description.getFloat("lifeVar", 0));
    setStartSize(description.getFloat("startSize", 100));
    setStartSizeVar(description.getFloat("startSizeVar", 0));
    setEndSize(description.getFloat("endSize", kCCParticleStartSizeEqualToEndSize));
    setEndSizeVar(description.getFloat("endSizeVar", 0));
    setEmissionRate(description.getFloat("emissionRate", 500));
    setStartColor(description.getColor("startColor", {1, 1, 1, 1}));
    setStartColorVar(description.getColor("startColorVar", {0, 0, 0, 0}));
    setEndColor(description.getColor("endColor", {1, 1, 1, 1}));
    setEndColorVar(description.getColor("endColorVar", {0, 0, 0, 0}));

    setBlendAdditive(false);
    return true;
}
