// Opening a path below a directory without ever leaving it: not by "..",
// not by an absolute path, not by a symbolic link that leads out. This is
// the disk's boundary; every name a program gives goes through here.
#pragma once

#include <sys/types.h>

#include <string>

namespace vantori::pc {

// openat of `relative` (no leading "/"; "" the directory itself) below
// `top`, where no step of the resolution may lead outside `top`. A symbolic
// link inside that stays inside is followed; one that leads out, or a
// path that would, fails with EXDEV (ELOOP where the kernel cannot check
// links, which are then never followed). The descriptor is close-on-exec.
// -1 and errno on failure.
int OpenBeneath(int top, const std::string& relative, int flags, mode_t mode = 0);

// The BASIC message for a failure of the boundary or the host: leaving the
// disk is "Permission denied"; `missing` names what ENOENT means here
// ("File not found" or "Path not found").
std::string DiskErrorMessage(int error, const char* missing);

}  // namespace vantori::pc
