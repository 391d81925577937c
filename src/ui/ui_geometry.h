/*
 * The panel's size and the main page's tile and control geometry, shared by
 * the pages and the design screen's mock-up of the main page.
 */
#ifndef UI_GEOMETRY_H
#define UI_GEOMETRY_H

#define UI_SCREEN_WIDTH 640
#define UI_SCREEN_HEIGHT 480

/* A source tile: its box, its square icon and the icon's tint while pressed. */
#define UI_TILE_W 134
#define UI_TILE_H 160
#define UI_TILE_ICON_SIZE 102
#define UI_OPA_PRESSED_TILE 188

/* A square transport control of the now-playing page. */
#define UI_CONTROL_SIZE 80

#endif /* UI_GEOMETRY_H */
