// Library-internal view of a style's property list.
#pragma once

#include <cstdint>

#include "lvgl.h"

namespace gui::style {

// has_group: one bit per set of properties (the id modulo 32) that a style
// may hold, so that most lookups of a property it lacks end without a search.
inline uint32_t group_bit(lv_style_prop_t prop)
{
    return 1U << (prop % 32U);
}

// False when `style` certainly lacks `prop`: the resolution of a property
// over an object's styles skips those without a call.
inline bool may_hold(const lv_style_t * style, lv_style_prop_t prop)
{
    return (style->has_group & group_bit(prop)) != 0;
}

}  // namespace gui::style
