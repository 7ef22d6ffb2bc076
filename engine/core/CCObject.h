#pragma once
#include <cstdint>
#include <memory>

class CCObject;

// Where a copy is to be written; the object is not owned.
class CCZone {
public:
    explicit CCZone(CCObject* object = nullptr) : m_pCopyObject(object) {}
    CCObject* m_pCopyObject;
};

// The copy protocol: copyWithZone fills the zone's object when there is one, otherwise makes
// a new object; either way the result belongs to the caller (count 1, not autoreleased).
class CCCopying {
public:
    virtual CCObject* copyWithZone(CCZone* zone);
    virtual ~CCCopying() = default;
};

// Root of every engine object: an intrusive reference count and a deferred release through
// the current autorelease pool, which the director drains once per drawn frame.
// Main thread only; the counts are plain integers.
class CCObject : public CCCopying {
public:
    CCObject();
    virtual ~CCObject();

    // Returns true only for this very object.
    virtual bool isEqual(const CCObject* other);
    // Per-frame hook called by the scheduler on its update targets; does nothing here.
    virtual void update(float dt) {}

    void retain() { ++m_uReference; }
    // Destroys the object when the count reaches 0.
    void release();
    // Hands the caller's reference to the current autorelease pool.
    CCObject* autorelease();
    unsigned int retainCount() const { return m_uReference; }
    // copyWithZone with no zone; null when the class cannot be copied.
    CCObject* copy();

    // Value of the process-wide object counter: the id of the most recently made object.
    static uint32_t lastObjectId();

    // A token that expires when this object is destroyed: holders of a pointer that do not
    // retain the object (a control's targets) test it before they use the pointer.
    std::weak_ptr<const void> lifetimeToken();

    uint32_t m_uID;        // from the object counter, 1 for the first object
    int32_t m_nLuaID = 0;  // always 0: there is no script binding
    uint32_t m_uReference = 1;
    uint32_t m_uAutoReleaseCount = 0;  // entries the current pool holds for this object

private:
    // Made on the first ask; a copy of the object has a life of its own and starts without.
    class Lifetime {
    public:
        Lifetime() = default;
        Lifetime(const Lifetime&) {}
        Lifetime& operator=(const Lifetime&) { return *this; }
        std::shared_ptr<const void> token;
    };
    Lifetime m_lifetime;
};
