#pragma once
#include <cstring>
#include <utility>

template <class Signature>
class MemberHandler;

// One object and one of its member functions: the handler record of NetDispatcher and
// GameEventBus. A virtual member function reaches the object's override. Two handlers are
// equal when they name the same object and the same member function. The object is not owned:
// its owner unsubscribes the handler before the object goes.
template <class R, class... Args>
class MemberHandler<R(Args...)> {
public:
    template <class C, class O>
    MemberHandler(O* object, R (C::*function)(Args...))
        : m_object(static_cast<C*>(object)), m_call(&call<C>) {
        static_assert(sizeof function <= sizeof m_function, "member function pointer too large");
        std::memcpy(m_function, &function, sizeof function);
    }

    R operator()(Args... args) const {
        return m_call(m_object, m_function, std::forward<Args>(args)...);
    }

    bool operator==(const MemberHandler& other) const {
        return m_object == other.m_object && m_call == other.m_call &&
               std::memcmp(m_function, other.m_function, sizeof m_function) == 0;
    }
    bool operator!=(const MemberHandler& other) const { return !(*this == other); }

private:
    struct Probe;
    using Call = R (*)(void*, const unsigned char*, Args...);

    template <class C>
    static R call(void* object, const unsigned char* stored, Args... args) {
        R (C::*function)(Args...);
        std::memcpy(&function, stored, sizeof function);
        return (static_cast<C*>(object)->*function)(std::forward<Args>(args)...);
    }

    void* m_object;
    Call m_call;  // one per class, so it also tells classes apart
    unsigned char m_function[sizeof(void(Probe::*)())] = {};
};
