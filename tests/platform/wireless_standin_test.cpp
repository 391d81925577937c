// The wireless stand-ins as programs in the sandbox: what they keep in their
// state folder when the disk is full, and where their messages go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "wireless_sandbox.h"

namespace {

using wifi_test::sandbox_path;

std::string read_file(const std::string & path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class WirelessStandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        wifi_test::sandbox_prepare([](uint32_t) {});
        wifi_test::sandbox_scenario("saved Home correct-horse\nsaved Cafe\n");
    }

    // Runs a shell text with the sandbox's tools; its exit status.
    static int run(const std::string & text) { return std::system(text.c_str()); }

    static std::string out() { return read_file(sandbox_path("tmp/out")); }
    static std::string err() { return read_file(sandbox_path("tmp/err")); }
};

// No byte may be written (as on a full disk): the calls fail to change the
// state, and the networks kept before stay whole.
TEST_F(WirelessStandIn, AFullDiskLeavesTheKeptNetworksWhole)
{
    ASSERT_EQ(run("wpa_cli -i wlan0 save_config >/dev/null"), 0);
    const std::string saved = read_file(sandbox_path("state/saved"));
    const std::string networks = read_file(sandbox_path("state/networks"));
    ASSERT_NE(saved.find("correct-horse"), std::string::npos);

    // The message leaves through a pipe, which the file size limit spares.
    run("(ulimit -f 0; trap '' XFSZ; wpa_cli -i wlan0 remove_network 0; wpa_cli -i wlan0 save_config) 2>&1"
        " >/dev/null | /bin/cat >" +
        sandbox_path("tmp/err"));
    EXPECT_EQ(read_file(sandbox_path("state/saved")), saved);
    EXPECT_EQ(read_file(sandbox_path("state/networks")), networks);
    EXPECT_NE(err().find("cannot write the state file"), std::string::npos) << err();
    for (const auto & entry : std::filesystem::directory_iterator(sandbox_path("state"))) {
        EXPECT_NE(entry.path().extension(), ".new") << entry.path();
    }
}

// connmanctl prints its result on standard output and an error, such as
// enabling what is enabled already, on standard error only.
TEST_F(WirelessStandIn, ConnmanctlPrintsErrorsOnStandardErrorOnly)
{
    const std::string redirect = " >" + sandbox_path("tmp/out") + " 2>" + sandbox_path("tmp/err");
    const struct {
        const char * command;
        const char * out;
        const char * err;
    } calls[] = {
        {"connmanctl enable wifi", "Enabled wifi\n", ""},
        {"connmanctl enable wifi", "", "Error wifi: Already enabled\n"},
        {"connmanctl disable wifi", "Disabled wifi\n", ""},
        {"connmanctl disable wifi", "", "Error wifi: Already disabled\n"},
    };
    for (const auto & call : calls) {
        run(call.command + redirect);
        EXPECT_EQ(out(), call.out) << call.command;
        EXPECT_EQ(err(), call.err) << call.command;
    }
}

}  // namespace
