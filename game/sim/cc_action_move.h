#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <boost/range/iterator_range.hpp>

#include "game/sim/cc_action.h"
#include "game/sim/cc_action_pool.h"
#include "game/sim/cc_point.h"

namespace cc_engine {

class cc_map;

// Walks a unit along a list of world points, one straight leg per point, at the unit's live
// speed. A move built without points plans its own path to a target point on its first update.
// A chase move watches the unit it runs after and cancels itself (at the end of the leg in
// progress) when that unit is gone, or moved more than 100 units and the mover thinks again.
// Ends with its continuation, or with null when cancelled.
class cc_action_move : public cc_action {
public:
    // The points of the move, kept in the move's pool: one block per move, walked by an index.
    using point_list = std::vector<cc_point<int32_t>, cc_pool_allocator<cc_point<int32_t>>>;
    // The points still to walk.
    using point_range = boost::iterator_range<const cc_point<int32_t>*>;

    // A chased unit this far from where it was seen (squared world units) makes the mover
    // reconsider.
    static constexpr int32_t kChaseSlack2 = 100 * 100;
    // Checksum tag of a move.
    static constexpr int32_t kChecksumTag = 652;

    // Its points are kept in the pool (on the heap when it is null).
    cc_action_move(const std::vector<cc_point<int32_t>>& path, cc_point<int32_t> target_point, int32_t stand_off,
                   int32_t chase_id, cc_point<int32_t> chase_seen_at,
                   const std::shared_ptr<cc_action_pool>& pool = nullptr);

    cc_action_ptr update(cc_unit& unit) override;
    // After the continuation's: 652, the points still to walk, the target point, the stand-off
    // and where the chased unit was seen.
    void checksum(cc_checksum& sum) const override;

    point_range path() const { return {m_path.data() + m_next, m_path.data() + m_path.size()}; }
    cc_point<int32_t> target_point() const { return m_target_point; }
    int32_t stand_off() const { return m_stand_off; }
    int32_t chase_id() const { return m_chase_id; }
    cc_point<int32_t> chase_seen_at() const { return m_chase_seen_at; }
    cc_point<int32_t> leg_from() const { return m_leg_from; }
    cc_point<int32_t> leg_to() const { return m_leg_to; }
    int32_t leg_steps() const { return m_leg_steps; }
    int32_t leg_step() const { return m_leg_step; }

private:
    // Points a move has room for at least: the lists of most moves take blocks of one size
    // in the pool, so that a settled battle finds a freed one for its next move.
    static constexpr size_t kPointRoom = 64;

    cc_action_ptr finish() const;
    void watch_chased_unit(cc_unit& unit);
    void start_leg(cc_unit& unit);
    // Makes the points the ones to walk, from the first on.
    void take_points(const std::vector<cc_point<int32_t>>& points);
    bool walked_all() const { return m_next == m_path.size(); }

    point_list m_path;
    size_t m_next = 0;  // the first point of m_path not yet walked to
    cc_point<int32_t> m_target_point;
    int32_t m_stand_off;
    int32_t m_chase_id;
    cc_point<int32_t> m_chase_seen_at;
    cc_point<int32_t> m_leg_from;
    cc_point<int32_t> m_leg_to;
    int32_t m_leg_steps = 0;
    int32_t m_leg_step = 0;
};

// A move along the points.
cc_ref<cc_action_move> make_move(const std::vector<cc_point<int32_t>>& points);
// A move along the points after a unit, seen at a position, that ends within a stand-off of it;
// made in the pool when one is given.
cc_ref<cc_action_move> make_chase_move(const std::vector<cc_point<int32_t>>& points, int32_t unit_id,
                                       cc_point<int32_t> unit_position, int32_t stand_off,
                                       const std::shared_ptr<cc_action_pool>& pool = nullptr);
// A move that plans its path on its first update, to within a stand-off of a point (0: to the
// point itself); made in the pool when one is given.
cc_ref<cc_action_move> make_planned_move(cc_point<int32_t> target_point, int32_t stand_off,
                                         const std::shared_ptr<cc_action_pool>& pool = nullptr);

// The world points of a path from one point to within a stand-off of another: the path
// finder's cells, smoothed, each shifted by the start point's offset within its cell; with a
// stand-off of 0 the last point is the target itself. Always true: the finder's answer counts
// as found, an empty one included.
bool find_path_points(cc_map& map, cc_point<int32_t> from, cc_point<int32_t> to, int32_t stand_off,
                      std::vector<cc_point<int32_t>>& points);

// True when the points find_path_points would give for the same query are sure to lie in no
// blocked cell, known without searching (see cc_pather::path_avoids_blocked); false when that
// cannot be told. With a stand-off of 0 the last point is the target's own.
bool path_points_avoid_blocked(cc_map& map, cc_point<int32_t> from, cc_point<int32_t> to, int32_t stand_off);

// Gathers runs of equal steps in a path of fine cells: a step that follows a run of other
// steps moves before the run when the cells it then passes are inside the grid and free. The
// number of cells and the end cell never change.
void smooth_path(const cc_map& map, std::vector<cc_point<int32_t>>& cells);

}  // namespace cc_engine
