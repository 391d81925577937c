// The compiled-in icons: descriptor values, pixel array sizes, the name table,
// and the motif traits the pages rely on (which switch is on, how lit a WiFi
// fan is, which marks are red or green).
#include "ui/ui_assets.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

struct ImageCase {
    const char * name;
    const lv_image_dsc_t * img;
    uint32_t w;
    uint32_t h;
};

// Every image with the size the image list gives it.
const ImageCase kImages[] = {
#define UI_IMAGE(name, width, height) {#name, &img_ico_##name, width, height},
#include "ui/assets/image_list.h"
#undef UI_IMAGE
};

void PrintTo(const ImageCase & c, std::ostream * os)
{
    *os << c.name;
}

constexpr size_t kImageCount = 57;
constexpr uint32_t kAllPixelBytes = 1118628;
constexpr uint32_t kBytesPerPixel = 4;

struct Pixel {
    uint8_t b, g, r, a;
};

Pixel pixel(const lv_image_dsc_t * img, uint32_t x, uint32_t y)
{
    const uint8_t * p = img->data + y * img->header.stride + x * kBytesPerPixel;
    return {p[0], p[1], p[2], p[3]};
}

bool is_white(Pixel p)
{
    return p.a > 200 && p.r > 230 && p.g > 230 && p.b > 230;
}
bool is_red(Pixel p)
{
    return p.a > 200 && p.r > 200 && p.g < 120 && p.b < 120;
}
bool is_green(Pixel p)
{
    return p.a > 200 && p.g > 150 && p.r < 110 && p.b < 140;
}

template <typename Pred> int count(const lv_image_dsc_t * img, Pred pred)
{
    int n = 0;
    for (uint32_t y = 0; y < img->header.h; ++y)
        for (uint32_t x = 0; x < img->header.w; ++x) n += pred(pixel(img, x, y)) ? 1 : 0;
    return n;
}

// Opaque white pixels: the lit parts of a fan.
int lit(const lv_image_dsc_t * img)
{
    return count(img, is_white);
}

class ImageAsset : public ::testing::TestWithParam<ImageCase> {};

TEST_P(ImageAsset, DescriptorIsUnpaddedStraightArgb8888)
{
    const ImageCase & c = GetParam();
    const lv_image_header_t & h = c.img->header;
    EXPECT_EQ(h.magic, LV_IMAGE_HEADER_MAGIC);
    EXPECT_EQ(h.cf, LV_COLOR_FORMAT_ARGB8888);
    EXPECT_EQ(h.flags, 0u);
    EXPECT_EQ(h.w, c.w);
    EXPECT_EQ(h.h, c.h);
    EXPECT_EQ(h.stride, kBytesPerPixel * c.w);
    EXPECT_EQ(h.reserved_2, 0u);
    // data_size is the pixel array's own size (sizeof in its source), so this
    // also checks that the array holds exactly stride x height bytes.
    EXPECT_EQ(c.img->data_size, h.stride * h.h);
    EXPECT_NE(c.img->data, nullptr);
    EXPECT_EQ(c.img->reserved, nullptr);
    EXPECT_EQ(c.img->reserved_2, nullptr);
}

TEST_P(ImageAsset, MotifStandsOnATransparentBackground)
{
    const lv_image_dsc_t * img = GetParam().img;
    const uint32_t w = img->header.w, h = img->header.h;
    for (auto [x, y] : {std::pair{0u, 0u}, {w - 1, 0u}, {0u, h - 1}, {w - 1, h - 1}})
        EXPECT_EQ(pixel(img, x, y).a, 0) << "corner " << x << "," << y;
    EXPECT_GT(count(img, [](Pixel p) { return p.a >= 64; }), 0) << "no motif";
    EXPECT_EQ(count(img, [](Pixel p) { return p.a == 0 && (p.r || p.g || p.b); }), 0)
        << "transparent pixels carry colour";
}

INSTANTIATE_TEST_SUITE_P(All, ImageAsset, ::testing::ValuesIn(kImages),
                         [](const auto & info) { return std::string(info.param.name); });

TEST(ImageAssets, InventoryHasEveryImageOnceWithThePixelTotal)
{
    ASSERT_EQ(std::size(kImages), kImageCount);
    std::set<const lv_image_dsc_t *> seen;
    uint32_t bytes = 0;
    for (const ImageCase & c : kImages) {
        EXPECT_TRUE(seen.insert(c.img).second) << c.name;
        bytes += c.img->data_size;
    }
    EXPECT_EQ(bytes, kAllPixelBytes);
}

