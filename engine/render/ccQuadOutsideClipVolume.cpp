#include "engine/render/ccQuadOutsideClipVolume.h"

#include "engine/render/kmGL.h"
#include "engine/render/kmMat4.h"

bool ccQuadOutsideClipVolume(const ccV3F_C4B_T2F_Quad& quad) {
    kmMat4 projection, modelview, mvp;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelview);
    kmMat4Multiply(&mvp, &projection, &modelview);
    const float* m = mvp.mat;
    const ccVertex3F* corners[] = {&quad.tl.vertices, &quad.bl.vertices, &quad.tr.vertices,
                                   &quad.br.vertices};
    // Bit 2k: beyond the negative plane of axis k (x, y, z); bit 2k + 1: beyond the positive one.
    // What stays set after every corner is a plane that all four lie beyond.
    unsigned int beyondAll = 0x3f;
    for (const ccVertex3F* v : corners) {
        const float w = m[3] * v->x + m[7] * v->y + m[11] * v->z + m[15];
        unsigned int beyond = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const float c = m[axis] * v->x + m[4 + axis] * v->y + m[8 + axis] * v->z + m[12 + axis];
            if (c < -w) beyond |= 1u << (2 * axis);
            if (c > w) beyond |= 1u << (2 * axis + 1);
        }
        beyondAll &= beyond;
        if (beyondAll == 0) return false;
    }
    return true;
}
