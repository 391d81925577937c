/*
 * The command helpers the whole WiFi module runs its tools through, with the
 * time limits of the calling thread: the workers' long one, and on the GUI
 * thread a second that shrinks to a quarter once a tool did not answer,
 * until one answers again. Also the start of the module's workers.
 */
#include <errno.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>

#include "wifi/wifi_scanner_internal.h"

#define SEARCH_LINE_LEN 512
#define FORMAT_LEN 512
#define TOOL_NAME_LEN 32
#define EACH_LINE_LEN 256
#define WORKER_STACK 65536

/* shell_getline's line: one per thread, so the GUI thread and the workers
 * never write into each other's result. */
static thread_local char buf[256];

/* Set on the workers, whose commands may take longer. */
static thread_local bool on_worker = false;
/* GUI thread only: the limits of its commands. */
static cmd_answers_t gui_answers = {WIFI_ANSWER_TIMEOUT_MS, WIFI_SILENT_TIMEOUT_MS, false};

static void strip_line_end(char *line)
{
    size_t len = strlen(line);
    while (len > 0 && (line[len - 1] == '\n' || line[len - 1] == '\r')) {
        line[--len] = '\0';
    }
}

/* The limit of the calling thread's next command. */
int32_t wifi_command_limit(void)
{
    if (on_worker) {
        return WIFI_CMD_TIMEOUT_MS;
    }
    return cmd_answers_limit(&gui_answers);
}

/* On the GUI thread: how a command of `tool` ended. The first that is cut
 * off is logged; then the short limit holds until one answers again. */
static void note_answer(const char *tool, bool answered)
{
    if (on_worker) {
        return;
    }
    if (cmd_answers_note(&gui_answers, answered)) {
        printf("[WiFi] %s did not answer within %d ms\n", tool, (int)WIFI_ANSWER_TIMEOUT_MS);
    }
}

/* The program a shell text runs: its first word, cut to fit. */
static const char *tool_of(const char *command, char *out, size_t cap)
{
    snprintf(out, cap, "%.*s", (int)strcspn(command, " "), command);
    return out;
}

/* cmd_close, noting whether the command answered within its limit. */
int wifi_close_noted(cmd_pipe_t *pipe, const char *tool)
{
    errno = 0;
    int status = cmd_close(pipe);
    note_answer(tool, !(status == -1 && errno == ETIMEDOUT));
    return status;
}

/* First line of an opened command into buf; the rest of the output is
 * dropped and the command waited for. */
static char *first_line(cmd_pipe_t *pipe, int opened, const char *tool)
{
    buf[0] = '\0';
    if (opened != 0) {
        return buf;
    }
    if (cmd_gets(pipe, buf, sizeof(buf)) == NULL) {
        buf[0] = '\0';
    }
    strip_line_end(buf);
    wifi_close_noted(pipe, tool);
    return buf;
}

int wifi_exited_ok(int status)
{
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

char *shell_getline(const char *command)
{
    cmd_pipe_t pipe;
    char tool[TOOL_NAME_LEN];
    return first_line(&pipe, cmd_open(&pipe, command, wifi_command_limit()), tool_of(command, tool, sizeof(tool)));
}

char *argv_getline(const char *const argv[])
{
    cmd_pipe_t pipe;
    return first_line(&pipe, cmd_open_argv(&pipe, argv, wifi_command_limit()), argv[0]);
}

char *shell_getline_fmt(const char *format, ...)
{
    char command[FORMAT_LEN];
    va_list args;
    va_start(args, format);
    int len = vsnprintf(command, sizeof(command), format, args);
    va_end(args);
    if (len < 0 || (size_t)len >= sizeof(command)) {
        buf[0] = '\0';
        return buf;
    }
    return shell_getline(command);
}

int shell_search_within(const char *command, const char *text, int32_t limit_ms)
{
    cmd_pipe_t pipe;
    if (cmd_open(&pipe, command, limit_ms) != 0) {
        return 0;
    }
    int found = 0;
    char line[SEARCH_LINE_LEN];
    while (cmd_gets(&pipe, line, sizeof(line)) != NULL) {
        found |= strstr(line, text) != NULL;
    }
    char tool[TOOL_NAME_LEN];
    wifi_close_noted(&pipe, tool_of(command, tool, sizeof(tool)));
    return found;
}

int shell_search(const char *command, const char *text)
{
    return shell_search_within(command, text, wifi_command_limit());
}

int shell_succeeds(const char *command)
{
    errno = 0;
    int status = cmd_run_timeout(command, wifi_command_limit());
    char tool[TOOL_NAME_LEN];
    note_answer(tool_of(command, tool, sizeof(tool)), !(status == -1 && errno == ETIMEDOUT));
    return wifi_exited_ok(status);
}

void wifi_worker_limits(void)
{
    on_worker = true;
}

void wifi_reset_answers(void)
{
    gui_answers.silent = false;
}

/* One chunk of output as cmd_gets reads it; *ended is false when it filled
 * the buffer short of a newline. The chunk may hold NUL bytes, so its length
 * is not strlen's: a byte past the chunk that cmd_gets leaves alone tells
 * whether it was filled. */
static char *read_chunk(cmd_pipe_t *pipe, char *chunk, size_t size, bool *ended)
{
    chunk[size - 1] = '\n';
    chunk[size - 2] = '\n';
    if (cmd_gets(pipe, chunk, size) == NULL) {
        return NULL;
    }
    *ended = chunk[size - 1] != '\0' || chunk[size - 2] == '\n';
    chunk[size - 1] = '\0';
    return chunk;
}

int wifi_read_line(cmd_pipe_t *pipe, char *line, size_t size)
{
    bool ended = true;
    if (size < 2 || read_chunk(pipe, line, size, &ended) == NULL) {
        return 0;
    }
    char tail[SEARCH_LINE_LEN];
    while (!ended && read_chunk(pipe, tail, sizeof(tail), &ended) != NULL) {
    }
    return 1;
}

void wifi_each_line(const char *command, wifi_line_fn_t parse, void *ctx)
{
    cmd_pipe_t pipe;
    if (cmd_open(&pipe, command, WIFI_CMD_TIMEOUT_MS) != 0) {
        return;
    }
    char line[EACH_LINE_LEN];
    while (wifi_read_line(&pipe, line, sizeof(line))) {
        parse(line, ctx);
    }
    cmd_close(&pipe);
}

int wifi_start_worker(void *(*worker)(void *))
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, WORKER_STACK);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    pthread_t tid;
    int rc = pthread_create(&tid, &attr, worker, NULL) == 0 ? 0 : -1;
    pthread_attr_destroy(&attr);
    return rc;
}
