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

CCParticleSystem3DSim* CCParticleSystem3DSim::create(const Settings& settings) {
    auto* system = new CCParticleSystem3DSim();
    if (!system->initWithSettings(settings)) return nullptr;  // it released itself
    system->autorelease();
    return system;
}

bool CCParticleSystem3DSim::readSettings(const char* path, Settings& settings) {
    Description description;
    if (!description.load(path)) return false;
    const char* texture = description.attribute("texture", "value");
    if (!texture) return false;
    Settings read;
    read.texture = texture;
    read.totalParticles =
        boundedCount(description.getInt("numParticle", read.totalParticles), kCCParticleMaxTotal);
    read.animNumX = boundedCount(description.getInt("animNumX", 1), kMaxSheetCells);
    read.animNumY = boundedCount(description.getInt("animNumY", 1), kMaxSheetCells);
    const auto number = [&description](const char* row, float& value) {
        value = description.getFloat(row, value);
    };
    number("duration", read.duration);
    number("emitterHeight", read.emitterHeight);
    number("g", read.g);
    number("horizontalSpeed", read.horizontalSpeed);
    number("horizontalSpeedVar", read.horizontalSpeedVar);
    number("verticalSpeed", read.verticalSpeed);
    number("verticalSpeedVar", read.verticalSpeedVar);
    number("speedAttenuation", read.speedAttenuation);
    number("startSpin", read.startSpin);
    number("startSpinVar", read.startSpinVar);
    number("endSpinVar", read.endSpinVar);
    number("angle", read.angle);
    number("angleVar", read.angleVar);
    number("positionVarX", read.posVar.x);
    number("positionVarY", read.posVar.y);
    number("life", read.life);
    number("lifeVar", read.lifeVar);
    number("startSize", read.startSize);
    number("startSizeVar", read.startSizeVar);
    number("endSize", read.endSize);
    number("endSizeVar", read.endSizeVar);
    number("emissionRate", read.emissionRate);
    read.startColor = description.getColor("startColor", read.startColor);
    read.startColorVar = description.getColor("startColorVar", read.startColorVar);
    read.endColor = description.getColor("endColor", read.endColor);
    read.endColorVar = description.getColor("endColorVar", read.endColorVar);
    settings = read;
    return true;
}

bool CCParticleSystem3DSim::initWithDescription(const char* path) {
    Settings settings;
    if (!readSettings(path, settings)) {
        release();
        return false;
    }
    return initWithSettings(settings);
}

bool CCParticleSystem3DSim::initWithSettings(const Settings& settings) {
    if (!initWithTotalParticles(settings.totalParticles)) return false;
    setTexture(CCTextureCache::sharedTextureCache()->addImage(settings.texture.c_str()));

    setAnimNumX(settings.animNumX);
    setAnimNumY(settings.animNumY);

    setDuration(settings.duration);
    setEmitterMode(kCCParticleModeSimulatedHeight);
    m_fEmitterHeight = settings.emitterHeight;
    m_fG = settings.g;
    m_fHorizontalSpeed = settings.horizontalSpeed;
    m_fHorizontalSpeedVar = settings.horizontalSpeedVar;
    m_fVerticalSpeed = settings.verticalSpeed;
    m_fVerticalSpeedVar = settings.verticalSpeedVar;
    m_fSpeedAttenuation = settings.speedAttenuation;

    setStartSpin(settings.startSpin);
    setStartSpinVar(settings.startSpinVar);
    setEndSpin(kCCParticleStartSpinEqualToEndSpin);
    setEndSpinVar(settings.endSpinVar);
    setAngle(settings.angle);
    setAngleVar(settings.angleVar);
    setPosVar(settings.posVar);
    setLife(settings.life);
    setLifeVar(settings.lifeVar);
    setStartSize(settings.startSize);
    setStartSizeVar(settings.startSizeVar);
    setEndSize(settings.endSize);
    setEndSizeVar(settings.endSizeVar);
    setEmissionRate(settings.emissionRate);
    setStartColor(settings.startColor);
    setStartColorVar(settings.startColorVar);
    setEndColor(settings.endColor);
    setEndColorVar(settings.endColorVar);

    setBlendAdditive(false);
    return true;
}
