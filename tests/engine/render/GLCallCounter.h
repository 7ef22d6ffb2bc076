#pragma once
#include <array>
#include <cstddef>

// The GL calls whose skipping the state and uniform caches promise.
enum class GLCall {
    useProgram,
    deleteProgram,
    blendFunc,
    activeTexture,
    bindTexture,
    deleteTextures,
    enable,
    disable,
    enableVertexAttribArray,
    disableVertexAttribArray,
    uniform1i,
    uniform1f,
    uniform4fv,
    uniformMatrix4fv,
    vertexAttribPointer,
    bindBuffer,
    count,
};

// Counts the GL calls made from its construction on. The test program defines these GL entry
// points itself: each counts the call and passes it on to the GL library's own entry point, so
// everything is still drawn.
class GLCallCounter {
public:
    GLCallCounter();
    // The calls of the kind made since construction or the last restart.
    int operator[](GLCall call) const;
    void restart();

private:
    std::array<int, static_cast<std::size_t>(GLCall::count)> m_start;
};
