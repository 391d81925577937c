// The touch tool writes the input_event records of the reader it is told:
// 24 bytes for one built for a 64-bit processor, 16 for a 32-bit one, its
// own build's without a choice.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_dir.hpp"
#include "tools/touch/gesture.hpp"

extern char ** environ;

namespace {

// Runs the tool with `args`; its exit status, or -1.
int run_tool(std::vector<std::string> args)
{
    args.insert(args.begin(), TOUCH_GESTURE_BIN);
    std::vector<char *> argv;
    for (std::string & a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    int status = 0;
    if (posix_spawn(&pid, TOUCH_GESTURE_BIN, nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

std::vector<unsigned char> read_all(const std::string & path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Record {
    uint16_t type;
    uint16_t code;
    int32_t value;
};

// A tap at (321, 123): press and release, each a position, the touch and a
// report.
const Record kTap[] = {
    {EV_ABS, ABS_X, 321}, {EV_ABS, ABS_Y, 123}, {EV_KEY, BTN_TOUCH, 1}, {EV_SYN, SYN_REPORT, 0},
    {EV_ABS, ABS_X, 321}, {EV_ABS, ABS_Y, 123}, {EV_KEY, BTN_TOUCH, 0}, {EV_SYN, SYN_REPORT, 0},
};

TEST(TouchGesture, WritesTheRecordsOfTheReaderItIsToldOf)
{
    struct Case {
        std::vector<std::string> layout;
        size_t record_size;
    };
    const Case cases[] = {
        {{"--layout", "32"}, 16},
        {{"--layout", "64"}, 24},
        {{}, sizeof(input_event)},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.record_size);
        TempDir dir("touch-layout");
        const std::string file = dir.file("touch");
        std::ofstream(file).close();
        std::vector<std::string> args = c.layout;
        args.insert(args.end(), {file, "tap", "321", "123"});
        ASSERT_EQ(run_tool(args), 0);
        const std::vector<unsigned char> bytes = read_all(file);
        ASSERT_EQ(bytes.size(), std::size(kTap) * c.record_size);
        const size_t time_size = c.record_size - sizeof(Record);
        for (size_t i = 0; i < std::size(kTap); i++) {
            const unsigned char * rec = bytes.data() + i * c.record_size;
            EXPECT_EQ(std::vector<unsigned char>(rec, rec + time_size), std::vector<unsigned char>(time_size, 0));
            Record r{};
            std::memcpy(&r.type, rec + time_size, sizeof r.type);
            std::memcpy(&r.code, rec + time_size + 2, sizeof r.code);
            std::memcpy(&r.value, rec + time_size + 4, sizeof r.value);
            EXPECT_EQ(r.type, kTap[i].type) << "record " << i;
            EXPECT_EQ(r.code, kTap[i].code) << "record " << i;
            EXPECT_EQ(r.value, kTap[i].value) << "record " << i;
        }
    }
}

TEST(TouchGesture, RefusesAnotherLayoutAndWritesNothing)
{
    TempDir dir("touch-layout");
    const std::string file = dir.file("touch");
    std::ofstream(file).close();
    for (const char * layout : {"16", "", "64x"}) {
        SCOPED_TRACE(layout);
        EXPECT_EQ(run_tool({"--layout", layout, file, "tap", "1", "2"}), 2);
    }
    EXPECT_EQ(run_tool({"--layout"}), 2);
    EXPECT_TRUE(read_all(file).empty());
}

}  // namespace
