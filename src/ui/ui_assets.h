/**
 * The interface's compiled-in assets: the icon images, the label font and
 * their name tables. All are read-only; pages pass the addresses straight to
 * the GUI library.
 */
#ifndef UI_ASSETS_H
#define UI_ASSETS_H

#include "lvgl.h"

#ifdef __cplusplus
extern "C" {
#endif

/** Entries of the image name table, the used ones first. */
#define UI_IMAGE_TABLE_SIZE 54
/** Entries of the font name table. */
#define UI_FONT_TABLE_SIZE 20

typedef struct {
    const char *name;
    const lv_image_dsc_t *img;
} ui_image_entry_t;

typedef struct {
    const char *name;
    const lv_font_t *font;
} ui_font_entry_t;

/* Icons: ARGB8888, straight alpha, on a transparent background. */
#define UI_IMAGE(name, width, height) LV_IMAGE_DECLARE(img_ico_##name);
#include "ui/assets/image_list.h"
#undef UI_IMAGE

/* Labels with the fixed Chinese texts, the password bullet and ASCII. */
LV_FONT_DECLARE(ui_font_font_main)

/** Image names ("ico_..."), then empty entries (null name and image). */
extern const ui_image_entry_t images[UI_IMAGE_TABLE_SIZE];
/** "font_main" and the built-in "MONTSERRAT_12" ... "MONTSERRAT_48". */
extern const ui_font_entry_t fonts[UI_FONT_TABLE_SIZE];

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* UI_ASSETS_H */
