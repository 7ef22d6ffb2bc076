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
