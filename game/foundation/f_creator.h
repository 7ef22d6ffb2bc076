#pragma once

// Makes and deletes objects of one class behind the interface Base; the table registry keeps
// one creator per table class.
template <class Base>
class f_creator {
public:
    virtual ~f_creator() = default;
    // A new object, owned by the caller until it hands it back to destroy.
    virtual Base* create() = 0;
    // Deletes an object this creator made; nothing for null.
    virtual void destroy(Base* object) = 0;
};

// The creator that builds T with new (T's constructor makes it T's singleton instance) and
// deletes it through Base's virtual destructor.
template <class Base, class T>
class f_creator_use_new : public f_creator<Base> {
public:
    Base* create() override { return new T(); }
    void destroy(Base* object) override { delete object; }
};
