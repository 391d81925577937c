#include "ui/ui_run_state.h"

ui_run_page_t ui_run_page;
