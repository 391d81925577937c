/*
 * UI start-up and the two page timers (the run-state record they drive is
 * in ui/ui_run_state.h).
 *
 * Page cadence: every fifth counted tick of the 10 ms timer raises the 50 ms
 * flag; the 2 ms timer consumes it and runs the main page's run hook (while
 * main_run is 2), then the current page's run hook (while its status is 2..4).
 */
#ifndef UI_DATA_UPDATE_H
#define UI_DATA_UPDATE_H

#include <stdint.h>

#include "lvgl.h"
#include "ui/ui_geometry.h"
#include "ui/ui_run_state.h"
#include "user/ui_page/page_status_ctrl.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Periods of the two page timers, in milliseconds. */
#define UI_TICK_TIMER_PERIOD_MS 10
#define UI_RUN_TIMER_PERIOD_MS 2
/* 10 ms ticks per page-run flag. */
#define UI_TICKS_PER_RUN 5

/* Page framework start-up, then the two page timers. Called once by main. */
void ui_user_init(void);

/* 10 ms timer: counts ticks and raises the 50 ms flag on every fifth. */
void update_label_timer_cb(lv_timer_t *timer);
/* 2 ms timer: consumes the flag and runs the page hooks. */
void update_ui_timer_cb(lv_timer_t *timer);

/* The same two operations under a second name. */
void ui_timer_tick_cnt_fn(lv_timer_t *timer);
void ui_timer_tick_run_fn(lv_timer_t *timer);

#ifdef __cplusplus
}
#endif

#endif /* UI_DATA_UPDATE_H */
