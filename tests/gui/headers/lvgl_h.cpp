// Preprocessed, not compiled: what lvgl.h declares, for namecheck.
#include "lvgl.h"
