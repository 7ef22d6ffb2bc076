#pragma once
#include <set>

#include "engine/core/CCObject.h"

// A set of objects ordered by pointer value; each member holds one reference.
class CCSet : public CCObject {
public:
    using const_iterator = std::set<CCObject*>::const_iterator;

    CCSet() = default;
    CCSet(const CCSet& other);
    CCSet& operator=(const CCSet&) = delete;
    ~CCSet() override;

    // Both return a new set with the same members, owned by the caller.
    CCSet* copy() const;
    CCSet* mutableCopy() const;

    // The object must not be a member yet.
    void addObject(CCObject* object);
    // The object must be a member.
    void removeObject(CCObject* object);
    bool containsObject(CCObject* object) const { return m_set.count(object) > 0; }
    unsigned int count() const { return static_cast<unsigned int>(m_set.size()); }
    const_iterator begin() const { return m_set.begin(); }
    const_iterator end() const { return m_set.end(); }

private:
    std::set<CCObject*> m_set;
};
