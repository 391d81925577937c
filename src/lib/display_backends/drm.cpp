#include "lib/display_backends/drm.h"

#include <stdlib.h>

#include "fw/fw_common.h"
#include "lib/simulator_util.h"

#define DRM_CARD_ENV "LV_LINUX_DRM_CARD"
#define DRM_CARD_DEFAULT "/dev/dri/card0"
#define DRM_FIRST_CONNECTED (-1)

int32_t backend_init_drm(backend_t *backend)
{
    LV_ASSERT_NULL(backend);
    backend->handle->display = (display_backend_t *)calloc(1, sizeof(display_backend_t));
    LV_ASSERT_NULL(backend->handle->display);
    backend->handle->display->init_display = init_drm;
    backend->handle->display->run_loop = run_loop_drm;
    backend->name = "DRM";
    backend->type = BACKEND_TYPE_DISPLAY;
    return 0;
}

lv_display_t *init_drm(void)
{
    const char *card = getenv_default(DRM_CARD_ENV, DRM_CARD_DEFAULT);
    lv_display_t *display = lv_linux_drm_create();
    if (display == NULL) {
        return NULL;
    }
    /* A card that cannot be opened leaves a display without output; the
     * interface runs on regardless. */
    lv_linux_drm_set_file(display, card, DRM_FIRST_CONNECTED);
    return display;
}

void run_loop_drm(void)
{
    for (;;) {
        fw_sleep_ms(lv_timer_handler());
    }
}
