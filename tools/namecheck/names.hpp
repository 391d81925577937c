// The GUI library's names and their visibility in LVGL 9.4, and the two
// checks made against them: what lvgl.h declares, and which private headers
// the system's sources must include.
#pragma once

#include "lexer.hpp"

#include <istream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace namecheck {

struct NameInfo {
    bool is_public = false;
    std::string header;  // private names: the header that declares them
};

using NameList = std::map<std::string, NameInfo, std::less<>>;

// Reads the tab-separated list (name, public|private, header or -); lines
// starting with # are comments. Throws std::runtime_error naming the line of
// the first fault.
NameList read_names(std::istream & in);

// The library names a preprocessed header declares or uses: functions, types,
// tags defined with a body, enumerators. Not counted, as the list does not
// count them: tags only referred to (struct x *) and variables (extern data).
std::set<std::string> declared_names(const std::vector<Token> & preprocessed);

// The library macros in the output of the preprocessor's -dM.
std::set<std::string> macro_names(std::istream & macros);

// One line per name lvgl.h reaches that LVGL 9.4 does not give as public.
std::vector<std::string> check_public(const NameList & names, const std::set<std::string> & reached);

// One line per use of a private name in `file` whose header it does not
// include ("file:line: ...").
std::vector<std::string> check_source(const NameList & names, const std::string & file,
                                      const std::vector<Token> & tokens);

}  // namespace namecheck
