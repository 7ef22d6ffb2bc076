/*
 * Counts buffer uploads and indexed draws by defining the two GL functions in the test program
 * itself. A call first updates the record of the living recorder, if there is one, and is then
 * passed on to the GL library. The recorder's methods read that shared record, so they may be
 * called only while a recorder exists.
 */
#include "tests/engine/nodes/GLDrawRecorder.h"

#include <dlfcn.h>

namespace {

struct Record {
    int uploads = 0;
    GLDrawRecorder::Upload lastUpload;
    int draws = 0;
    GLsizei lastIndexCount = 0;
};

Record* s_record = nullptr;  // while a recorder lives

// The GL library's own entry point of the name, which the definitions below hide.
template <typename Function>
Function libraryEntry(Function, const char* name) {
    // RTLD_NEXT searches after the current object, so it finds the library's function and not the
    // definition below, which would call itself forever. The first parameter serves only to deduce
    // the pointer type.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void GL_APIENTRY glBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size,
                                            const void* data) {
    if (s_record) {
        ++s_record->uploads;
        s_record->lastUpload.offset = offset;
        const auto* bytes = static_cast<const uint8_t*>(data);
        // Null data leaves the recorded bytes empty.
        s_record->lastUpload.bytes.assign(bytes, bytes + (data ? size : 0));
    }
    static const auto entry = libraryEntry(&glBufferSubData, "glBufferSubData");
    entry(target, offset, size, data);
}

extern "C" void GL_APIENTRY glDrawElements(GLenum mode, GLsizei count, GLenum type,
                                           const void* indices) {
    if (s_record) {
        ++s_record->draws;
        s_record->lastIndexCount = count;
    }
    static const auto entry = libraryEntry(&glDrawElements, "glDrawElements");
    entry(mode, count, type, indices);
}

GLDrawRecorder::GLDrawRecorder() {
    s_record = new Record();
}

GLDrawRecorder::~GLDrawRecorder() {
    delete s_record;
    s_record = nullptr;
}

int GLDrawRecorder::uploads() const {
    return s_record->uploads;
}

const GLDrawRecorder::Upload& GLDrawRecorder::lastUpload() const {
    return s_record->lastUpload;
}

int GLDrawRecorder::draws() const {
    return s_record->draws;
}

GLsizei GLDrawRecorder::lastIndexCount() const {
    return s_record->lastIndexCount;
}
