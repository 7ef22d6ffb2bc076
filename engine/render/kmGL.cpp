/*
 * Reproduces the fixed-function matrix calls on three owned stacks. Operations reach the selected
 * stack through current(), which builds all three when none is selected, and then edit its top in
 * place. The selection is a plain pointer to one of the owned stacks, so both are set and cleared
 * together.
 */
#include "engine/render/kmGL.h"

#include <initializer_list>
#include <memory>

#include "engine/core/CCTrap.h"
#include "engine/render/kmMat4Stack.h"

namespace {

// The process-wide stacks and the selection; null until first use and after kmGLFreeAll.
std::unique_ptr<kmMat4Stack> s_modelview;
std::unique_ptr<kmMat4Stack> s_projection;
std::unique_ptr<kmMat4Stack> s_texture;
kmMat4Stack* s_current = nullptr;

void initialiseOnce() {
    if (s_current) return;
    kmMat4 identity;
    kmMat4Identity(&identity);
    for (auto* stack : {&s_modelview, &s_projection, &s_texture}) {
        stack->reset(new kmMat4Stack());
        (*stack)->push(identity);
    }
    s_current = s_modelview.get();
}

kmMat4Stack* stackOfMode(uint32_t mode) {
    switch (mode) {
        case KM_GL_MODELVIEW: return s_modelview.get();
        case KM_GL_PROJECTION: return s_projection.get();
        case KM_GL_TEXTURE: return s_texture.get();
        default: return nullptr;
    }
}

kmMat4Stack& current() {
    initialiseOnce();
    return *s_current;
}

}  // namespace

void kmGLMatrixMode(uint32_t mode) {
    initialiseOnce();
    if (kmMat4Stack* stack = stackOfMode(mode)) s_current = stack;
}

void kmGLPushMatrix() {
    kmMat4Stack& stack = current();
    // The argument refers to the stack's own storage; this works because push copies the matrix
    // before it replaces a full storage.
    stack.push(*stack.top());
}

void kmGLPopMatrix() {
    kmMat4Stack& stack = current();
    // The bottom matrix stays: every later operation reads a top.
    if (stack.itemCount() <= 1) CC_TRAP("pop of the last matrix on a stack");
    stack.pop();
}

void kmGLLoadIdentity() {
    kmMat4Identity(current().top());
}

void kmGLMultMatrix(const kmMat4* matrix) {
    kmMat4* top = current().top();
    // The new matrix goes on the right and so acts on vertices first: after a scale by 2, a
    // translation by 5 moves them by 10.
    kmMat4Multiply(top, top, matrix);
}

void kmGLTranslatef(float x, float y, float z) {
    kmMat4 translation;
    kmMat4Translation(&translation, x, y, z);
    kmGLMultMatrix(&translation);
}

void kmGLGetMatrix(uint32_t mode, kmMat4* out) {
    initialiseOnce();
    if (kmMat4Stack* stack = stackOfMode(mode)) kmMat4Assign(out, stack->top());
}

void kmGLFreeAll() {
    s_modelview.reset();
    s_projection.reset();
    s_texture.reset();
    // A null selection is also what makes initialiseOnce build the stacks again.
    s_current = nullptr;
}
