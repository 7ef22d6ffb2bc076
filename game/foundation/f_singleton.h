#pragma once

// How f_singleton builds its instance when none exists: a function-local static object,
// built once under the guarded static initialisation and destroyed at process exit.
struct static_instance_policy {
    template <class T>
    static T* create() {
        static T instance;
        return &instance;
    }
};

// The accessor of every manager and table singleton, used as a base class of T. Building a T
// makes it the instance (the most recent one wins); destroying the instance clears the
// pointer. instance() returns the current one, or builds one through the policy when there is
// none. The singleton is not owned by the accessor unless the policy built it.
template <class T, class Policy = static_instance_policy>
class f_singleton {
public:
    static T* instance() {
        if (s_instance == nullptr) return Policy::template create<T>();
        return static_cast<T*>(s_instance);
    }

    f_singleton(const f_singleton&) = delete;
    f_singleton& operator=(const f_singleton&) = delete;

protected:
    f_singleton() { s_instance = this; }
    // Only the current instance clears the pointer: an older object that goes later must not
    // take the newer instance with it.
    ~f_singleton() {
        if (s_instance == this) s_instance = nullptr;
    }

private:
    inline static f_singleton* s_instance = nullptr;
};
