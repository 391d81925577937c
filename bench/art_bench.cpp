// The GUI thread's cost of cover art and background pictures that are
// large, or that cannot be decoded: the main page on a 640 x 480 memory
// display, the GUI timers run by hand. Each case runs in a process of its
// own, so that its peak memory is its own. For each it prints the median
// and worst milliseconds of the GUI work per event (an Airable art refresh
// with the frame after it, or one frame of the page) and the process's
// peak resident memory:
//   - an Airable station playing with an unchanged 4096 x 4096 JPEG, baseline
//     or progressive, as its art: the refresh that every 22nd record brings;
//   - a truncated PNG declaring 4096 x 4096 as the Airable art: one frame
//     of the first now-playing page after the refresh;
//   - a 4096 x 4096 PNG under AirPlay's "artwork.jpg": one frame of that
//     page after the title change;
//   - a truncated PNG declaring 4096 x 4096 as the home page's background:
//     one frame of the home page.
// Run from anywhere; it works in a temporary directory.
#include <png.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include <jpeglib.h>

#include "lvgl.h"
#include "page_bench_env.hpp"
#include "ui/ui_data_update.h"
#include "user/ui_page/ui_page_main_private.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kSide = 4096;
constexpr int kRefreshes = 5;
constexpr int kFrames = 20;
constexpr int kRecordsPerRefresh = 22;
constexpr uint32_t kArtDelayMs = 1000;
constexpr int kJpegQuality = 90;

uint32_t g_now_ms = 0;

uint32_t tick_ms()
{
    return g_now_ms;
}

// Runs the GUI timers over `ms` of the test clock.
void run_for(uint32_t ms)
{
    for (uint32_t t = 0; t < ms; t += 10) {
        g_now_ms += 10;
        lv_timer_handler();
    }
}

// A picture of soft gradients, so that it compresses as a photograph does.
uint8_t channel(int x, int y, int c)
{
    return (uint8_t)((x * (c + 1) + y * (3 - c)) / 24);
}

bool write_jpeg(const char * path, int side, bool progressive)
{
    FILE * f = std::fopen(path, "wb");
    if (f == nullptr) return false;
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = (JDIMENSION)side;
    cinfo.image_height = (JDIMENSION)side;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, kJpegQuality, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row((size_t)side * 3);
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
            for (int c = 0; c < 3; c++) row[(size_t)x * 3 + c] = channel(x, y, c);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}

bool write_png(const char * path, int side, size_t keep_bytes = 0)
{
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = (png_uint_32)side;
    img.height = (png_uint_32)side;
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> px((size_t)side * side * 3);
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
            for (int c = 0; c < 3; c++) px[((size_t)y * side + x) * 3 + c] = channel(x, y, c);
        }
    }
    if (!png_image_write_to_file(&img, path, 0, px.data(), 0, nullptr)) return false;
    if (keep_bytes > 0) fs::resize_file(path, keep_bytes);
    return true;
}

// A PNG declaring side x side whose data stops after its first bytes.
bool write_truncated_png(const char * path, int side)
{
    constexpr size_t kKept = 4096;
    return write_png(path, side, kKept);
}

player_ui_info_t station()
{
    player_ui_info_t info{};
    info.state = 1;
    std::snprintf(info.text1, sizeof info.text1, "%s", "Live radio");
    std::snprintf(info.text2, sizeof info.text2, "%s", "Aurora FM");
    info.len1 = (uint16_t)std::strlen(info.text1);
    info.len2 = (uint16_t)std::strlen(info.text2);
    info.channels = 2;
    info.sample_rate = 48000;
    info.bit_rate = 128;
    return info;
}

void airable_records(int n)
{
    const player_ui_info_t info = station();
    for (int i = 0; i < n; i++) airable_now_playing_show(&info);
}

void show_page(int page)
{
    lv_obj_scroll_to_x(lv_ui_page_main.pager, page * UI_SCREEN_WIDTH, LV_ANIM_OFF);
    lv_refr_now(lv_display_get_default());
}

