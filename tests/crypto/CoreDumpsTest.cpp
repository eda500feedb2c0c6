/*
 * Checks, in a forked child, that DisableCoreDumps reports success, leaves both core size limits
 * at zero and clears the dumpable flag. The child reports each failed check as one bit of its exit
 * status.
 */
#include "crypto/CoreDumps.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In a child, so that the test program itself keeps its limits.
TEST(CoreDumps, TurnedOffForTheProcess)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rlimit limit{};
        const bool done = DisableCoreDumps();
        const bool limited = getrlimit(RLIMIT_CORE, &limit) == 0 && limit.rlim_cur == 0 && limit.rlim_max == 0;
        const bool undumpable = prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0;
        // _exit skips the exit handlers and test teardown inherited from the parent. The bits
        // combine: for example, status 6 means the limits are not zero and the process is still
        // dumpable.
        _exit((done ? 0 : 1) | (limited ? 0 : 2) | (undumpable ? 0 : 4));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: failure reported, 2: core limit not 0, 4: still dumpable";
}

} // namespace
