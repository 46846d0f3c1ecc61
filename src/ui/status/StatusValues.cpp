/*
 * A function-local static, created on first call, that every sheet of the process shares.
 */
#include "StatusValues.h"

namespace ui {

StatusValues& GetStatusValues() {
    static StatusValues values;
    return values;
}

}  // namespace ui
