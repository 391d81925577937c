// The name checker's reading of headers and sources: what counts as a
// declared name, and when a source has included a private name's header.
#include "lexer.hpp"
#include "names.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namecheck::Directives;

namecheck::NameList names_of(const std::string & tsv)
{
    std::istringstream in(tsv);
    return namecheck::read_names(in);
}

const namecheck::NameList kNames = names_of("# comment\n"
                                            "lv_obj_t\tpublic\t-\n"
                                            "lv_image_cache_drop\tprivate\tsrc/misc/cache/instance/lv_image_cache.h\n"
                                            "LV_TXT_ENC_UTF8\tprivate\tsrc/misc/lv_text_private.h\n");

std::set<std::string> declared(const std::string & preprocessed)
{
    return namecheck::declared_names(namecheck::lex(preprocessed, Directives::Skip));
}

TEST(Namecheck, DeclaredNamesAreWhatTheListCounts)
{
    struct Case {
        const char * text;
        std::set<std::string> names;
    };
    const Case cases[] = {
        {"typedef struct _lv_obj_t lv_obj_t;", {"lv_obj_t"}},
        {"struct _lv_anim_t { int lv_x; };", {"_lv_anim_t", "lv_x"}},
        {"typedef enum _lv_e_t : int { LV_A, LV_B = 2 } lv_e_t;", {"_lv_e_t", "LV_A", "LV_B", "lv_e_t"}},
        {"extern \"C\" {\nextern const lv_font_t lv_font_montserrat_14;\n}", {"lv_font_t"}},
        {"extern const lv_obj_class_t lv_list_class;", {"lv_obj_class_t"}},
        {"extern lv_obj_t * lv_obj_create(lv_obj_t * parent);", {"lv_obj_t", "lv_obj_create"}},
        {"extern const char * lv_names[];", {}},
        {"void lv_f(void); // lv_comment\n/* lv_block */ const char * s = \"lv_text\";", {"lv_f"}},
        {"# 12 \"lv_marker.h\"\nint lv_after;", {"lv_after"}},
        {"x = 0x1FLV_; y = 1e+5lv_; int LVGL_H; int my_lv_x;", {}},
    };
    for (const Case & c : cases) EXPECT_EQ(declared(c.text), c.names) << c.text;
}

TEST(Namecheck, MacrosAreTheLibrarysDefines)
{
    std::istringstream macros("#define LV_ABS(x) ((x) < 0 ? -(x) : (x))\n#define __GNUC__ 12\n#define _LV_X 1\n"
                              "#define LVGL_H \n#define LV_MEM_SIZE (64 * 1024U)\n");
    EXPECT_EQ(namecheck::macro_names(macros), (std::set<std::string>{"LV_ABS", "LV_MEM_SIZE", "_LV_X"}));
}

TEST(Namecheck, PublicCheckNamesPrivateAndUnknownNames)
{
    const auto problems = namecheck::check_public(kNames, {"lv_obj_t", "lv_image_cache_drop", "lv_list_t"});
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("lv_image_cache_drop: private"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("src/misc/cache/instance/lv_image_cache.h"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("lv_list_t: LVGL 9.4 does not have it"), std::string::npos) << problems[1];
}

TEST(Namecheck, SourceUsingAPrivateNameMustIncludeItsHeader)
{
    struct Case {
        const char * text;
        size_t faults;
    };
    const Case cases[] = {
        {"#include \"lvgl.h\"\nvoid f() { lv_image_cache_drop(p); }", 1},
        {"#include \"lvgl.h\"\n#include \"src/misc/cache/instance/lv_image_cache.h\"\nvoid f() { "
         "lv_image_cache_drop(p); }",
         0},
        {"#include <lvgl/src/misc/cache/instance/lv_image_cache.h>\nvoid f() { lv_image_cache_drop(p); }", 0},
        {"#include \"misc/cache/instance/lv_image_cache.h\"\nvoid f() { lv_image_cache_drop(p); }", 1},
        {"// lv_image_cache_drop\nconst char * s = \"lv_image_cache_drop\";", 0},
        {"#if LV_TXT_ENC == LV_TXT_ENC_UTF8\n#endif", 1},
        {"void f() { lv_image_cache_drop(a); lv_image_cache_drop(b); }", 1},
    };
    for (const Case & c : cases) {
        const auto problems = namecheck::check_source(kNames, "f.cpp", namecheck::lex(c.text, Directives::Lex));
        EXPECT_EQ(problems.size(), c.faults) << c.text;
    }
    const auto problems = namecheck::check_source(
        kNames, "f.cpp", namecheck::lex("int a;\n\nvoid f() { lv_image_cache_drop(p); }", Directives::Lex));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "f.cpp:3: lv_image_cache_drop is private in LVGL 9.4: include "
                           "\"src/misc/cache/instance/lv_image_cache.h\"");
}

TEST(Namecheck, ListFaultsNameTheirLine)
{
    const char * faults[] = {
        "lv_a\tpublic\n",          "lv_a\tsecret\t-\n",  "lv_a\tprivate\t-\n",
        "lv_a\tpublic\tsrc/a.h\n", "other\tpublic\t-\n", "lv_a\tpublic\t-\nlv_a\tpublic\t-\n",
    };
    for (const char * tsv : faults) {
        try {
            names_of(tsv);
            ADD_FAILURE() << "accepted: " << tsv;
        } catch (const std::runtime_error & e) {
            EXPECT_EQ(std::string(e.what()).rfind("line ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
