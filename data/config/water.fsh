#version 100
// Animated water: the water texture sampled through a ripple that a tiling noise texture
// drives. u_waveInfo = (offset 0, offset 1, wave length factor, noise factor); the two offsets
// scroll the noise in two directions so that the ripples never repeat visibly.
precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform vec4 u_waveInfo;
uniform sampler2D u_waterTexture;
uniform sampler2D u_noiseTexture;
void main() {
    vec2 noiseCoord = v_texCoord / max(u_waveInfo.z, 0.0001);
    vec2 n0 = texture2D(u_noiseTexture, noiseCoord + vec2(u_waveInfo.x, 0.0)).rg;
    vec2 n1 = texture2D(u_noiseTexture, noiseCoord + vec2(0.0, u_waveInfo.y)).rg;
    vec2 ripple = (n0 + n1 - 1.0) * u_waveInfo.w;
    gl_FragColor = v_fragmentColor * texture2D(u_waterTexture, v_texCoord + ripple);
}
