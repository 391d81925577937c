// The WiFi page's rules where they hold risk: the signal-to-icon boundaries,
// the order of the kept networks, the password's length, a connection that
// ends while the page is away, a failed join beside a working connection,
// the switch's commands, what a switch-off leaves, a tool that hangs, the
// page hooks, the one input group of the password field, what the log may
// show, and rows that keep their own names.
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "emulation.hpp"
#include "ui/ui_assets.h"
#include "ui/ui_data_update.h"
#include "user/ui_page/page_status_ctrl.h"
#include "user/ui_page/ui_page_wifi.h"
#include "wifi/wifi_scanner_internal.h"
#include "hostile_text.hpp"
#include "wifi_page_env.hpp"

namespace wifi_page_test {
namespace {

using main_page_test::hidden;

// What one user action may hold the GUI thread with a tool that hangs,
// with room for a loaded machine: the hung commands are cut off after a
// second (the tool's own time-out was five).
constexpr double kHungActionLimitMs = 4000;

wifi_ap_t ap_at(int32_t signal, int32_t encrypted)
{
    wifi_ap_t ap{};
    ap.signal = signal;
    ap.encrypted = encrypted;
    return ap;
}

TEST(WifiPageIcons, SignalLevelsAndIconIdsAtTheirBoundaries)
{
    const struct {
        int32_t signal;
        int32_t open;
        int32_t secured;
        int32_t connected;
    } cases[] = {
        {0, 5, 10, 16},  {-49, 5, 10, 16}, {-50, 5, 10, 16}, {-51, 4, 9, 15},  {-60, 4, 9, 15},
        {-61, 3, 8, 14}, {-70, 3, 8, 14},  {-71, 2, 7, 13},  {-75, 2, 7, 13},  {-80, 2, 7, 13},
        {-81, 1, 6, 12}, {-90, 1, 6, 12},  {-91, 1, 6, 11},  {-120, 1, 6, 11},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.signal);
        const wifi_ap_t open = ap_at(c.signal, 0);
        const wifi_ap_t secured = ap_at(c.signal, 1);
        EXPECT_EQ(wifi_icon_id(&open), c.open);
        EXPECT_EQ(wifi_icon_id(&secured), c.secured);
        EXPECT_EQ(wifi_icon_id_connected(c.signal), c.connected);
    }
}

TEST(WifiPageIcons, EachIconIdHasItsImageAndAnyOtherShowsTheMiddleFan)
{
    const struct {
        int32_t id;
        const lv_image_dsc_t * image;
    } cases[] = {
        {1, &img_ico_wifi_1},       {5, &img_ico_wifi_5},     {6, &img_ico_wifi_lock_0}, {7, &img_ico_wifi_lock_1},
        {10, &img_ico_wifi_lock_4}, {11, &img_ico_wifi_ok_0}, {12, &img_ico_wifi_ok_1},  {16, &img_ico_wifi_ok_5},
        {0, &img_ico_wifi_4},       {17, &img_ico_wifi_4},    {-1, &img_ico_wifi_4},     {INT32_MAX, &img_ico_wifi_4},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(wifi_icon_image(c.id), c.image);
    }
}

class WifiPageRules : public WifiPageTest {
protected:
    void open_with_lists()
    {
        open_wifi_page();
        finish_scan();
    }

    // Back to the main page and in again: a new page and a new scan.
    void visit_again()
    {
        tap(w.back_icon);
        run_page();
        ASSERT_EQ(ui_run_page.run_page_id, PAGE_ID_MAIN);
        tap(m.tiles[MAIN_TILE_SETTINGS].icon);
        ASSERT_EQ(ui_run_page.run_page_id, PAGE_ID_WIFI);
    }

    // The names of a list's rows, the connected one (icon ids 12 to 16)
    // marked with a '*'.
    static std::vector<std::string> marked_rows(lv_obj_t * list)
    {
        std::vector<std::string> names = row_names(list);
        const std::vector<const void *> icons = row_icons(list);
        for (size_t i = 0; i < names.size(); i++) {
            for (int32_t id = WIFI_ICON_KEPT + 1; id <= WIFI_ICON_KEPT + 5; id++) {
                if (icons[i] == wifi_icon_image(id)) {
                    names[i] += "*";
                }
            }
        }
        return names;
    }

