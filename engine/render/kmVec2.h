#pragma once

// A two-component float vector. Each operation writes its result into its first argument and
// returns it.
struct kmVec2 {
    float x;
    float y;
};

// Divides by the length without a zero check: the zero vector gives NaNs.
kmVec2* kmVec2Normalize(kmVec2* out, const kmVec2* v);
kmVec2* kmVec2Add(kmVec2* out, const kmVec2* a, const kmVec2* b);
kmVec2* kmVec2Scale(kmVec2* out, const kmVec2* v, float s);