// The table names the images the pages and the design screen look up: each
// name resolves to the image of that name, and one of them is spelt with a
// space.
TEST(ImageAssets, NameTableListsTheNamedImagesThenEmptyEntries)
{
    constexpr size_t kNamed = 48;
    ASSERT_EQ(UI_IMAGE_TABLE_SIZE, 54);
    std::map<std::string, const lv_image_dsc_t *> by_name;
    for (const ImageCase & c : kImages) by_name["ico_" + std::string(c.name)] = c.img;
    by_name["ico_internet radio"] = &img_ico_internet_radio;
    by_name.erase("ico_internet_radio");

    std::set<std::string> names;
    std::set<const lv_image_dsc_t *> named;
    for (size_t i = 0; i < kNamed; ++i) {
        ASSERT_NE(images[i].name, nullptr) << i;
        const auto found = by_name.find(images[i].name);
        ASSERT_NE(found, by_name.end()) << images[i].name << " names no image";
        EXPECT_EQ(images[i].img, found->second) << images[i].name;
        EXPECT_TRUE(names.insert(images[i].name).second) << images[i].name << " twice";
        EXPECT_TRUE(named.insert(images[i].img).second) << images[i].name;
    }
    EXPECT_STREQ(images[0].name, "ico_audio_input");
    EXPECT_STREQ(images[4].name, "ico_internet radio");
    EXPECT_STREQ(images[kNamed - 1].name, "ico_airplay_bar");
    for (size_t i = kNamed; i < UI_IMAGE_TABLE_SIZE; ++i) {
        EXPECT_EQ(images[i].name, nullptr) << i;
        EXPECT_EQ(images[i].img, nullptr) << i;
    }
}

TEST(ImageAssets, SwitchKnobSitsLeftWhenOffAndRightWhenOn)
{
    for (auto [img, on] : {std::pair{&img_ico_status_off, false}, {&img_ico_status_on, true}}) {
        const Pixel left = pixel(img, 11, 11);
        const Pixel right = pixel(img, 35, 11);
        EXPECT_TRUE(is_white(on ? right : left)) << (on ? "on" : "off");
        EXPECT_FALSE(is_white(on ? left : right)) << (on ? "on" : "off");
        EXPECT_EQ(is_green(on ? left : right), on) << (on ? "on" : "off");
    }
}

TEST(ImageAssets, WifiFansLightUpFromTheDotOutwards)
{
    const std::vector<std::vector<const lv_image_dsc_t *>> families = {
        {&img_ico_wifi_0, &img_ico_wifi_1, &img_ico_wifi_2, &img_ico_wifi_3, &img_ico_wifi_4, &img_ico_wifi_5},
        {&img_ico_wifi_lock_0, &img_ico_wifi_lock_1, &img_ico_wifi_lock_2, &img_ico_wifi_lock_3, &img_ico_wifi_lock_4},
        {&img_ico_wifi_ok_0, &img_ico_wifi_ok_1, &img_ico_wifi_ok_2, &img_ico_wifi_ok_3, &img_ico_wifi_ok_4,
         &img_ico_wifi_ok_5},
    };
    // The fan's dot is at (16, 27); the big arc's apex near (16, 6).
    const auto dot_lit = [](const lv_image_dsc_t * img) { return is_white(pixel(img, 16, 27)); };
    const auto outer_lit = [](const lv_image_dsc_t * img) { return is_white(pixel(img, 16, 6)); };
    for (const auto & family : families) {
        EXPECT_FALSE(dot_lit(family[0]));
        EXPECT_FALSE(outer_lit(family[0]));
        EXPECT_TRUE(dot_lit(family[1])) << "the lowest signal still shows";
        EXPECT_FALSE(outer_lit(family[1]));
        EXPECT_TRUE(outer_lit(family.back()));
        // Four parts: each of the first four levels above 0 lights one more.
        for (size_t i = 2; i <= 4; ++i) EXPECT_GT(lit(family[i]), lit(family[i - 1])) << i;
        for (size_t i = 5; i < family.size(); ++i) EXPECT_GE(lit(family[i]), lit(family[i - 1])) << i;
    }
}

TEST(ImageAssets, WarningMarksAreRedAndConfirmationsGreen)
{
    for (const lv_image_dsc_t * img : {&img_ico_wifi_0, &img_ico_deletion, &img_ico_favorite_2})
        EXPECT_GT(count(img, is_red), 20);
    for (const lv_image_dsc_t * img : {&img_ico_wifi_ok_0, &img_ico_wifi_ok_5, &img_ico_status_on})
        EXPECT_GT(count(img, is_green), 20);
    for (const lv_image_dsc_t * img : {&img_ico_wifi_1, &img_ico_wifi_lock_4, &img_ico_status_off})
        EXPECT_EQ(count(img, is_green) + count(img, is_red), 0);
}

}  // namespace