    // The passphrase of the last set_network ... psk call.
    std::string last_psk()
    {
        std::string psk;
        for (const std::string & line : call_lines()) {
            const size_t at = line.find(" psk ");
            if (line.rfind("wpa_cli -i wlan0 set_network ", 0) == 0 && at != std::string::npos) {
                psk = line.substr(at + 5);
            }
        }
        return psk;
    }
};

TEST_F(WifiPageRules, RowsCarryTheIconOfTheirSignalAtTheBoundaries)
{
    scenario("ap 20:00:00:00:00:01 2412 -50 open Edge-50\n"
             "ap 20:00:00:00:00:02 2412 -90 open Edge-90\n"
             "ap 20:00:00:00:00:03 2412 -91 wpa2 Edge-91\n"
             "ap 20:00:00:00:00:04 2412 -75 wpa2 Locked-75\n"
             "key Edge-91 edge-secret\n"
             "saved Edge-50\nsaved Edge-90\nsaved Edge-91 edge-secret\n"
             "dhcp lease 192.168.1.23 24 192.168.1.1 192.168.1.1\n");
    open_with_lists();
    EXPECT_EQ(row_names(w.other_list), (std::vector<std::string>{"Edge-50", "Locked-75", "Edge-90", "Edge-91"}));
    EXPECT_EQ(row_icons(w.other_list), (std::vector<const void *>{&img_ico_wifi_5, &img_ico_wifi_lock_1,
                                                                  &img_ico_wifi_1, &img_ico_wifi_lock_0}));

    // The connected network heads the kept ones with its own column.
    const struct {
        const char * tap;
        const lv_image_dsc_t * connected;
    } cases[] = {
        {"Edge-50", &img_ico_wifi_ok_5},
        {"Edge-90", &img_ico_wifi_ok_1},
        {"Edge-91", &img_ico_wifi_ok_0},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.tap);
        tap_row(w.my_list, c.tap);
        finish_connection();
        ASSERT_FALSE(row_names(w.my_list).empty());
        EXPECT_EQ(row_names(w.my_list)[0], c.tap);
        EXPECT_EQ(row_icons(w.my_list)[0], c.connected);
    }
}

TEST_F(WifiPageRules, KeptNetworksStandLastFirstAndAJoinedOneHeadsThemUntilTheNextScan)
{
    scenario("ap 20:00:00:00:00:01 2412 -45 wpa2 Alpha\n"
             "ap 20:00:00:00:00:02 2412 -55 wpa2 Bravo\n"
             "ap 20:00:00:00:00:03 2412 -65 wpa2 Charlie\n"
             "key Alpha a-pass\nkey Bravo b-pass\nkey Charlie c-pass\n"
             "saved Alpha a-pass\nsaved Bravo b-pass\nsaved Charlie c-pass\n"
             "dhcp lease 192.168.1.23 24 192.168.1.1 192.168.1.1\n");
    open_with_lists();
    EXPECT_EQ(marked_rows(w.my_list), (std::vector<std::string>{"Charlie", "Bravo", "Alpha"}));

    const struct {
        const char * tap;
        std::vector<std::string> joined;   // the listing of the connection
        std::vector<std::string> scanned;  // the listing of the next scan
    } cases[] = {
        {"Bravo", {"Bravo*", "Charlie", "Alpha"}, {"Charlie", "Bravo*", "Alpha"}},
        {"Alpha", {"Alpha*", "Charlie", "Bravo"}, {"Charlie", "Bravo", "Alpha*"}},
        {"Charlie", {"Charlie*", "Bravo", "Alpha"}, {"Charlie*", "Bravo", "Alpha"}},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.tap);
        tap_row(w.my_list, c.tap);
        finish_connection();
        EXPECT_EQ(marked_rows(w.my_list), c.joined);
        visit_again();
        finish_scan();
        EXPECT_EQ(marked_rows(w.my_list), c.scanned);
    }
}

