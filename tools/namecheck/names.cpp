#include "names.hpp"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace namecheck {

namespace {

constexpr std::string_view kPublic = "public";
constexpr std::string_view kPrivate = "private";

std::vector<std::string> split_tabs(const std::string & line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (std::getline(in, field, '\t')) fields.push_back(field);
    return fields;
}

bool is_punct(const Token & t, std::string_view text)
{
    return t.kind == TokenKind::Punct && t.text == text;
}

bool is_tag_keyword(const Token & t)
{
    return t.kind == TokenKind::Identifier && (t.text == "struct" || t.text == "union" || t.text == "enum");
}

// `struct x` without a body only refers to a tag; `struct x {` (or an enum's
// `enum x : type {`) defines it.
bool is_tag_reference(const std::vector<Token> & tokens, size_t i)
{
    if (i == 0 || !is_tag_keyword(tokens[i - 1])) return false;
    return i + 1 >= tokens.size() || !(is_punct(tokens[i + 1], "{") || is_punct(tokens[i + 1], ":"));
}

// The name declared by `extern [qualifiers] type name;` (or `name[...]`,
// `name = ...`): a variable. `extern "C"` opens a linkage block instead.
bool is_extern_variable(const std::vector<Token> & tokens, size_t statement_start, size_t i)
{
    const Token & first = tokens[statement_start];
    if (first.kind != TokenKind::Identifier || first.text != "extern") return false;
    if (statement_start + 1 < tokens.size() && tokens[statement_start + 1].kind == TokenKind::Literal) return false;
    if (i + 1 >= tokens.size()) return false;
    const Token & next = tokens[i + 1];
    return is_punct(next, ";") || is_punct(next, "[") || is_punct(next, "=");
}

bool includes(const std::vector<Token> & tokens, const std::string & header)
{
    return std::any_of(tokens.begin(), tokens.end(), [&header](const Token & t) {
        return t.kind == TokenKind::Include && (t.text == header || t.text.ends_with("/" + header));
    });
}

}  // namespace

NameList read_names(std::istream & in)
{
    NameList names;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> f = split_tabs(line);
        const auto fault = [number](const std::string & what) {
            return std::runtime_error("line " + std::to_string(number) + ": " + what);
        };
        if (f.size() != 3) throw fault("expected 3 tab-separated fields");
        if (!is_library_name(f[0])) throw fault("not a library name: " + f[0]);
        if (f[1] != kPublic && f[1] != kPrivate) throw fault("visibility is neither public nor private: " + f[1]);
        const bool is_public = f[1] == kPublic;
        if (is_public != (f[2] == "-")) throw fault("a private name needs its header, a public one has -");
        if (!names.emplace(f[0], NameInfo{is_public, is_public ? std::string() : f[2]}).second) {
            throw fault("listed twice: " + f[0]);
        }
    }
    return names;
}

std::set<std::string> declared_names(const std::vector<Token> & tokens)
{
    std::set<std::string> found;
    size_t statement_start = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token & t = tokens[i];
        if (is_punct(t, ";") || is_punct(t, "{") || is_punct(t, "}")) {
            statement_start = i + 1;
            continue;
        }
        if (t.kind != TokenKind::Identifier || !is_library_name(t.text)) continue;
        if (is_tag_reference(tokens, i) || is_extern_variable(tokens, statement_start, i)) continue;
        found.insert(t.text);
    }
    return found;
}

std::set<std::string> macro_names(std::istream & macros)
{
    std::set<std::string> found;
    std::string line;
    while (std::getline(macros, line)) {
        constexpr std::string_view kDefine = "#define ";
        if (!line.starts_with(kDefine)) continue;
        const size_t start = kDefine.size();
        size_t end = start;
        while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) != 0 || line[end] == '_')) {
            ++end;
        }
        std::string name = line.substr(start, end - start);
        if (is_library_name(name)) found.insert(std::move(name));
    }
    return found;
}

std::vector<std::string> check_public(const NameList & names, const std::set<std::string> & reached)
{
    std::vector<std::string> problems;
    for (const std::string & name : reached) {
        const auto it = names.find(name);
        if (it == names.end()) {
            problems.push_back(name + ": LVGL 9.4 does not have it in this configuration");
        } else if (!it->second.is_public) {
            problems.push_back(name + ": private in LVGL 9.4, declared in " + it->second.header +
                               ", which lvgl.h does not reach");
        }
    }
    return problems;
}

std::vector<std::string> check_source(const NameList & names, const std::string & file,
                                      const std::vector<Token> & tokens)
{
    std::vector<std::string> problems;
    std::set<std::string> reported;
    for (const Token & t : tokens) {
        if (t.kind != TokenKind::Identifier || !is_library_name(t.text)) continue;
        const auto it = names.find(t.text);
        if (it == names.end() || it->second.is_public || reported.contains(t.text)) continue;
        if (includes(tokens, it->second.header)) continue;
        reported.insert(t.text);
        problems.push_back(file + ":" + std::to_string(t.line) + ": " + t.text + " is private in LVGL 9.4: include \"" +
                           it->second.header + "\"");
    }
    return problems;
}

}  // namespace namecheck
