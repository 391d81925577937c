#include "emulation.hpp"

#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

extern char ** environ;

namespace emulation {

namespace {

constexpr const char * kUnder = "under user-mode emulation: ";

// The exit status of a child that runs `probe`, or -1.
template <typename Probe> int in_child(Probe probe)
{
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(probe());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

std::string link_of(const std::string & path)
{
    char target[PATH_MAX];
    const ssize_t n = readlink(path.c_str(), target, sizeof(target));
    return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

}  // namespace

const std::string & no_child_subreaper()
{
    // In a child, so that this process stays as it was.
    static const std::string reason =
        in_child([] { return prctl(PR_SET_CHILD_SUBREAPER, 1) != 0 && errno == EINVAL ? 1 : 0; }) == 1
            ? std::string(kUnder) + "PR_SET_CHILD_SUBREAPER is refused"
            : "";
    return reason;
}

const std::string & spawn_hides_a_missing_program()
{
    static const std::string reason = [] {
        char name[] = "quorvex-no-such-program";
        char * const argv[] = {name, nullptr};
        pid_t pid = -1;
        if (posix_spawnp(&pid, name, nullptr, nullptr, argv, environ) != 0) {
            return std::string();
        }
        waitpid(pid, nullptr, 0);
        return std::string(kUnder) + "posix_spawnp of a missing program reports success";
    }();
    return reason;
}

const std::string & proc_exe_names_the_emulator()
{
    static const std::string reason = [] {
        // A child of this process runs the same program.
        int ready[2];
        if (pipe(ready) != 0) {
            return std::string();
        }
        const pid_t pid = fork();
        if (pid == 0) {
            char byte = 0;
            close(ready[1]);
            _exit(read(ready[0], &byte, 1) < 0 ? 1 : 0);
        }
        close(ready[0]);
        // The emulator answers for this process's own link with the
        // program's path.
        const bool differ = pid > 0 && link_of("/proc/self/exe") != link_of("/proc/" + std::to_string(pid) + "/exe");
        close(ready[1]);
        if (pid > 0) {
            waitpid(pid, nullptr, 0);
        }
        return differ ? std::string(kUnder) + "/proc/PID/exe names the emulator" : std::string();
    }();
    return reason;
}

}  // namespace emulation