// The listing the page makes at its first run, before the first scan ends,
// stands last-first as the later ones do.
TEST_F(WifiPageRules, TheFirstListingOfKeptNetworksStandsLastFirst)
{
    scenario("ap 20:00:00:00:00:01 2412 -45 wpa2 Alpha\n"
             "saved Alpha a-pass\nsaved Bravo b-pass\nsaved Charlie c-pass\n");
    SleepGate::get().close(kScanWaitMs);
    open_wifi_page();
    ASSERT_TRUE(SleepGate::get().wait_held());
    run_page();
    EXPECT_EQ(row_names(w.my_list), (std::vector<std::string>{"Charlie", "Bravo", "Alpha"}));
    EXPECT_TRUE(row_names(w.other_list).empty()) << "the scan is still held";
    SleepGate::get().open();
    finish_scan();
}

TEST_F(WifiPageRules, TheFieldHoldsUpTo128CharactersAndAJoinUsesTheFirst63)
{
    open_with_lists();
    const std::string hex64 = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
    const struct {
        std::string typed;
        size_t held;
        std::string sent;
    } cases[] = {
        {std::string(130, 'k'), 128, std::string(63, 'k')},
        {hex64, 64, hex64.substr(0, 63)},
        {"correct-horse", 13, "correct-horse"},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.typed);
        tap_row(w.other_list, "Living-Room");
        tap(w.pwd_ta);
        lv_textarea_set_text(w.pwd_ta, c.typed.c_str());
        EXPECT_EQ(std::string(lv_textarea_get_text(w.pwd_ta)).size(), c.held);
        tap_key(LV_SYMBOL_OK);
        finish_connection();
        EXPECT_EQ(last_psk(), "\"" + c.sent + "\"");
        for (lv_obj_t * box : message_boxes()) {
            lv_msgbox_close(box);
        }
    }
    EXPECT_TRUE(row_names(w.my_list).size() >= 1 && row_names(w.my_list)[0] == "Living-Room")
        << "the right password joined in the end";
}

TEST_F(WifiPageRules, AConnectionThatEndsWhileThePageIsAwayIsShownAtTheNextVisit)
{
    const struct {
        const char * password;
        bool joins;
    } cases[] = {
        {"correct-horse", true},
        {"wrong", false},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.password);
        TearDown();
        SetUp();
        open_with_lists();
        SleepGate::get().close(kConnPollMs);
        join_with_keyboard("Living-Room", c.password);
        ASSERT_TRUE(SleepGate::get().wait_held());
        tap(w.back_icon);
        run_page();
        ASSERT_EQ(ui_run_page.run_page_id, PAGE_ID_MAIN);

        SleepGate::get().open();
        ASSERT_TRUE(eventually([] { return wifi_scanner_is_conn_done() == 1; }));
        run_page();
        EXPECT_TRUE(message_boxes().empty()) << "nothing is shown while the page is away";
        EXPECT_FALSE(has(take_log(), "[WiFi-UI] Connection"));

        tap(m.tiles[MAIN_TILE_SETTINGS].icon);
        finish_scan();
        const std::string log = take_log();
        if (c.joins) {
            EXPECT_TRUE(has(log, "[WiFi-UI] Connection SUCCESS\n"));
            EXPECT_EQ(marked_rows(w.my_list)[0], "Living-Room*");
            EXPECT_TRUE(message_boxes().empty());
        } else {
            EXPECT_TRUE(has(log, "[WiFi-UI] Connection FAILED: Wrong password\n"));
            ASSERT_EQ(message_boxes().size(), 1u);
            // The box outlives the page until its button is tapped.
            tap(w.back_icon);
            run_page();
            ASSERT_EQ(message_boxes().size(), 1u);
            tap(lv_obj_get_child(lv_msgbox_get_footer(message_boxes()[0]), 0));
            EXPECT_TRUE(message_boxes().empty());
        }
        run_page();
        EXPECT_FALSE(has(take_log(), "[WiFi-UI] Connection")) << "an outcome is shown once";
    }
}

