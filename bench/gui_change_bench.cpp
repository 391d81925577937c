// What a change of a label or a style costs, and whether it grows with the
// number of objects on the screen: on a 640 x 480 memory display,
//   - a bare scene: 10 changes of one label, each followed by a frame
//     (lv_refr_now), on a screen that also holds an lv_list of 0, 20, 100
//     and 400 buttons;
//   - the main page's list page with 0, 20, 100 and 400 rows: one change of
//     its count label, then a frame;
//   - building the main page (main_page_build), filling one Airable row and
//     building one WiFi row.
// Each section prints its time per operation. Run under callgrind, each
// section is also dumped on its own, so that bench/callgrind_sections.sh
// gives its instructions per operation (deterministic, unlike the times).
// Run from anywhere; it works in a temporary directory. The page's own log
// is thrown away; the figures go to standard output.
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "lvgl.h"
#include "page_bench_env.hpp"
#include "ui/ui_data_update.h"
#include "user/ui_page/ui_page_main_private.h"
#include "user/ui_page/ui_page_wifi_tree.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSizes[] = {0, 20, 100, 400};
constexpr int kSceneChanges = 10;  // label changes, each with its frame, of one bare scene
constexpr int kRepeats = 20;       // operations per section
constexpr int kWarmup = 3;
constexpr int kRowsPerSection = 20;

// Runs `op` `ops` times as one section: its time per operation goes to
// `out`, and under callgrind its instructions to a dump of its own named
// "<name> x<ops>" (callgrind_sections.sh divides by the count).
template <typename Op> void section(FILE * out, const std::string & name, int ops, Op && op)
{
    CALLGRIND_ZERO_STATS;
    const Clock::time_point t0 = Clock::now();
    for (int i = 0; i < ops; i++) {
        op(i);
    }
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / ops;
    const std::string dump = name + " x" + std::to_string(ops);
    CALLGRIND_DUMP_STATS_AT(dump.c_str());
    std::fprintf(out, "%-48s %10.1f us\n", name.c_str(), us);
}

void bare_scene(FILE * out, lv_display_t * disp)
{
    lv_obj_t * root = lv_screen_active();
    for (int buttons : kSizes) {
        lv_obj_t * scr = lv_obj_create(nullptr);
        lv_screen_load(scr);
        lv_obj_t * label = lv_label_create(scr);
        lv_obj_set_pos(label, 420, 20);
        lv_obj_t * list = lv_list_create(scr);
        lv_obj_set_size(list, 360, 440);
        lv_obj_set_pos(list, 20, 20);
        for (int i = 0; i < buttons; i++) {
            char text[32];
            std::snprintf(text, sizeof text, "Button %d", i);
            lv_list_add_button(list, LV_SYMBOL_AUDIO, text);
        }
        int counter = 0;
        const auto op = [&](int) {
            for (int c = 0; c < kSceneChanges; c++) {
                lv_label_set_text_fmt(label, "Value %d", counter++ % 1000);
                lv_refr_now(disp);
            }
        };
        lv_refr_now(disp);
        for (int i = 0; i < kWarmup; i++) op(i);
        section(out, "bare scene, " + std::to_string(buttons) + " buttons", kRepeats, op);
        lv_screen_load(root);
        lv_obj_delete(scr);
    }
}

list_msg_item_t * row_item(int i)
{
    auto * item = static_cast<list_msg_item_t *>(std::calloc(1, sizeof(list_msg_item_t)));
    item->type = i % 2 == 0 ? LIST_MSG_TYPE_PLAYABLE : '1';
    std::snprintf(item->name, sizeof item->name, "Station number %d of the list", i);
    return item;
}

void list_page(FILE * out, lv_display_t * disp)
{
    lv_ui_page_main_t * m = &lv_ui_page_main;
    lv_obj_scroll_to_x(m->pager, MAIN_PAGE_AIRABLE_LIST * UI_SCREEN_WIDTH, LV_ANIM_OFF);
    for (int rows : kSizes) {
        clean_list_items();
        for (int i = 0; i < rows; i++) add_msg_item(row_item(i), 1, i % 2);
        int counter = 0;
        const auto op = [&](int) {
            char text[32];
            std::snprintf(text, sizeof text, "%d-%d/%d", counter % 100 + 1, counter % 100 + 20, rows);
            counter++;
            lv_label_set_text(m->page_3_count, text);
            lv_refr_now(disp);
        };
        lv_refr_now(disp);
        for (int i = 0; i < kWarmup; i++) op(i);
        section(out, "list page label change, " + std::to_string(rows) + " rows", kRepeats, op);
    }
    clean_list_items();
}

void builds(FILE * out, lv_display_t * disp)
{
    lv_ui_page_main_t * m = &lv_ui_page_main;
    // The second build: fonts and pictures are loaded as on any later visit.
    lv_obj_delete(m->page_root);
    section(out, "main_page_build", 1, [](int) { main_page_build(); });
    lv_refr_now(disp);

    lv_obj_scroll_to_x(m->pager, MAIN_PAGE_AIRABLE_LIST * UI_SCREEN_WIDTH, LV_ANIM_OFF);
    clean_list_items();
    for (int i = 0; i < kWarmup; i++) add_msg_item(row_item(i), 1, 1);
    int next = kWarmup;
    section(out, "one Airable row", kRowsPerSection, [&](int) {
        add_msg_item(row_item(next), 1, next % 2);
        next++;
    });
    clean_list_items();

    lv_obj_t * wifi_screen = lv_obj_create(nullptr);
    lv_ui_page_wifi_t wifi{};
    wifi_page_tree_build(wifi_screen, &wifi);
    wifi_row_t row{};
    for (int i = 0; i < kWarmup; i++) wifi_row_build(wifi.other_list, "Warm-up", 8, 1, &row);
    section(out, "one WiFi row", kRowsPerSection,
            [&](int i) { wifi_row_build(wifi.other_list, "Living-Room", 6 + i % 5, i % 2, &row); });
    lv_obj_delete(wifi_screen);
}

}  // namespace

int main()
{
    const PageBenchEnv env("change-bench");
    if (!env.ok()) {
        return 1;
    }
    FILE * out = env.out();

    const MemoryDisplay display;
    lv_display_t * disp = display.get();

    std::fprintf(out, "time per operation (under callgrind: see callgrind_sections.sh for instructions)\n");
    bare_scene(out, disp);
    ui_user_init();
    lv_refr_now(disp);
    list_page(out, disp);
    builds(out, disp);

    return 0;
}
