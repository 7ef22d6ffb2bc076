#include "game/data/ParticleDescription.h"

bool ParticleDescription::load(const char* path) {
    m_rows.clear();
    return m_rows.loadXml(path, "name");
}

const char* ParticleDescription::attribute(const char* row, const char* name) const {
    // The store keeps only non-empty attributes.
    return m_rows.getString(name, row);
}