// A failed join leaves the lists as they were: they still tell the truth,
// since the supplicant goes back to the network it left and keeps every
// kept network enabled, and so do the lists of the next scan, of this
// visit and of the next.
TEST_F(WifiPageRules, AFailedJoinLeavesTheWorkingConnectionAsTheListsShowIt)
{
    open_with_lists();
    join_with_keyboard("我的网络", "battery-staple");
    finish_connection();
    const std::vector<std::string> joined = {"我的网络*", "Attic", "Living-Room"};
    ASSERT_EQ(marked_rows(w.my_list), joined);

    join_with_keyboard("Old-Router", "wrong");
    finish_connection();
    ASSERT_EQ(message_boxes().size(), 1u);
    EXPECT_EQ(message_text(message_boxes()[0]), "Auth failed");
    EXPECT_TRUE(has(take_log(), "[WiFi-UI] Connection FAILED: Auth failed\n"));
    EXPECT_EQ(marked_rows(w.my_list), joined);
    EXPECT_EQ(wifi_test::sandbox_joined_network(), "我的网络");
    EXPECT_EQ(wifi_test::sandbox_saved_networks(), (std::vector<std::string>{"Living-Room", "Attic", "我的网络"}));
    lv_msgbox_close(message_boxes()[0]);

    tap(w.wifi_switch);
    finish_scan();
    EXPECT_EQ(marked_rows(w.my_list), joined) << "the scan of the switch";
    visit_again();
    finish_scan();
    EXPECT_EQ(marked_rows(w.my_list), joined) << "the next visit";

    // A tap on it shows the connection that is up, not the failure.
    tap_row(w.my_list, "我的网络");
    finish_connection();
    EXPECT_TRUE(message_boxes().empty());
    EXPECT_TRUE(has(take_log(), "[WiFi-UI] Connection SUCCESS\n"));
    EXPECT_EQ(marked_rows(w.my_list), joined);
}

// When the supplicant cannot get back to it (its key was changed meanwhile),
// the next lists show that network without the tick.
TEST_F(WifiPageRules, AFailedJoinThatLosesTheWorkingConnectionShowsItLost)
{
    open_with_lists();
    join_with_keyboard("我的网络", "battery-staple");
    finish_connection();
    ASSERT_EQ(marked_rows(w.my_list), (std::vector<std::string>{"我的网络*", "Attic", "Living-Room"}));

    scenario(std::string(kWorld) + "key 我的网络 changed-staple\n");
    join_with_keyboard("Old-Router", "wrong");
    finish_connection();
    ASSERT_EQ(message_boxes().size(), 1u);
    EXPECT_EQ(message_text(message_boxes()[0]), "Auth failed");
    lv_msgbox_close(message_boxes()[0]);

    tap(w.wifi_switch);
    finish_scan();
    EXPECT_EQ(marked_rows(w.my_list), (std::vector<std::string>{"我的网络", "Attic", "Living-Room"}));
    EXPECT_EQ(wifi_test::sandbox_joined_network(), "");
}

TEST_F(WifiPageRules, TheSwitchRunsItsCommandsThroughTheStandIns)
{
    open_with_lists();
    tap(w.wifi_switch);
    finish_scan();
    EXPECT_TRUE(
        in_order(call_lines(), {"connmanctl enable wifi", "ip link set wlan0 up",
                                "wpa_supplicant -B -i wlan0 -c " + wifi_test::sandbox_path("etc/wpa_supplicant.conf"),
                                "iw dev wlan0 scan trigger"}));

    tap(w.wifi_switch);
    const std::vector<std::string> calls = call_lines();
    EXPECT_TRUE(in_order(calls, {"wpa_cli -i wlan0 disconnect", "killall wpa_supplicant", "connmanctl enable wifi"}));
    for (const std::string & line : calls) {
        EXPECT_FALSE(has(line, "disable")) << line;
    }
}

// What a scan finds while WiFi is off, or found before it went off, never
// comes back into the lists.
TEST_F(WifiPageRules, NothingFoundBeforeTheSwitchWentOffComesBack)
{
    open_with_lists();
    SleepGate::get().close(kScanWaitMs);
    tap(w.wifi_switch);
    ASSERT_TRUE(SleepGate::get().wait_held());
    tap(w.wifi_switch);
    SleepGate::get().open();
    finish_scan();
    EXPECT_TRUE(row_names(w.other_list).empty()) << "the scan ended after the switch-off";
    EXPECT_TRUE(row_names(w.my_list).empty());

    // On again, with a scan that fails: nothing from before to fall back on.
    scenario(std::string(kWorld) + "fail scan-trigger\n");
    tap(w.wifi_switch);
    finish_scan();
    EXPECT_TRUE(row_names(w.other_list).empty());
    EXPECT_EQ(row_names(w.my_list), (std::vector<std::string>{"Attic", "Living-Room"}));
    EXPECT_EQ(row_icons(w.my_list), (std::vector<const void *>{&img_ico_wifi_ok_0, &img_ico_wifi_ok_0}));
}

