/*
 * Supplies the GLSL texts from which the built-in drawing programs are linked. Each vertex text
 * transforms a_position by u_MVPMatrix and passes colour, texture coordinates or both to a
 * fragment text through varyings. A pair links only if the vertex text declares, with the same
 * type, each varying the fragment text reads. Fragment texts set a default float precision because
 * GLSL ES gives them none, and texture coordinates are mediump because lowp is too coarse to
 * address texels.
 */
#include "engine/render/ccShaders.h"

// Every text starts with the dialect line; a GL ES 2.0 device refuses anything newer.

const char* const ccPositionTextureColor_vert = R"(#version 100
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// For a texture with colour in one half and alpha in the other: texture coordinate (0.25, 0.1)
// also gives (0.25, 0.6). The colour part must therefore keep its second coordinate between 0 and
// 0.5, or the alpha lookup leaves the texture.
const char* const ccPositionTextureColorAlphaAtlas_vert = R"(#version 100
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_texCoord1;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_texCoord1 = a_texCoord + vec2(0.0, 0.5);
}
)";

// Passes on no colour, so it cannot link with a fragment text that reads v_fragmentColor.
const char* const ccPositionTexture_vert = R"(#version 100
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
}
)";

// Combines the half-texture offset with the absence of vertex colour; its fragment partner must
// take any tint from a uniform.
const char* const ccPositionTextureAlphaAtlas_vert = R"(#version 100
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform mat4 u_MVPMatrix;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_texCoord1;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
    v_texCoord1 = a_texCoord + vec2(0.0, 0.5);
}
)";

// Passes on no texture coordinates, so it suits only a fragment text that works from the colour
// alone.
const char* const ccPositionColor_vert = R"(#version 100
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

// Writes the uniform colour into the same varying as the per-vertex version, so
// ccPositionColor_frag links with either. Uniforms are 0 after linking, so u_pointSize must be set
// before points are drawn; lines and triangles ignore it.
const char* const ccPosition_uColor_vert = R"(#version 100
attribute vec4 a_position;
uniform mat4 u_MVPMatrix;
uniform vec4 u_color;
uniform float u_pointSize;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_Position = u_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

const char* const ccPositionColor_frag = R"(#version 100
precision lowp float;
varying lowp vec4 v_fragmentColor;
void main() {
    gl_FragColor = v_fragmentColor;
}
)";

// The product is taken per component: vertex colour (1, 1, 1, 0.5) turns texel (0.8, 0.4, 0.2, 1)
// into (0.8, 0.4, 0.2, 0.5). Vertex alpha does not scale the rgb, so premultiplied blending needs
// a vertex colour that is already premultiplied.
const char* const ccPositionTextureColor_frag = R"(#version 100
precision lowp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

// The alpha is replaced before the multiplication, so vertex alpha still counts: red 0.5 under
// vertex alpha 0.5 gives 0.25.
const char* const ccPositionTextureColorAlphaAtlas_frag = R"(#version 100
precision lowp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_texCoord1;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    c.a = texture2D(u_texture, v_texCoord1).r;
    gl_FragColor = v_fragmentColor * c;
}
)";

// The weights add up to 1, so white stays white, while pure red becomes grey 0.299. The tint is
// applied first and thus changes only the brightness, not the hue.
const char* const ccPositionTextureColorGrayScale_frag = R"(#version 100
precision lowp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(g, g, g, c.a);
}
)";

// The atlas alpha replaces the alpha after the vertex colour was applied: a node's opacity
// does not reach this program's output alpha.
const char* const ccPositionTextureColorGrayScaleAlphaAtlas_frag = R"(#version 100
precision lowp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_texCoord1;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_fragmentColor * texture2D(u_texture, v_texCoord);
    c.a = texture2D(u_texture, v_texCoord1).r;
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(g, g, g, c.a);
}
)";

// Scaling the shift by the texel's alpha keeps an all-zero texel at zero. Texel (0.2, 0.2, 0.2,
// 0.5) with u_color (0.4, 0, 0, 0) becomes (0.4, 0.2, 0.2, 0.5) before the tint; a nonzero
// u_color.a would change the alpha too.
const char* const ccPositionTextureColorShift_frag = R"(#version 100
precision lowp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_color;
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    gl_FragColor = v_fragmentColor * (t + u_color * t.a);
}
)";

// The alpha must be replaced before the sum, because it also scales the shift.
const char* const ccPositionTextureColorShiftAlphaAtlas_frag = R"(#version 100
precision lowp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_texCoord1;
uniform sampler2D u_texture;
uniform vec4 u_color;
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    t.a = texture2D(u_texture, v_texCoord1).r;
    gl_FragColor = v_fragmentColor * (t + u_color * t.a);
}
)";

// The test reads the texel's own alpha, so fading by vertex colour does not discard more pixels.
// Equality discards as well: a limit of 0 drops fully transparent texels, and a limit of 1 drops
// everything.
const char* const ccPositionTextureColorAlphaTest_frag = R"(#version 100
precision lowp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alpha_value;
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    if (t.a <= u_alpha_value) discard;
    gl_FragColor = t * v_fragmentColor;
}
)";

// The test needs the alpha from the second lookup, so that replacement comes before the
// comparison.
const char* const ccPositionTextureColorAlphaTestAlphaAtlas_frag = R"(#version 100
precision lowp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_texCoord1;
uniform sampler2D u_texture;
uniform float u_alpha_value;
void main() {
    vec4 t = texture2D(u_texture, v_texCoord);
    t.a = texture2D(u_texture, v_texCoord1).r;
    if (t.a <= u_alpha_value) discard;
    gl_FragColor = t * v_fragmentColor;
}
)";

const char* const ccPositionTexture_frag = R"(#version 100
precision lowp float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

const char* const ccPositionTextureAlphaAtlas_frag = R"(#version 100
precision lowp float;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_texCoord1;
uniform sampler2D u_texture;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    c.a = texture2D(u_texture, v_texCoord1).r;
    gl_FragColor = c;
}
)";

// The tint comes from a uniform, one value for the whole draw; until u_color is set it is 0 and
// the output is fully transparent black.
const char* const ccPositionTexture_uColor_frag = R"(#version 100
precision lowp float;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec4 u_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord) * u_color;
}
)";

const char* const ccPositionTexture_uColorAlphaAtlas_frag = R"(#version 100
precision lowp float;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_texCoord1;
uniform sampler2D u_texture;
uniform vec4 u_color;
void main() {
    vec4 c = texture2D(u_texture, v_texCoord);
    c.a = texture2D(u_texture, v_texCoord1).r;
    gl_FragColor = c * u_color;
}
)";

// An alpha-only texture samples as rgb 0, so multiplying by the whole texel would turn everything
// black. Only its alpha is used, as coverage over the vertex colour.
const char* const ccPositionTextureA8Color_frag = R"(#version 100
precision lowp float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    gl_FragColor = vec4(v_fragmentColor.rgb,
                        v_fragmentColor.a * texture2D(u_texture, v_texCoord).a);
}
)";
