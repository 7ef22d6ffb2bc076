#pragma once

class CCGLProgram;
class CCTexture2D;

// A program chosen by name together with its "_AlphaAtlas" twin, as sprites and batch nodes
// keep them: the twin draws textures whose alpha lies in a second image area. Both retained.
class CCProgramChoice {
public:
    CCProgramChoice() = default;
    ~CCProgramChoice();
    CCProgramChoice(const CCProgramChoice&) = delete;
    CCProgramChoice& operator=(const CCProgramChoice&) = delete;

    // Takes the shader cache's program of the name and its twin. False, and nothing changes,
    // when the name gives the program already chosen.
    bool choose(const char* name);
    // The other's programs, retained.
    void assign(const CCProgramChoice& other);
    // The program to draw the texture with: the twin for an alpha-atlas texture.
    CCGLProgram* forTexture(const CCTexture2D* texture) const;
    // Whether the shader cache's program of the name is the chosen one or its twin.
    bool holds(const char* name) const;
    CCGLProgram* plain() const { return m_pPlain; }
    CCGLProgram* twin() const { return m_pTwin; }

private:
    CCGLProgram* m_pPlain = nullptr;  // retained; null for a name the cache lacks
    CCGLProgram* m_pTwin = nullptr;   // retained, or null
};
