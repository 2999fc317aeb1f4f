// The devices BASIC opens by name that this machine has: the screen
// (SCRN:, CONS:, CON), the keyboard (KYBD:) and NUL, each behind the disk's
// DiskFile seam so the file statements treat them as files. The printers
// are files of the disk; the serial ports are not there.
#pragma once

#include <memory>
#include <string>

#include "console/screen/console.h"
#include "pc/disk/disk.h"

namespace vantori::basic {

// What is written shows on the screen as PRINT shows it; a CR LF ends the
// line once.
std::unique_ptr<pc::DiskFile> ScreenDevice(Console& console);
// Reads keys as they are typed, without echo: one byte each, an extended
// key its 0 and scan code.
std::unique_ptr<pc::DiskFile> KeyboardDevice(Console& console);
// Takes everything; gives end of file at once.
std::unique_ptr<pc::DiskFile> NulDevice();

}  // namespace vantori::basic
