/*
 * Packs bitmaps into small atlases, draws them through the software graphics and compares the
 * result pixel by pixel. The pictures are drawn much enlarged on magenta, so that a neighbour's
 * color or an uncovered pixel at an edge shows up. The last test checks how memory and covered
 * area are counted.
 */
#include "Engine/Rendering/Atlas.h"

#include <gtest/gtest.h>

#include "Engine/Platform/DrawList.h"
#include "Engine/Platform/Software/SoftwareGraphics.h"

namespace Nalvo::Engine {
namespace {

Bitmap Plain(glm::ivec2 size, Pixel color) {
    Bitmap picture(size);
    std::ranges::fill(picture.Pixels(), color);
    return picture;
}

TEST(Atlas, PicturesKeepTheirOwnColorToTheEdgeOnHoweverManyPages) {
    SoftwareGraphics graphics;
    Atlas atlas(graphics, 32);
    std::vector<std::pair<AtlasRegion, Pixel>> added;
    // Widths run from 1 to 30 and heights from 1 to 13: for i = 2 the picture is 3 wide and 14 %
    // 13 + 1 = 2 high.
    for (int i = 0; i < 30; ++i) {
        // Even at i = 29 no channel overflows into the next (0x08 * 29 is 0xe8), so the colors
        // stay distinct and opaque.
        const Pixel color = 0xff000000 + i * 0x080503;
        added.emplace_back(atlas.Add(Plain({1 + i, 1 + i * 7 % 13}, color)), color);
    }
    EXPECT_GT(atlas.PageCount(), 1);

    // Blown up like this, a picture is filtered half a texel past each of its edges.
    constexpr float Side = 90.0f;
    // Drawn only after the last picture is in, so that one overwritten by a later one would be
    // noticed.
    for (const auto& [region, color] : added) {
        std::vector<Vertex> corners;
        // The indices below join these corners into two triangles, 0-1-2 and 2-1-3, which share
        // the diagonal.
        for (const glm::vec2 at : {glm::vec2(0, 0), {1, 0}, {0, 1}, {1, 1}})
            corners.push_back({at * Side, region.UvOf(at)});
        DrawList list;
        list.Restart(glm::vec2(Side), Colors::Magenta);
        list.Add(*region.Texture, corners, std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3});
        EXPECT_TRUE(graphics.Render(list) == Plain(glm::vec2(Side), color)) << region.Size.x;
    }
    // With a pixel of ring on each side, 31 becomes 33 and exceeds the page of 32, while the 30
    // above just fits.
    EXPECT_THROW(atlas.Add(Plain({31, 1}, 0)), std::invalid_argument);
}

TEST(Atlas, APictureCopiedIntoAnotherAtlasDrawsTheSameToTheEdge) {
    SoftwareGraphics graphics;
    Atlas from(graphics, 64);
    Atlas to(graphics, 32);
    Bitmap picture({5, 3});
    for (std::size_t i = 0; i < picture.Pixels().size(); ++i) picture.Pixels()[i] = 0xff000000 + 0x0b0703 * i;
    // Each atlas gets another picture first, of a different size, so that the original and its
    // copy have different surroundings.
    from.Add(Plain({9, 40}, 0xffffffff));
    const AtlasRegion original = from.Add(picture);
    to.Add(Plain({7, 2}, 0xff102030));
    const std::optional<AtlasRegion> copy = to.Copy(original);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Size, original.Size);

    const auto draw = [&](const AtlasRegion& region) {
        std::vector<Vertex> corners;
        // Ten times the size of the 5 x 3 picture, so each of its pixels fills a square of 10 x
        // 10.
        for (const glm::vec2 at : {glm::vec2(0, 0), {1, 0}, {0, 1}, {1, 1}})
            corners.push_back({at * glm::vec2(50.0f, 30.0f), region.UvOf(at)});
        DrawList list;
        list.Restart({50.0f, 30.0f}, Colors::Magenta);
        list.Add(*region.Texture, corners, std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3});
        return graphics.Render(list);
    };
    EXPECT_TRUE(draw(*copy) == draw(original));
    // Copy() answers with an empty optional where Add() would throw.
    EXPECT_FALSE(to.Copy(from.Add(Plain({31, 1}, 0)))) << "too large for its pages";
}

TEST(Atlas, APictureTakesTheMemoryOfEachBlockThatItsRowsReach) {
    // Rows of 1024 pixels are a block of 4 KiB each, and every picture is ringed by a pixel.
    SoftwareGraphics graphics;
    Atlas atlas(graphics, 1024);
    // The share of a page times its 1024 rows gives the number of blocks.
    const auto blocks = [&] { return atlas.PagesInMemory() * 1024.0f; };
    atlas.Add(Plain({10, 10}, 0xffffffff));
    // Ten rows and the ring above and below.
    EXPECT_EQ(blocks(), 12.0f);
    atlas.Add(Plain({10, 10}, 0xffffffff));
    EXPECT_EQ(blocks(), 12.0f) << "beside the first, in the same rows";
    atlas.Add(Plain({1, 30}, 0xffffffff));
    // 30 + 2 rows. The first 12 are shared with the other pictures, so the sum is 32 and not 44.
    EXPECT_EQ(blocks(), 32.0f) << "a narrow picture still takes a block for each row";
    // The covered area counts the rings but not the rest of a block: two squares of 12 x 12 and a
    // strip of 3 x 32, 384 pixels in all.
    EXPECT_EQ(atlas.PagesCovered() * 1024.0f * 1024.0f, 12.0f * 12.0f * 2.0f + 3.0f * 32.0f);
}

}  // namespace
}  // namespace Nalvo::Engine