double ms_of(const std::function<void()> & work)
{
    const Clock::time_point t0 = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// One frame of the whole screen, as an animation on the page would cause.
double frame_ms()
{
    return ms_of([] {
        lv_obj_invalidate(lv_screen_active());
        lv_refr_now(lv_display_get_default());
    });
}

std::vector<double> airable_refreshes()
{
    ui_run_page.app_id = 5;
    ui_run_page.airable_mode = AIRABLE_MODE_RADIO;
    show_page(MAIN_PAGE_PLAYING_1);
    airable_records(kRecordsPerRefresh);  // the first refresh reads the art
    lv_refr_now(lv_display_get_default());
    std::vector<double> ms;
    for (int i = 0; i < kRefreshes; i++) {
        ms.push_back(ms_of([] {
            airable_records(kRecordsPerRefresh);
            lv_refr_now(lv_display_get_default());
        }));
    }
    return ms;
}

std::vector<double> frames()
{
    std::vector<double> ms;
    for (int i = 0; i < kFrames; i++) ms.push_back(frame_ms());
    return ms;
}

std::vector<double> airable_frames()
{
    ui_run_page.app_id = 5;
    show_page(MAIN_PAGE_PLAYING_1);
    airable_records(kRecordsPerRefresh);
    return frames();
}

std::vector<double> airplay_frames()
{
    player_ui_info_t info{};
    info.state = 1;
    std::snprintf(info.text1, sizeof info.text1, "%s", "Harbour Lights");
    info.len1 = (uint16_t)std::strlen(info.text1);
    show_page(MAIN_PAGE_PLAYING_1);
    airplay_ui_event_cb(&info);
    run_for(kArtDelayMs + 100);
    return frames();
}

struct Case {
    const char * what;
    const char * event;
    const char * picture;  // made once, in the pictures folder
    const char * as;       // the name the page reads it under
    std::function<std::vector<double>()> run;
};

const Case kCases[] = {
    {"unchanged 4096 x 4096 baseline JPEG as the Airable art", "refresh (22 records and the frame after)",
     "baseline.jpg", "artwork", airable_refreshes},
    {"unchanged 4096 x 4096 progressive JPEG as the Airable art", "refresh (22 records and the frame after)",
     "progressive.jpg", "artwork", airable_refreshes},
    {"truncated PNG declaring 4096 x 4096 as the Airable art", "frame of the now-playing page", "truncated.png",
     "artwork", airable_frames},
    {"4096 x 4096 PNG named artwork.jpg (AirPlay)", "frame of the now-playing page", "large.png", "artwork.jpg",
     airplay_frames},
    {"truncated PNG declaring 4096 x 4096 as the background", "frame of the home page", "truncated.png",
     "background_image_8.png", frames},
};

constexpr const char * kPictures = "pictures";

bool make_pictures()
{
    fs::create_directory(kPictures);
    const std::string dir = std::string(kPictures) + "/";
    return write_jpeg((dir + "progressive.jpg").c_str(), kSide, true) &&
           write_jpeg((dir + "baseline.jpg").c_str(), kSide, false) &&
           write_truncated_png((dir + "truncated.png").c_str(), kSide) && write_png((dir + "large.png").c_str(), kSide);
}

// In a process of its own, in the working folder with the case's picture.
int run_case(const Case & c, FILE * out)
{
    const MemoryDisplay display(tick_ms);
    lv_display_t * disp = display.get();
    ui_user_init();
    lv_refr_now(disp);

    std::vector<double> ms = c.run();
    std::sort(ms.begin(), ms.end());
    struct rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    std::fprintf(out, "%s: per %s median %.1f ms, worst %.1f ms; peak memory %.0f MB\n", c.what, c.event,
                 ms[ms.size() / 2], ms.back(), (double)ru.ru_maxrss / 1024.0);
    std::fflush(out);
    return 0;
}

}  // namespace

int main()
{
    const PageBenchEnv env("art-bench");
    if (!env.ok() || !make_pictures()) {
        std::perror("preparing the pictures");
        return 1;
    }
    fs::copy_file("background_image_8.png", std::string(kPictures) + "/background.png");
    int failed = 0;
    for (const Case & c : kCases) {
        fs::copy_file(std::string(kPictures) + "/" + c.picture, c.as, fs::copy_options::overwrite_existing);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("fork");
            return 1;
        }
        if (pid == 0) {
            _exit(run_case(c, env.out()));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
        fs::remove("artwork");
        fs::remove("artwork.jpg");
        fs::copy_file(std::string(kPictures) + "/background.png", "background_image_8.png",
                      fs::copy_options::overwrite_existing);
    }
    return failed;
}