// A dhcpcd goes into the background after its lease; switching WiFi off
// leaves no DHCP client of the device behind.
TEST_F(WifiPageRules, TheSwitchOffLeavesNoDhcpClient)
{
    // The DHCP clients are told by the program they run.
    if (const std::string & why = emulation::proc_exe_names_the_emulator(); !why.empty()) {
        GTEST_SKIP() << why;
    }
    wifi_test::sandbox_tools({"iw", "wpa_cli", "wpa_supplicant", "dhcpcd", "ip", "connmanctl", "pidof", "killall"});
    open_with_lists();
    join_with_keyboard("我的网络", "battery-staple");
    finish_connection();
    ASSERT_EQ(marked_rows(w.my_list)[0], "我的网络*");
    ASSERT_EQ(wifi_test::sandbox_dhcp_clients().size(), 1u);

    tap(w.wifi_switch);
    finish_scan();
    tap(w.wifi_switch);
    EXPECT_TRUE(wifi_test::sandbox_dhcp_clients().empty());
}

TEST_F(WifiPageRules, AHungToolHoldsTheSwitchForItsTimeLimitOnly)
{
    open_with_lists();
    tool_script("connmanctl", "exec /bin/sleep 600\n");
    const auto started = std::chrono::steady_clock::now();
    tap(w.wifi_switch);
    const auto held = std::chrono::steady_clock::now() - started;
    EXPECT_LT(held, std::chrono::seconds(120)) << "the tool would hang for ten minutes";
    EXPECT_TRUE(
        in_order(call_lines(), {"ip link set wlan0 up",
                                "wpa_supplicant -B -i wlan0 -c " + wifi_test::sandbox_path("etc/wpa_supplicant.conf")}))
        << "the commands after the hung one still run";
    EXPECT_TRUE(has(take_log(), "[WiFi-UI] connmanctl did not answer within 1000 ms\n"));
    finish_scan();
    EXPECT_FALSE(row_names(w.other_list).empty());
}

// A wpa_cli that never answers costs each user action about a second of
// the GUI thread, not five or ten: opening the page (two listings of the
// kept networks), a tap on a kept network, a switch tap either way. That the
// tool did not answer is logged once.
TEST_F(WifiPageRules, AHungWpaCliHoldsEachUserActionForAboutASecond)
{
    const std::string hung = std::string(kWorld) + "supplicant hung\n";
    const std::string silent = "[WiFi] wpa_cli did not answer within 1000 ms\n";
    scenario(hung);
    start_ui();
    double held = gui_ms([&] {
        tap(m.tiles[MAIN_TILE_SETTINGS].icon);
        run_page();
    });
    ASSERT_TRUE(eventually([] { return wifi_scanner_is_scan_done() == 1; }));
    held += gui_ms([&] { run_page(); });
    EXPECT_LT(held, kHungActionLimitMs) << "opening the page";
    std::string log = take_log();
    EXPECT_TRUE(has(log, silent));
    EXPECT_EQ(log.find(silent), log.rfind(silent)) << "logged once";
    EXPECT_TRUE(row_names(w.my_list).empty());

    // The kept networks listed while the tool answers; then it hangs again.
    // The tool answers at once, but the backend keeps its short limit until
    // a command answers within it, which a loaded machine may not manage:
    // the listing gets the full second, as at the first command.
    visit_again();
    scenario(kWorld);
    wifi_reset_answers();
    finish_scan();
    ASSERT_EQ(row_names(w.my_list), (std::vector<std::string>{"Attic", "Living-Room"}));
    scenario(hung);

    // Each action's GUI steps; a scan the action starts ends between them.
    const struct {
        const char * action;
        std::function<void()> steps;
        std::function<void()> after_scan;
    } actions[] = {
        {"a tap on a kept network",
         [&] {
             tap_row(w.my_list, "Living-Room");
             run_page();
         },
         nullptr},
        {"the switch on", [&] { tap(w.wifi_switch); }, [&] { run_page(); }},
        {"the switch off", [&] { tap(w.wifi_switch); }, nullptr},
    };
    for (const auto & a : actions) {
        SCOPED_TRACE(a.action);
        wifi_reset_answers();
        take_log();
        double ms = gui_ms(a.steps);
        if (a.after_scan) {
            ASSERT_TRUE(eventually([] { return wifi_scanner_is_scan_done() == 1; }));
            ms += gui_ms(a.after_scan);
        }
        EXPECT_LT(ms, kHungActionLimitMs);
        EXPECT_TRUE(has(take_log(), silent));
    }
}

