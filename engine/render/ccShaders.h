#pragma once

// Source texts of the built-in programs, in the GLSL ES 1.00 dialect (#version 100), each
// NUL-terminated. The shader cache builds its programs from them.

// Vertex shaders. The _AlphaAtlas ones also hand on v_texCoord1, half a texture lower.
extern const char* const ccPositionTextureColor_vert;
extern const char* const ccPositionTextureColorAlphaAtlas_vert;
extern const char* const ccPositionTexture_vert;
extern const char* const ccPositionTextureAlphaAtlas_vert;
extern const char* const ccPositionColor_vert;
extern const char* const ccPosition_uColor_vert;

// Fragment shaders. The _AlphaAtlas ones take the texel's alpha from the red channel at
// v_texCoord1.
extern const char* const ccPositionColor_frag;
extern const char* const ccPositionTextureColor_frag;
extern const char* const ccPositionTextureColorAlphaAtlas_frag;
extern const char* const ccPositionTextureColorGrayScale_frag;
extern const char* const ccPositionTextureColorGrayScaleAlphaAtlas_frag;
extern const char* const ccPositionTextureColorShift_frag;
extern const char* const ccPositionTextureColorShiftAlphaAtlas_frag;
extern const char* const ccPositionTextureColorAlphaTest_frag;
extern const char* const ccPositionTextureColorAlphaTestAlphaAtlas_frag;
extern const char* const ccPositionTexture_frag;
extern const char* const ccPositionTextureAlphaAtlas_frag;
extern const char* const ccPositionTexture_uColor_frag;
extern const char* const ccPositionTexture_uColorAlphaAtlas_frag;
extern const char* const ccPositionTextureA8Color_frag;
