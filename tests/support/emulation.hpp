// What a user-mode emulator (qemu-user, through binfmt: a cross build's
// tests run there) cannot do, found by trying it, once per process. Each
// gives the reason a test that needs it skips there, or "" where it works,
// as on every Linux machine and board.
#pragma once

#include <string>

namespace emulation {

// PR_SET_CHILD_SUBREAPER is refused (EINVAL).
const std::string & no_child_subreaper();
// posix_spawnp of a missing program reports success, the child exiting 127.
const std::string & spawn_hides_a_missing_program();
// /proc/PID/exe of another process names the emulator, not the program.
const std::string & proc_exe_names_the_emulator();

}  // namespace emulation
