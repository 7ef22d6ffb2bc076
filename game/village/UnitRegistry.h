#pragma once
#include <cstdint>
#include <map>

// A two-way map between world unit ids and the ids of the objects they show: each unit id and
// each object id appears at most once, and both directions resolve by one keyed look-up.
class UnitRegistry {
public:
    // Maps the pair; false, changing nothing, when either id is mapped already.
    bool insert(int32_t unitId, int32_t objectId) {
        if (m_byUnit.count(unitId) || m_byObject.count(objectId)) return false;
        m_byUnit.emplace(unitId, objectId);
        m_byObject.emplace(objectId, unitId);
        return true;
    }
    // Unmaps a unit; false when it is not mapped.
    bool eraseUnit(int32_t unitId) {
        const auto found = m_byUnit.find(unitId);
        if (found == m_byUnit.end()) return false;
        m_byObject.erase(found->second);
        m_byUnit.erase(found);
        return true;
    }
    bool hasUnit(int32_t unitId) const { return m_byUnit.count(unitId) != 0; }
    bool hasObject(int32_t objectId) const { return m_byObject.count(objectId) != 0; }
    // The object of a unit, or the unit of an object; -1 when not mapped.
    int32_t objectOf(int32_t unitId) const {
        const auto found = m_byUnit.find(unitId);
        return found == m_byUnit.end() ? -1 : found->second;
    }
    int32_t unitOf(int32_t objectId) const {
        const auto found = m_byObject.find(objectId);
        return found == m_byObject.end() ? -1 : found->second;
    }
    size_t size() const { return m_byUnit.size(); }
    bool empty() const { return m_byUnit.empty(); }
    void clear() {
        m_byUnit.clear();
        m_byObject.clear();
    }
    // Unit id to object id, in unit id order; object id to unit id, in object id order.
    const std::map<int32_t, int32_t>& byUnit() const { return m_byUnit; }
    const std::map<int32_t, int32_t>& byObject() const { return m_byObject; }

private:
    std::map<int32_t, int32_t> m_byUnit;
    std::map<int32_t, int32_t> m_byObject;
};
