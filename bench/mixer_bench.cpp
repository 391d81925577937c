// The volume arc against a mixer that never answers: how long the GUI
// thread is held per value the arc reports, as during a drag. The main page
// on a 640 x 480 memory display; the arc's values are sent as the arc sends
// them while dragged; the mixer is a script that sleeps for ten minutes,
// first on PATH, and, for comparison, the mixer stand-in. The page's log is
// thrown away; the figures go to standard output.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lvgl.h"
#include "page_bench_env.hpp"
#include "ui/ui_data_update.h"
#include "user/ui_page/ui_page_main.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A drag of about three seconds reports a value every few frames.
constexpr int kValues = 12;

// Milliseconds the GUI thread was held by each of kValues values.
std::vector<double> drag(int first)
{
    std::vector<double> held;
    for (int v = first; v < first + kValues; v++) {
        const Clock::time_point t0 = Clock::now();
        lv_arc_set_value(lv_ui_page_main.arc_volume, v);
        lv_obj_send_event(lv_ui_page_main.arc_volume, LV_EVENT_VALUE_CHANGED, nullptr);
        held.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    return held;
}

void report(FILE * out, const char * mixer, const std::vector<double> & held)
{
    double sum = 0;
    for (double ms : held) {
        sum += ms;
    }
    std::fprintf(out, "%-10s first value %6.0f ms, second %6.0f ms, last %6.0f ms; %d values %6.0f ms\n", mixer,
                 held.front(), held[1], held.back(), kValues, sum);
}

}  // namespace

int main()
{
    const PageBenchEnv env("mixer-bench");
    if (!env.ok()) {
        return 1;
    }
    FILE * out = env.out();
    const fs::path hung_bin = env.dir() / "hung";
    fs::create_directories(hung_bin);
    std::ofstream(hung_bin / "amixer") << "#!/bin/sh\nexec sleep 600\n";
    fs::permissions(hung_bin / "amixer", fs::perms::owner_all);
    const std::string path = getenv("PATH") != nullptr ? getenv("PATH") : "/usr/bin:/bin";

    const MemoryDisplay display;
    ui_user_init();
    lv_timer_handler();

    setenv("PATH", (std::string(BENCH_PLATFORM_BIN) + ":" + path).c_str(), 1);
    const std::vector<double> answering = drag(20);
    setenv("PATH", (hung_bin.string() + ":" + path).c_str(), 1);
    const std::vector<double> hung = drag(40);

    std::fprintf(out, "GUI thread held per arc value (volume_set_event_cb)\n");
    report(out, "answering", answering);
    report(out, "hung", hung);
    return 0;
}
