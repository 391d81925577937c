// The small helpers every module shares: the bounded text copy and the sleep
// that a signal does not cut short.
#include <gtest/gtest.h>

#include <signal.h>
#include <string.h>
#include <sys/time.h>

#include <string>

#include "fw_common.h"

namespace {

struct CopyCase {
    const char * src;
    size_t cap;
    const char * want;
};

TEST(FwCopyStr, CutsToFitTerminatesAndTakesNullAsEmpty)
{
    const CopyCase cases[] = {
        {"radio", 16, "radio"}, {"radio", 6, "radio"}, {"radio", 5, "radi"},
        {"radio", 1, ""},       {nullptr, 8, ""},      {"", 8, ""},
    };
    for (const CopyCase & c : cases) {
        char dst[17];
        memset(dst, 'x', sizeof dst);
        fw_copy_str(dst, c.cap, c.src);
        EXPECT_STREQ(dst, c.want) << (c.src ? c.src : "(null)") << " into " << c.cap;
        EXPECT_EQ(dst[c.cap], 'x') << "wrote past cap " << c.cap;
    }
}

TEST(FwCopyStr, ZeroCapacityWritesNothing)
{
    char dst[4] = {'x', 'x', 'x', 'x'};
    fw_copy_str(dst, 0, "radio");
    EXPECT_EQ(std::string(dst, sizeof dst), "xxxx");
}

void on_alarm(int) {}

TEST(FwSleepMs, SleepsTheWholePeriodThroughSignals)
{
    // An interval timer interrupts the sleep every 5 ms; without
    // SA_RESTART each of them cuts a plain nanosleep short.
    struct sigaction action = {};
    action.sa_handler = on_alarm;
    struct sigaction old_action = {};
    ASSERT_EQ(sigaction(SIGALRM, &action, &old_action), 0);
    const struct itimerval every_5ms = {{0, 5000}, {0, 5000}};
    ASSERT_EQ(setitimer(ITIMER_REAL, &every_5ms, nullptr), 0);

    const uint64_t start = fw_monotonic_ms();
    fw_sleep_ms(120);
    const uint64_t slept = fw_monotonic_ms() - start;

    const struct itimerval off = {};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &old_action, nullptr);
    EXPECT_GE(slept, 120u);
}

}  // namespace
