#pragma once
#include <cstdint>

// A colour of three bytes: red, green, blue.
struct ccColor3B {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

inline ccColor3B ccc3(uint8_t r, uint8_t g, uint8_t b) {
    return ccColor3B{r, g, b};
}

// A colour of four bytes: red, green, blue, alpha.
struct ccColor4B {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;
};

inline ccColor4B ccc4(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return ccColor4B{r, g, b, a};
}

// A colour of four floats from 0 to 1: red, green, blue, alpha.
struct ccColor4F {
    float r;
    float g;
    float b;
    float a;
};

// A two-dimensional vertex.
struct ccVertex2F {
    float x;
    float y;
};

// Source and destination factors of GL's blend function.
struct ccBlendFunc {
    uint32_t src;
    uint32_t dst;
};

// A three-dimensional vertex.
struct ccVertex3F {
    float x;
    float y;
    float z;
};

// Texture coordinates.
struct ccTex2F {
    float u;
    float v;
};

// One vertex of a textured quad as GL reads it: position at byte 0, colour at byte 12, texture
// coordinates at byte 16; 24 bytes.
struct ccV3F_C4B_T2F {
    ccVertex3F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};

// A textured quad: top left, bottom left, top right, bottom right; 96 bytes.
struct ccV3F_C4B_T2F_Quad {
    ccV3F_C4B_T2F tl;
    ccV3F_C4B_T2F bl;
    ccV3F_C4B_T2F tr;
    ccV3F_C4B_T2F br;
};

static_assert(sizeof(ccV3F_C4B_T2F) == 24, "GL reads the vertex with a stride of 24 bytes");
static_assert(sizeof(ccV3F_C4B_T2F_Quad) == 96, "a quad is four packed vertices");
