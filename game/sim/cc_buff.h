#pragma once
#include <cstdint>

namespace cc_engine {

class cc_checksum;
class cc_unit;

// A timed modifier attached to one unit. It changes the unit's live attributes when attached
// and detached, may change damage taken or dealt while attached, counts down once per tick of
// its owner and feeds the state checksum. Held by shared pointers in the unit's buff list; a
// unit holds at most one buff of each `type_id`.
class cc_buff {
public:
    virtual ~cc_buff() = default;
    virtual int32_t type_id() const = 0;
    virtual void on_attach(cc_unit& owner) = 0;
    virtual void on_detach(cc_unit& owner) = 0;
    // One tick; true when the buff has expired.
    virtual bool tick(cc_unit& owner) = 0;
    virtual void modify_incoming_damage(cc_unit& owner, cc_unit* attacker, int32_t& amount) = 0;
    virtual void modify_outgoing_damage(cc_unit& owner, cc_unit& target, int32_t& amount) = 0;
    virtual void checksum(cc_checksum& sum) const = 0;
};

}  // namespace cc_engine
