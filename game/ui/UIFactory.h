#pragma once

// The one form of the static factories of the UI classes: construct, run the family's init
// step (popups: the inherited colour-layer init; layers and scenes: their init; nodes and
// buttons: none), autorelease and return; when the init step fails the half-made object is
// deleted through its virtual destructor and null comes back.
namespace UIFactory {

template <class T, class... Args>
T* createInitialised(Args&&... args) {
    T* object = new T(static_cast<Args&&>(args)...);
    if (!object->init()) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <class T, class... Args>
T* createUninitialised(Args&&... args) {
    T* object = new T(static_cast<Args&&>(args)...);
    object->autorelease();
    return object;
}

}  // namespace UIFactory
