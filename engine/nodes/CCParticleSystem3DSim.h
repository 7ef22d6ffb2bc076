#pragma once

#include <string>

#include "engine/nodes/CCParticleSystemQuad.h"

// A quad particle system in the simulated-height mode, configured from an XML description:
// particles that fly out, fall and bounce on the ground. The description's rows are the child
// elements of its root, each named by its "name" attribute; a scalar is the row's "value", a
// colour the row's "r", "g", "b" and "a". Parameters the description leaves out take their
// defaults. The file is read by the caller's Description: the game's reads it as its other
// configuration files, with the language folder's override. Main thread only.
class CCParticleSystem3DSim : public CCParticleSystemQuad {
public:
    // The rows of one description file at a time, by name.
    class Description {
    public:
        virtual ~Description() = default;
        // Reads the file in place of the one read before; false when it cannot be read.
        virtual bool load(const char* path) = 0;
        // The attribute of the named row; null when the row or a non-empty attribute is absent.
        virtual const char* attribute(const char* row, const char* name) const = 0;
    };

    // What a description file gives, its defaults in place of the rows it leaves out: read once,
    // it makes any number of systems.
    struct Settings {
        unsigned int totalParticles = 50;
        std::string texture;  // the path the texture cache reads
        unsigned int animNumX = 1;
        unsigned int animNumY = 1;
        float duration = 2;
        float emitterHeight = 0;
        float g = -1200;
        float horizontalSpeed = 200;
        float horizontalSpeedVar = 50;
        float verticalSpeed = 500;
        float verticalSpeedVar = 250;
        float speedAttenuation = 0.4f;
        float startSpin = 0;
        float startSpinVar = 360;
        float endSpinVar = 90;
        float angle = 0;
        float angleVar = 360;
        CCPoint posVar;
        float life = 2;
        float lifeVar = 0;
        float startSize = 100;
        float startSizeVar = 0;
        float endSize = kCCParticleStartSizeEqualToEndSize;
        float endSizeVar = 0;
        float emissionRate = 500;
        ccColor4F startColor = {1, 1, 1, 1};
        ccColor4F startColorVar = {0, 0, 0, 0};
        ccColor4F endColor = {1, 1, 1, 1};
        ccColor4F endColorVar = {0, 0, 0, 0};
    };

    // An autoreleased system from the description file, or null when the file cannot be read,
    // has no "texture" row or the system cannot be made.
    static CCParticleSystem3DSim* create(const char* path, Description& description);
    // An autoreleased system of settings read before; null when it cannot be made.
    static CCParticleSystem3DSim* create(const Settings& settings);
    // Reads a description file; false when create(path) would answer null for it.
    static bool readSettings(const char* path, Description& description, Settings& settings);
    // False when create would answer null; the system then has released itself.
    bool initWithDescription(const char* path, Description& description);
    bool initWithSettings(const Settings& settings);
};
