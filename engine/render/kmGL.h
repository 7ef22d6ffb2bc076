#pragma once
#include <cstdint>

#include "engine/render/kmMat4.h"

// The three matrix stacks that stand in for the fixed-function ones OpenGL ES 2.0 lacks.
// Operations act on the stack the last kmGLMatrixMode selected. The stacks come into being on
// first use, each holding one identity matrix with model-view selected, and disappear with
// kmGLFreeAll. Main thread only.

constexpr uint32_t KM_GL_MODELVIEW = 0x1700;
constexpr uint32_t KM_GL_PROJECTION = 0x1701;
constexpr uint32_t KM_GL_TEXTURE = 0x1702;

// Selects the stack of the mode; any other value leaves the selection unchanged.
void kmGLMatrixMode(uint32_t mode);
// Pushes a copy of the current top.
void kmGLPushMatrix();
// Removes the current top. Pushes and pops are paired: popping a stack's bottom matrix traps.
void kmGLPopMatrix();
void kmGLLoadIdentity();
// top = top x matrix.
void kmGLMultMatrix(const kmMat4* matrix);
// top = top x translation(x, y, z).
void kmGLTranslatef(float x, float y, float z);
// Copies the top of the mode's stack into out; any other mode leaves out untouched.
void kmGLGetMatrix(uint32_t mode, kmMat4* out);
// Frees the three stacks and clears the selection; the next use makes them anew.
void kmGLFreeAll();
