#pragma once

// A three-component float vector: eye, centre and up of the look-at view. Each operation
// writes its result into its first argument and returns it.
struct kmVec3 {
    float x;
    float y;
    float z;
};

kmVec3* kmVec3Fill(kmVec3* out, float x, float y, float z);
float kmVec3Length(const kmVec3* v);
// Divides by the length without a zero check: the zero vector gives NaNs.
kmVec3* kmVec3Normalize(kmVec3* out, const kmVec3* v);
// Copies v; nothing happens when out and v are the same vector.
kmVec3* kmVec3Assign(kmVec3* out, const kmVec3* v);
