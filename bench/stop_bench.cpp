// The interface's stop with a killall that never returns: how long from
// SIGINT to the end of the process. The interface runs on the virtual panel
// in a temporary folder, with a killall first on PATH that sleeps for ten
// minutes; for comparison one that answers at once and none at all. No
// killall here signals anything, but the interface binds the framework
// socket: run it through test_isolate (tests/support), as the tests that
// start the interface are. The figures go to standard output.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char * kReady = "ui_user_init done !";
constexpr auto kStartLimit = std::chrono::seconds(60);
constexpr auto kStopLimit = std::chrono::seconds(120);

// Starts the interface in `dir` with `path`; its pid and the read end of its
// standard output.
pid_t start(const fs::path & dir, const std::string & path, int * out_fd)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return -1;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        const int null_fd = open("/dev/null", O_WRONLY);
        dup2(null_fd, STDERR_FILENO);
        close(fds[0]);
        if (chdir(dir.c_str()) != 0) {
            _exit(127);
        }
        const std::string card = "LV_LINUX_DRM_CARD=" + (dir / "panel.bmp").string();
        const std::string path_env = "PATH=" + path;
        char * const envp[] = {const_cast<char *>(card.c_str()), const_cast<char *>(path_env.c_str()), nullptr};
        char * const argv[] = {const_cast<char *>(BENCH_QUORVEX), nullptr};
        execve(BENCH_QUORVEX, argv, envp);
        _exit(127);
    }
    close(fds[1]);
    *out_fd = fds[0];
    return pid;
}

// Reads the output until `text` shows or the limit passes.
bool wait_for(int fd, const char * text, Clock::duration limit, std::string * seen)
{
    const Clock::time_point end = Clock::now() + limit;
    char buf[4096];
    while (seen->find(text) == std::string::npos && Clock::now() < end) {
        struct pollfd pfd = {fd, POLLIN, 0};
        if (poll(&pfd, 1, 100) > 0) {
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n <= 0) {
                return false;
            }
            seen->append(buf, (size_t)n);
        }
    }
    return seen->find(text) != std::string::npos;
}

// Milliseconds from SIGINT to the end of the interface, or -1.
double stop_ms(const fs::path & dir, const std::string & path)
{
    int fd = -1;
    const pid_t pid = start(dir, path, &fd);
    std::string seen;
    if (pid < 0 || !wait_for(fd, kReady, kStartLimit, &seen)) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    const Clock::time_point t0 = Clock::now();
    kill(pid, SIGINT);
    const Clock::time_point end = t0 + kStopLimit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            close(fd);
            return -1;
        }
        wait_for(fd, "\n\n\n", std::chrono::milliseconds(5), &seen);
    }
    close(fd);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void killall_does(const fs::path & bin, const char * body)
{
    fs::create_directories(bin);
    std::ofstream(bin / "killall") << "#!/bin/sh\n" << body;
    fs::permissions(bin / "killall", fs::perms::owner_all);
}

}  // namespace

int main()
{
    std::string tmpl = "/tmp/quorvex-stop-bench-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path dir = tmpl;
    fs::copy_file(BENCH_FONT, dir / "HarmonyOS_Sans_SC_Medium.ttf");
    fs::copy_file(BENCH_BACKGROUND, dir / "background_image_8.png");
    const struct {
        const char * name;
        const char * body;  // null: no killall on PATH
    } cases[] = {
        {"killall answers", "exit 1\n"},
        {"no killall", nullptr},
        {"killall hangs", "exec sleep 600\n"},
    };
    std::printf("SIGINT to the end of the interface\n");
    for (const auto & c : cases) {
        const fs::path bin = dir / "bin";
        fs::remove_all(bin);
        fs::create_directories(bin);
        if (c.body != nullptr) {
            killall_does(bin, c.body);
        }
        const std::string path = c.body != nullptr ? bin.string() + ":/usr/bin:/bin" : bin.string();
        const double ms = stop_ms(dir, path);
        if (ms < 0) {
            std::printf("%-16s did not end within %lld s\n", c.name, (long long)kStopLimit.count());
        } else {
            std::printf("%-16s %6.0f ms\n", c.name, ms);
        }
    }
    fs::remove_all(dir);
    return 0;
}