TEST_F(WifiPageRules, HooksKeepThePageFrameworksContract)
{
    start_ui();
    EXPECT_EQ(ui_page_wifi_destroy(), 0) << "a page that is not ready deletes nothing";

    tap(m.tiles[MAIN_TILE_SETTINGS].icon);
    lv_obj_t * root = w.root;
    const uint32_t children = lv_obj_get_child_count(ui_run_page.root_screen);
    take_log();
    EXPECT_EQ(ui_page_wifi_start(ui_page_table), PAGE_ID_WIFI);
    EXPECT_EQ(w.root, root) << "a page that stands is only shown again";
    EXPECT_EQ(lv_obj_get_child_count(ui_run_page.root_screen), children);
    EXPECT_EQ(ui_page_table[PAGE_ID_WIFI].status, em_UI_STATUS_READY);
    EXPECT_TRUE(has(take_log(), "\033[0m ui_page father ID 0\n"));
    EXPECT_EQ(ui_page_wifi_run(0), 1);

    finish_scan();
    EXPECT_EQ(ui_page_wifi_destroy(), PAGE_ID_MAIN);
    EXPECT_EQ(ui_page_table[PAGE_ID_WIFI].status, em_UI_STATUS_IDLE);
    EXPECT_EQ(lv_obj_get_child_count(ui_run_page.root_screen), children - 2);
    EXPECT_EQ(w.root, nullptr);
    EXPECT_EQ(w.overlay, nullptr);
}

TEST_F(WifiPageRules, ThePasswordFieldKeepsOneInputGroup)
{
    open_with_lists();
    tap_row(w.other_list, "Library");
    tap(w.pwd_ta);
    lv_group_t * group = lv_obj_get_group(w.pwd_ta);
    ASSERT_NE(group, nullptr);
    for (int i = 0; i < 3; i++) {
        tap(30, 140);
        tap_row(w.other_list, "Library");
        tap(w.pwd_ta);
        EXPECT_EQ(lv_obj_get_group(w.pwd_ta), group);
    }
    EXPECT_EQ(lv_group_get_obj_count(group), 1u);
    EXPECT_EQ(lv_group_get_focused(group), w.pwd_ta);

    // A keypad then types into the field.
    lv_indev_t * keypad = lv_indev_create();
    lv_indev_set_type(keypad, LV_INDEV_TYPE_KEYPAD);
    lv_indev_set_group(keypad, group);
    lv_textarea_set_text(w.pwd_ta, "");
    lv_group_send_data(group, 'k');
    EXPECT_STREQ(lv_textarea_get_text(w.pwd_ta), "k");
    lv_indev_delete(keypad);

    // A new visit has a new field with a group of its own.
    tap(30, 140);
    visit_again();
    finish_scan();
    tap_row(w.other_list, "Library");
    tap(w.pwd_ta);
    ASSERT_NE(lv_obj_get_group(w.pwd_ta), nullptr);
    EXPECT_EQ(lv_group_get_obj_count(lv_obj_get_group(w.pwd_ta)), 1u);
}

TEST_F(WifiPageRules, TypedKeysReachTheLogOnlyAsStars)
{
    open_with_lists();
    tap_row(w.other_list, "Living-Room");
    tap(w.pwd_ta);
    take_log();
    type_on_keyboard("qz");
    tap_key(LV_SYMBOL_BACKSPACE);
    const std::string log = take_log();
    EXPECT_TRUE(has(log, "按键: *"));
    EXPECT_FALSE(has(log, "按键: q"));
    EXPECT_FALSE(has(log, "按键: z"));
    EXPECT_TRUE(has(log, std::string("按键: ") + LV_SYMBOL_BACKSPACE));
    EXPECT_STREQ(lv_textarea_get_text(w.pwd_ta), "q");
}

