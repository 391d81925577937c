// namecheck: holds the GUI library stand-in and the system's sources to LVGL
// 9.4's partition of names into public (reached from lvgl.h) and private
// (reached only through the header that declares them).
//   namecheck public <names.tsv> <macros> <preprocessed>
//     fails on any name that lvgl.h reaches (its -dM macros and its
//     preprocessed text) and the list does not give as public;
//   namecheck private <names.tsv> <dir>...
//     fails on any source below the directories that uses a private name
//     without including its header.
// Prints one line per fault; exits 0 when there is none, 1 when there are,
// 2 on a usage or input error.
#include "lexer.hpp"
#include "names.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kClean = 0;
constexpr int kFaults = 1;
constexpr int kUsage = 2;

std::ifstream open_input(const fs::path & path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return in;
}

std::string read_file(const fs::path & path)
{
    std::ifstream in = open_input(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namecheck::NameList load_names(const fs::path & path)
{
    std::ifstream in = open_input(path);
    try {
        return namecheck::read_names(in);
    } catch (const std::runtime_error & e) {
        throw std::runtime_error(path.string() + ": " + e.what());
    }
}

bool is_source(const fs::path & path)
{
    const std::string ext = path.extension().string();
    return ext == ".c" || ext == ".cpp" || ext == ".h" || ext == ".hpp";
}

// Sorted, so that the report reads the same on every run.
std::vector<fs::path> sources_below(const fs::path & dir)
{
    std::vector<fs::path> files;
    for (const fs::directory_entry & e : fs::recursive_directory_iterator(dir)) {
        if (e.is_regular_file() && is_source(e.path())) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

int report(const std::vector<std::string> & problems, const char * what)
{
    for (const std::string & p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) return kClean;
    std::printf("namecheck: %zu %s\n", problems.size(), what);
    return kFaults;
}

int check_public(const fs::path & names_path, const fs::path & macros_path, const fs::path & preprocessed_path)
{
    const namecheck::NameList names = load_names(names_path);
    std::ifstream macros = open_input(macros_path);
    std::set<std::string> reached = namecheck::macro_names(macros);
    const std::string text = read_file(preprocessed_path);
    reached.merge(namecheck::declared_names(namecheck::lex(text, namecheck::Directives::Skip)));
    return report(namecheck::check_public(names, reached), "names reached from lvgl.h that LVGL 9.4 keeps from it");
}

int check_private(const fs::path & names_path, const std::vector<fs::path> & dirs)
{
    const namecheck::NameList names = load_names(names_path);
    std::vector<std::string> problems;
    for (const fs::path & dir : dirs) {
        for (const fs::path & file : sources_below(dir)) {
            const std::string text = read_file(file);
            const auto found =
                namecheck::check_source(names, file.string(), namecheck::lex(text, namecheck::Directives::Lex));
            problems.insert(problems.end(), found.begin(), found.end());
        }
    }
    return report(problems, "uses of private names without their header");
}

int usage()
{
    std::fprintf(stderr, "usage: namecheck public <names.tsv> <macros> <preprocessed>\n"
                         "       namecheck private <names.tsv> <dir>...\n");
    return kUsage;
}

}  // namespace

int main(int argc, char ** argv)
{
    if (argc < 4) return usage();
    const std::string mode = argv[1];
    try {
        if (mode == "public" && argc == 5) return check_public(argv[2], argv[3], argv[4]);
        if (mode == "private") return check_private(argv[2], std::vector<fs::path>(argv + 3, argv + argc));
    } catch (const std::exception & e) {
        std::fprintf(stderr, "namecheck: %s\n", e.what());
        return kUsage;
    }
    return usage();
}
