#include "lexer.hpp"

#include <cctype>

namespace namecheck {

namespace {

bool is_ident_start(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool is_ident_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

class Lexer {
public:
    Lexer(std::string_view text, Directives directives) : text_(text), directives_(directives) {}

    std::vector<Token> run()
    {
        while (pos_ < text_.size()) step();
        return std::move(tokens_);
    }

private:
    char peek(size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

    void advance()
    {
        if (text_[pos_] == '\n') {
            ++line_;
            at_line_start_ = true;
        }
        ++pos_;
    }

    void skip_to_line_end()
    {
        while (pos_ < text_.size() && text_[pos_] != '\n') {
            // A backslash at the end of a line continues the directive.
            if (text_[pos_] == '\\' && peek(1) == '\n') advance();
            advance();
        }
    }

    void step()
    {
        const char c = peek();
        if (std::isspace(static_cast<unsigned char>(c)) != 0) {
            advance();
            return;
        }
        const bool line_start = at_line_start_;
        at_line_start_ = false;
        if (c == '/' && peek(1) == '/') return skip_to_line_end();
        if (c == '/' && peek(1) == '*') return skip_block_comment();
        if (c == '#' && line_start) return directive();
        if (c == '"' || c == '\'') return quoted(c);
        if (std::isdigit(static_cast<unsigned char>(c)) != 0) return number();
        if (is_ident_start(c)) return identifier();
        tokens_.push_back({TokenKind::Punct, std::string(1, c), line_});
        advance();
    }

    void skip_block_comment()
    {
        advance();
        advance();
        while (pos_ < text_.size() && !(peek() == '*' && peek(1) == '/')) advance();
        if (pos_ < text_.size()) {
            advance();
            advance();
        }
    }

    void quoted(char quote)
    {
        const int line = line_;
        advance();
        while (pos_ < text_.size() && peek() != quote && peek() != '\n') {
            if (peek() == '\\') advance();
            if (pos_ < text_.size()) advance();
        }
        if (pos_ < text_.size() && peek() == quote) advance();
        tokens_.push_back({TokenKind::Literal, std::string(1, quote), line});
    }

    // A preprocessing number, exponent signs included, so that 1e+5f or
    // 0x1Fu never leave an identifier behind.
    void number()
    {
        while (pos_ < text_.size()) {
            const char c = peek();
            if ((c == '+' || c == '-') && pos_ > 0 &&
                std::string_view("eEpP").find(text_[pos_ - 1]) != std::string_view::npos) {
                advance();
            } else if (is_ident_char(c) || c == '.') {
                advance();
            } else {
                break;
            }
        }
        tokens_.push_back({TokenKind::Literal, "0", line_});
    }

    void identifier()
    {
        const size_t start = pos_;
        while (pos_ < text_.size() && is_ident_char(peek())) advance();
        tokens_.push_back({TokenKind::Identifier, std::string(text_.substr(start, pos_ - start)), line_});
    }

    void directive()
    {
        if (directives_ == Directives::Skip) return skip_to_line_end();
        advance();
        while (peek() == ' ' || peek() == '\t') advance();
        if (text_.substr(pos_, 7) != "include") {
            // Other directives are lexed like code from their name on.
            tokens_.push_back({TokenKind::Punct, "#", line_});
            return;
        }
        pos_ += 7;
        while (peek() == ' ' || peek() == '\t') advance();
        const char open = peek();
        const char close = open == '<' ? '>' : '"';
        if (open == '<' || open == '"') {
            const size_t start = pos_ + 1;
            const size_t end = text_.find(close, start);
            if (end != std::string_view::npos &&
                text_.substr(start, end - start).find('\n') == std::string_view::npos) {
                tokens_.push_back({TokenKind::Include, std::string(text_.substr(start, end - start)), line_});
            }
        }
        skip_to_line_end();
    }

    std::string_view text_;
    Directives directives_;
    size_t pos_ = 0;
    int line_ = 1;
    bool at_line_start_ = true;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> lex(std::string_view text, Directives directives)
{
    return Lexer(text, directives).run();
}

bool is_library_name(std::string_view identifier)
{
    const size_t first = identifier.find_first_not_of('_');
    if (first == std::string_view::npos) return false;
    const std::string_view rest = identifier.substr(first);
    return rest.starts_with("lv_") || rest.starts_with("LV_");
}

}  // namespace namecheck
