// The WiFi tools' output as the module reads it: the line reader over a
// pipe, each line it gives handed to every parser of the tools' lines, and
// the whole input as a supplicant configuration to repair. Input: one byte
// that picks the line buffer's size (small ones reach the dropping of long
// lines' tails), then the output. Every record must come out terminated and
// within its bounds, and the reader must give each byte once at most.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "wifi/wifi_scanner_internal.h"

static const size_t kLineSizes[] = {2, 3, 16, 64, 256, 1024};
// What one pipe holds without a reader.
static const size_t kOutputMax = 60000;

static void check(bool ok)
{
    if (!ok) {
        abort();
    }
}

static void check_text(const char * text, size_t cap)
{
    check(memchr(text, '\0', cap) != nullptr);
}

static void check_ap(const wifi_ap_t * ap)
{
    check_text(ap->ssid, sizeof ap->ssid);
    check_text(ap->bssid, sizeof ap->bssid);
    check_text(ap->enc, sizeof ap->enc);
}

static void parse_line(const char * line, wifi_scan_parse_t * scan, bool * scanning, wifi_status_poll_t * status)
{
    if (*scanning) {
        *scanning = wifi_scan_parse_line(scan, line) != 0;
    }
    char id[WIFI_NET_ID_MAX + 1];
    char ssid[WIFI_SSID_MAX + 1];
    if (wifi_parse_net_line(line, id, ssid)) {
        check(wifi_valid_net_id(id));
        check_text(ssid, sizeof ssid);
    }
    wifi_parse_net_flags(line);
    wifi_parse_status_line(line, status);
    check_text(status->state, sizeof status->state);
    check_text(status->bssid, sizeof status->bssid);
    check_text(status->id, sizeof status->id);
    char ip[16];
    char netmask[16];
    if (wifi_parse_addr_line(line, ip, netmask)) {
        check(wifi_valid_ipv4(ip));
    }
    char address[16];
    if (wifi_parse_route_line(line, address)) {
        check(wifi_valid_ipv4(address));
    }
    if (wifi_parse_resolv_line(line, address)) {
        check(wifi_valid_ipv4(address));
    }
    wifi_ssid_unescape(line, ssid);
    check_text(ssid, sizeof ssid);
}

static void read_output(const uint8_t * data, size_t size, size_t line_size)
{
    int fds[2];
    check(pipe(fds) == 0);
    check(write(fds[1], data, size) == (ssize_t)size);
    close(fds[1]);
    cmd_pipe_t pipe = {};
    pipe.fd = fds[0];
    pipe.deadline = INT64_MAX;

    std::unique_ptr<wifi_ap_t[]> records(new wifi_ap_t[WIFI_MAX_APS]);
    wifi_scan_parse_t scan;
    wifi_scan_parse_init(&scan, records.get());
    wifi_status_poll_t status = {};
    // Exactly the reader's size, so that a write past it shows.
    std::unique_ptr<char[]> line(new char[line_size]);
    size_t given = 0;
    bool scanning = true;
    while (wifi_read_line(&pipe, line.get(), line_size)) {
        size_t len = strnlen(line.get(), line_size);
        check(len < line_size);
        given += len;
        parse_line(line.get(), &scan, &scanning, &status);
    }
    check(given <= size);
    close(fds[0]);
    if (scanning) {
        wifi_scan_parse_end(&scan);
    }
    check(scan.count >= 0 && scan.count <= WIFI_MAX_APS);
    int32_t kept = wifi_scan_sort_dedup(records.get(), scan.count);
    check(kept >= 0 && kept <= scan.count);
    for (int32_t i = 0; i < kept; i++) {
        check_ap(&records[i]);
    }
}

static void repair_conf(const uint8_t * data, size_t size)
{
    const size_t cap = size + 128;
    std::unique_ptr<char[]> out(new char[cap]);
    size_t len = wifi_conf_repair((const char *)data, size, out.get(), cap);
    check(len == 0 || (len > size && len <= cap));
    check(wifi_conf_repair(out.get(), len, out.get(), 0) == 0 || len == 0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t * data, size_t size)
{
    if (size < 1 || size - 1 > kOutputMax) {
        return 0;
    }
    read_output(data + 1, size - 1, kLineSizes[data[0] % (sizeof kLineSizes / sizeof kLineSizes[0])]);
    repair_conf(data + 1, size - 1);
    return 0;
}
