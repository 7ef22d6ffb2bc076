#pragma once
#include <pthread.h>

#include <cstddef>
#include <functional>

namespace small_stack {

inline void* runWork(void* work) {
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
}

}  // namespace small_stack

// Runs the work on a thread of its own with a stack of the given bytes and waits for it; false
// when the thread could not be made. Work whose stack grows with its input overflows there at
// an input that stays small and quick, where the main thread's stack would need a huge one.
inline bool runOnSmallStack(size_t stackBytes, const std::function<void()>& work) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_t thread;
    const bool started = pthread_attr_setstacksize(&attributes, stackBytes) == 0 &&
                         pthread_create(&thread, &attributes, small_stack::runWork,
                                        const_cast<std::function<void()>*>(&work)) == 0;
    pthread_attr_destroy(&attributes);
    return started && pthread_join(thread, nullptr) == 0;
}
