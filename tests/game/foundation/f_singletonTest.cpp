#include "game/foundation/f_singleton.h"

#include <gtest/gtest.h>

namespace {

class Probe : public f_singleton<Probe, static_instance_policy> {};

TEST(FSingleton, TheLatestObjectIsTheInstanceAndTheAccessorBuildsOneWhenNoneLives) {
    {
        Probe first;
        EXPECT_EQ(Probe::instance(), &first);
        auto* newer = new Probe;
        EXPECT_EQ(Probe::instance(), newer);
        delete newer;
        // With the instance gone the accessor builds (once) a static one of its own.
        Probe* built = Probe::instance();
        EXPECT_NE(built, &first);
        EXPECT_EQ(Probe::instance(), built);
    }
    Probe* built = Probe::instance();
    auto* older = new Probe;
    auto* newer = new Probe;
    delete older;  // an older object going leaves the newer instance in place
    EXPECT_EQ(Probe::instance(), newer);
    delete newer;
    EXPECT_EQ(Probe::instance(), built);
}

}  // namespace
