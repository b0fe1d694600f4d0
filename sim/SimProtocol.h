// What another process needs to talk to a running korrsim.
#pragma once
#include <windows.h>

namespace sim {

// WM_COPYDATA dwData asking the stand-in to write a screenshot of its client
// area; the data is the BMP file's path, NUL-terminated. The reply is TRUE
// when the file was written.
const ULONG_PTR kCopyScreenshot = 0x53484F54;  // 'SHOT'

// Class of the top-level window in the plain window mode.
const char kPlainWindowClass[] = "KorrSimWindow";

}  // namespace sim
