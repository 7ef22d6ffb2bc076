#pragma once
#include "engine/nodes/CCParticleSystem3DSim.h"
#include "game/data/Config.h"

// A particle description read as the game's other configuration files are: through
// Config::loadXml with the key attribute "name", so that the same path under the language
// folder overrides the rows it names. Each load reads into a fresh store.
class ParticleDescription : public CCParticleSystem3DSim::Description {
public:
    bool load(const char* path) override;
    const char* attribute(const char* row, const char* name) const override;

private:
    Config m_rows;
};
