// What the page benchmarks share: the page's log thrown away while the
// figures go to the original standard output, a temporary working folder
// with the font and background picture the pages load by name, and the GUI
// library drawing into memory on a wall-clock tick.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "lvgl.h"
#include "ui/ui_geometry.h"

class PageBenchEnv {
public:
    // `name` goes into the folder's name: /tmp/quorvex-NAME-XXXXXX.
    explicit PageBenchEnv(const char * name)
    {
        std::fflush(stdout);
        out_ = fdopen(dup(STDOUT_FILENO), "w");
        const int null_fd = open("/dev/null", O_WRONLY);
        if (out_ == nullptr || null_fd < 0 || dup2(null_fd, STDOUT_FILENO) < 0) {
            std::perror("redirecting the log");
            return;
        }
        close(null_fd);
        std::string tmpl = "/tmp/quorvex-" + std::string(name) + "-XXXXXX";
        if (!mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            return;
        }
        dir_ = tmpl;
        old_cwd_ = std::filesystem::current_path();
        std::filesystem::copy_file(BENCH_FONT, dir_ / "HarmonyOS_Sans_SC_Medium.ttf");
        std::filesystem::copy_file(BENCH_BACKGROUND, dir_ / "background_image_8.png");
        std::filesystem::current_path(dir_);
    }

    ~PageBenchEnv()
    {
        if (!dir_.empty()) {
            std::filesystem::current_path(old_cwd_);
            std::filesystem::remove_all(dir_);
        }
        if (out_ != nullptr) {
            std::fclose(out_);
        }
    }

    PageBenchEnv(const PageBenchEnv &) = delete;
    PageBenchEnv & operator=(const PageBenchEnv &) = delete;

    // False when the log could not be redirected or the folder not made.
    bool ok() const { return !dir_.empty(); }
    // Where the figures go.
    FILE * out() const { return out_; }
    // The working folder, current while the object lives.
    const std::filesystem::path & dir() const { return dir_; }

private:
    FILE * out_ = nullptr;
    std::filesystem::path dir_;
    std::filesystem::path old_cwd_;
};

// Milliseconds since the first call, on the steady clock.
inline uint32_t bench_tick_ms()
{
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point start = Clock::now();
    return (uint32_t)std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Hands every frame straight back: nothing is shown.
inline void bench_flush(lv_display_t * disp, const lv_area_t *, uint8_t *)
{
    lv_display_flush_ready(disp);
}

// The GUI library started with a panel-sized display drawn in direct mode
// into a frame buffer in memory; it is shut down with the object.
class MemoryDisplay {
public:
    explicit MemoryDisplay(lv_tick_get_cb_t tick = bench_tick_ms, lv_display_flush_cb_t flush = bench_flush)
        : frame_((size_t)UI_SCREEN_WIDTH * UI_SCREEN_HEIGHT * 4)
    {
        lv_init();
        lv_tick_set_cb(tick);
        disp_ = lv_display_create(UI_SCREEN_WIDTH, UI_SCREEN_HEIGHT);
        lv_display_set_buffers(disp_, frame_.data(), nullptr, (uint32_t)frame_.size(), LV_DISPLAY_RENDER_MODE_DIRECT);
        lv_display_set_flush_cb(disp_, flush);
    }

    ~MemoryDisplay() { lv_deinit(); }

    MemoryDisplay(const MemoryDisplay &) = delete;
    MemoryDisplay & operator=(const MemoryDisplay &) = delete;

    lv_display_t * get() const { return disp_; }

private:
    std::vector<uint8_t> frame_;
    lv_display_t * disp_ = nullptr;
};
