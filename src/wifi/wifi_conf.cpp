/*
 * The supplicant's configuration file, the one file the connection worker
 * writes itself. It needs two lines: the control interface, without which
 * wpa_cli cannot reach the supplicant, and update_config=1, without which
 * save_config keeps no joined network. The file is written whole or not at
 * all (a temporary file in the same folder, synced, renamed over it), so a
 * stop at any moment leaves either the old file or the new one; a file that
 * lacks a line gets it and keeps everything else, above all the networks
 * saved in it.
 */
#include <errno.h>
#include <fcntl.h>
#include <libgen.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "wifi/wifi_scanner_internal.h"

/* A configuration larger than this is not one this module wrote: it is left
 * as it is rather than read in part. */
#define CONF_MAX 65536
#define FRESH_MODE 0600
/* More than the lines a repair adds. */
#define REPAIR_ROOM 256

typedef struct {
    const char *key; /* a line setting it counts, whatever its value */
    const char *line;
} conf_line_t;

static const conf_line_t needed[] = {
    {"ctrl_interface=", "ctrl_interface=/var/run/wpa_supplicant\n"},
    {"update_config=", "update_config=1\n"},
};
#define NEEDED_COUNT (sizeof(needed) / sizeof(needed[0]))

/* Whether a line of text[0, len) sets `key` (leading blanks allowed). */
static bool sets_key(const char *text, size_t len, const char *key)
{
    size_t key_len = strlen(key);
    for (size_t at = 0; at < len;) {
        const char *nl = (const char *)memchr(text + at, '\n', len - at);
        size_t end = nl != NULL ? (size_t)(nl - text) : len;
        size_t word = at;
        while (word < end && (text[word] == ' ' || text[word] == '\t')) {
            word++;
        }
        if (end - word >= key_len && memcmp(text + word, key, key_len) == 0) {
            return true;
        }
        at = end + 1;
    }
    return false;
}

/* Where the missing lines go: before the first network block, so that they
 * stay global settings; at the end when there is none. */
static size_t insertion_point(const char *text, size_t len)
{
    for (size_t at = 0; at < len;) {
        const char *nl = (const char *)memchr(text + at, '\n', len - at);
        size_t end = nl != NULL ? (size_t)(nl - text) : len;
        if (end - at >= strlen("network=") && memcmp(text + at, "network=", strlen("network=")) == 0) {
            return at;
        }
        at = end + 1;
    }
    return len;
}

static bool append(char *out, size_t cap, size_t *used, const char *text, size_t len)
{
    if (len > cap - *used) {
        return false;
    }
    memcpy(out + *used, text, len);
    *used += len;
    return true;
}

size_t wifi_conf_repair(const char *text, size_t len, char *out, size_t cap)
{
    bool missing[NEEDED_COUNT];
    bool any = false;
    for (size_t i = 0; i < NEEDED_COUNT; i++) {
        missing[i] = !sets_key(text, len, needed[i].key);
        any = any || missing[i];
    }
    if (!any) {
        return 0;
    }
    size_t at = insertion_point(text, len);
    size_t used = 0;
    bool fits = append(out, cap, &used, text, at);
    if (at > 0 && text[at - 1] != '\n') {
        fits = fits && append(out, cap, &used, "\n", 1);
    }
    for (size_t i = 0; i < NEEDED_COUNT; i++) {
        if (missing[i]) {
            fits = fits && append(out, cap, &used, needed[i].line, strlen(needed[i].line));
        }
    }
    fits = fits && append(out, cap, &used, text + at, len - at);
    return fits ? used : (size_t)-1;
}

int wifi_write_all(int fd, const char *text, size_t len)
{
    while (len > 0) {
        ssize_t put = write(fd, text, len);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return 0;
        }
        text += put;
        len -= (size_t)put;
    }
    return 1;
}

/* The folder of path synced, so that the rename outlives a power cut. */
static void sync_folder(const char *path)
{
    char copy[PATH_MAX];
    snprintf(copy, sizeof(copy), "%s", path);
    int fd = open(dirname(copy), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

/* Puts text in place of path's file in one step; -1 leaves the file as it
 * was. */
static int replace_file(const char *path, const char *text, size_t len, mode_t mode)
{
    char temp[PATH_MAX];
    if (snprintf(temp, sizeof(temp), "%s.XXXXXX", path) >= (int)sizeof(temp)) {
        errno = ENAMETOOLONG;
        return -1;
    }
    int fd = mkostemp(temp, O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    bool ok = fchmod(fd, mode) == 0 && wifi_write_all(fd, text, len) && fsync(fd) == 0;
    int err = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && rename(temp, path) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        unlink(temp);
        errno = err;
        return -1;
    }
    sync_folder(path);
    return 0;
}

/* The file's bytes into text (CONF_MAX at most); their count, or -1 with
 * errno (ENOENT: no file; EFBIG: too large; EINVAL: not a regular file). */
static ssize_t read_conf(const char *path, char *text, mode_t *mode)
{
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    struct stat st;
    ssize_t len = -1;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        errno = EINVAL;
    } else {
        *mode = st.st_mode & 07777;
        len = 0;
        while (len <= CONF_MAX) {
            ssize_t got = read(fd, text + len, CONF_MAX + 1 - (size_t)len);
            if (got > 0) {
                len += got;
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                len = -1;
                break;
            }
        }
        if (len > CONF_MAX) {
            errno = EFBIG;
            len = -1;
        }
    }
    int saved = errno;
    close(fd);
    errno = saved;
    return len;
}

int wifi_conf_ensure(const char *path)
{
    /* Through a link, the file it names is the one to replace. */
    char real[PATH_MAX];
    const char *target = realpath(path, real) != NULL ? real : path;
    char *text = (char *)malloc(CONF_MAX + 1);
    char *fixed = (char *)malloc(CONF_MAX + REPAIR_ROOM);
    if (text == NULL || fixed == NULL) {
        printf("[WiFi-CONN] WARNING: %s could not be made usable: %s\n", path, strerror(ENOMEM));
        free(text);
        free(fixed);
        return -1;
    }
    int rc = -1;
    mode_t mode = FRESH_MODE;
    ssize_t len = read_conf(target, text, &mode);
    if (len < 0 && errno == ENOENT) {
        len = 0;
    }
    size_t out = len >= 0 ? wifi_conf_repair(text, (size_t)len, fixed, CONF_MAX + REPAIR_ROOM) : 0;
    if (len >= 0 && out != (size_t)-1) {
        rc = out == 0 ? 0 : replace_file(target, fixed, out, mode);
        if (rc == 0 && out != 0 && len > 0) {
            printf("[WiFi-CONN] %s lacked a line it needs: added\n", path);
        }
    }
    if (rc != 0) {
        printf("[WiFi-CONN] WARNING: %s could not be made usable: %s\n", path, strerror(errno));
    }
    free(text);
    free(fixed);
    return rc;
}
