#pragma once

class CCGLProgram;
class CCTexture2D;

// A program chosen by name together with its "_AlphaAtlas" twin, as sprites and batch nodes
// keep them: the twin draws textures whose alpha lies in a second image area. The twin is taken
// from the shader cache only when a texture first asks for it, so that a run without
// alpha-atlas textures never has the GL driver build it. Both retained.
class CCProgramChoice {
public:
    CCProgramChoice() = default;
    ~CCProgramChoice();
    CCProgramChoice(const CCProgramChoice&) = delete;
    CCProgramChoice& operator=(const CCProgramChoice&) = delete;

    // Takes the shader cache's program of the name and notes its twin. False, and nothing
    // changes, when the name gives the program already chosen.
    bool choose(const char* name);
    // The other's programs, retained.
    void assign(const CCProgramChoice& other);
    // The program to draw the texture with: the twin for an alpha-atlas texture.
    CCGLProgram* forTexture(const CCTexture2D* texture);
    // Whether the shader cache's program of the name is the chosen one or its twin.
    bool holds(const char* name) const;
    CCGLProgram* plain() const { return m_pPlain; }

private:
    CCGLProgram* m_pPlain = nullptr;   // retained; null for a name the cache lacks
    const char* m_pTwinKey = nullptr;  // the cache's key of the twin, or null when none
    CCGLProgram* m_pTwin = nullptr;    // retained once asked for, or null
};
