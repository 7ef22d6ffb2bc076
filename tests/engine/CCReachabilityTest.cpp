#include "engine/platform/CCReachability.h"

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/support/ChildTest.h"

namespace {

// The exit status of the child when it may not make a network namespace of its own.
constexpr int kNoNamespace = 77;

// Raises or lowers the loopback interface of the calling process's network namespace.
bool setLoopbackUp(bool up) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool done = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    if (done) {
        if (up)
            request.ifr_flags |= IFF_UP;
        else
            request.ifr_flags &= ~IFF_UP;
        done = ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    close(fd);
    return done;
}

// In a network namespace of its own the machine has the loopback and nothing else: the game's
// loopback server is reachable while the loopback is up, and nothing is once it is down.
TEST(CCReachability, DISABLED_InANamespaceOfItsOwn) {
    // As root, or else as the owner of a user namespace of its own.
    if (unshare(CLONE_NEWNET) != 0 && unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        std::exit(kNoNamespace);
    ASSERT_TRUE(setLoopbackUp(true));
    EXPECT_TRUE(CCInternetReachable());
    ASSERT_TRUE(setLoopbackUp(false));
    EXPECT_FALSE(CCInternetReachable());
}

TEST(CCReachability, TheLoopbackAloneIsAWayToALoopbackServer) {
    const int status = runTestInChild("CCReachability.DISABLED_InANamespaceOfItsOwn", {});
    if (status == kNoNamespace) GTEST_SKIP() << "no network namespace may be made here";
    EXPECT_EQ(status, 0);
}

}  // namespace
