// The window manager's side of painting: every window's surface, kept the size of its client
// area, the part of it waiting to be painted, and the system colours' brushes.
#pragma once

#include <windows.h>

#include <functional>

#include "window_table.h"

namespace winplat::user {

// A brush handle, or a system colour given as (HBRUSH)(COLOR_x + 1), as a brush handle.
HBRUSH BrushOf(HBRUSH brush);

// Gives a window a surface of its client area's size, the whole area to be painted and
// erased: after it is made or resized. The caller holds the lock.
void ResurfaceLocked(Window& window);

// Marks the whole client area of a window and of its descendants to be painted and erased: a
// window shown.
void InvalidateTree(HWND window);

// The first visible window of a thread with something to paint that `admits` lets through, or
// nullptr. The caller holds the lock.
HWND NextToPaintLocked(DWORD thread, const std::function<bool(HWND)>& admits);

}  // namespace winplat::user