// A network's name is the tools' text: every line of the page that shows
// one shows it escaped.
TEST_F(WifiPageRules, NamesAreLoggedEscaped)
{
    const std::string & word = test_support::kHostileNameHex;
    scenario("ap 20:00:00:00:00:01 2412 -40 open " + word + "\nsaved " + word +
             "\ndhcp lease 192.168.1.23 24 192.168.1.1 192.168.1.1\n");
    open_with_lists();
    tap_row(w.other_list, test_support::kHostileName);
    tap(30, 140);
    tap_row(w.my_list, test_support::kHostileName);
    finish_connection();
    const std::string log = take_log();
    const std::string & shown = test_support::kHostileShown;
    EXPECT_FALSE(has(log, test_support::kHostileName)) << log;
    for (const std::string & line :
         {"[WiFi-UI] AP[0]: SSID=\"" + shown + "\" SIG=-40", "Clicked: " + shown + "\n",
          "[WiFi-UI] connecting to saved network: " + shown + "\n", "[WiFi-UI]   SSID    : " + shown + "\n"}) {
        EXPECT_TRUE(has(log, line)) << line << " in:\n" << log;
    }
}

TEST_F(WifiPageRules, ARowActsOnTheWholeNameItWasMadeWith)
{
    open_with_lists();
    const struct {
        const char * row;
    } cases[] = {{kForeignName}, {"<hidden>"}, {"我的网络"}};
    for (const auto & c : cases) {
        SCOPED_TRACE(c.row);
        tap_row(w.other_list, c.row);
        EXPECT_STREQ(lv_label_get_text(w.ssid_label), c.row);
        tap(30, 140);
    }

    // A later scan and kept-network list (of a new world) overwrite the
    // backend's records; the rows keep their names.
    std::filesystem::remove_all(sandbox + "/state");
    scenario("ap 20:00:00:00:00:01 2412 -40 open Elsewhere\n"
             "ap 20:00:00:00:00:02 2412 -41 open Somewhere\n"
             "ap 20:00:00:00:00:03 2412 -42 open Nowhere\n"
             "ap 20:00:00:00:00:04 2412 -43 open Anywhere\n"
             "ap 20:00:00:00:00:05 2412 -44 open Everywhere\n"
             "saved Other\nsaved Another\n");
    wifi_scanner_trigger_scan();
    ASSERT_TRUE(eventually([] { return wifi_scanner_is_scan_done() == 1; }));
    int32_t count = 0;
    EXPECT_STREQ(wifi_scanner_get_ap_list(&count)[3].ssid, "Anywhere");
    EXPECT_STREQ(wifi_scanner_get_saved_networks(&count)[1].ssid, "Another");
    run_page();
    tap_row(w.other_list, "Library");
    EXPECT_STREQ(lv_label_get_text(w.ssid_label), "Library");
    tap(30, 140);
    take_log();
    tap_row(w.my_list, "Attic");
    EXPECT_TRUE(has(take_log(), "[WiFi-UI] connecting to saved network: Attic\n"));
}

TEST_F(WifiPageRules, ARowTapHidesTheTurningBusyIconUntilTheNextStart)
{
    open_with_lists();
    SleepGate::get().close(kConnPollMs);
    tap_row(w.my_list, "Living-Room");
    ASSERT_TRUE(SleepGate::get().wait_held());
    EXPECT_FALSE(hidden(w.busy_icon));
    tap_row(w.other_list, "Library");
    EXPECT_TRUE(hidden(w.busy_icon));
    tap(30, 140);
    step(10);
    EXPECT_TRUE(hidden(w.busy_icon));
    SleepGate::get().open();
    finish_connection();
    EXPECT_EQ(marked_rows(w.my_list)[0], "Living-Room*");
    EXPECT_TRUE(hidden(w.busy_icon));
}

TEST_F(WifiPageRules, AScanThatEndsBesideAConnectionListsBothOutcomes)
{
    open_with_lists();
    join_with_keyboard("我的网络", "battery-staple");
    tap(w.wifi_switch);
    ASSERT_TRUE(eventually([] { return wifi_scanner_is_scan_done() && wifi_scanner_is_conn_done(); }));
    run_page();
    EXPECT_EQ(row_names(w.other_list).size(), 11u);
    EXPECT_EQ(marked_rows(w.my_list)[0], "我的网络*");
}

}  // namespace
}  // namespace wifi_page_test
