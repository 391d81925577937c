// A C/C++ lexer just deep enough to find the GUI library's names in a header
// or a source: identifiers, literals and punctuators, with comments dropped
// and #include paths reported as such. Raw string literals are not known
// (neither src/ nor services/ has one).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace namecheck {

enum class TokenKind {
    Identifier,
    Literal,  // a string, character or number literal
    Punct,    // one character
    Include,  // an #include directive; text is the path between "" or <>
};

struct Token {
    TokenKind kind;
    std::string text;
    int line;
};

enum class Directives {
    Lex,   // a source: directives are lexed like code (#if names count)
    Skip,  // preprocessor output: its line markers and pragmas carry no names
};

std::vector<Token> lex(std::string_view text, Directives directives);

// True for the library's names: lv_ or LV_, after any leading underscores.
bool is_library_name(std::string_view identifier);

}  // namespace namecheck
