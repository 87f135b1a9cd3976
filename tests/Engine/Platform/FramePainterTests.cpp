/*
 * Compares the shortcuts of the software painter with plain, complete painting, pixel by pixel.
 * The painter of frames is to repaint only where shapes changed, spans have quicker ways for some
 * samplings, and occlusion skips what opaque shapes hide; none of this may change the picture.
 * Patterned textures and a small scene supply the shapes, a fresh full rasterization or
 * pixel-sized spans supply the expected result, and counts of pixels show that work was really
 * saved.
 */
#include "Engine/Platform/Software/FramePainter.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Platform/Software/Rasterizer.h"
#include "Engine/Platform/Software/SoftwareTexture.h"
#include "Engine/Platform/Software/Span.h"

namespace Nalvo::Engine {
namespace {

/// Opaque, translucent and clear texels, so that shapes blend with what lies behind them.
Bitmap Pattern(Pixel seed, glm::ivec2 size = {16, 16}) {
    Bitmap picture(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // Rows 0 to 3 are clear, 4 to 9 opaque and the rest translucent, from 0x40 at the left
            // to 0xb8 at the right of a picture 16 wide.
            const Pixel opacity = y < 4 ? 0 : y < 10 ? 0xff : 0x40 + 8 * x;
            // Kept within the opacity, so that in a picture 16 wide no colour exceeds its alpha,
            // as premultiplied colours require.
            const Pixel shade = (seed + 17 * x + 29 * y) % (opacity + 1);
            picture.Row(y)[x] = opacity << 24 | shade << 16 | (opacity - shade) << 8 | shade / 2;
        }
    }
    return picture;
}

/// A small scene of quads and triangles, some placed between pixels, whose parts can be changed one at a time.
struct Scene {
    glm::ivec2 Size{48, 40};
    Color Background{0.1f, 0.2f, 0.3f, 1.0f};
    float StarOpacity = 1.0f;
    float ShipX = 20.0f;
    int Ships = 3;
    float CloudX = 30.0f;  ///< of its right edge: it is mirrored
    float SparkShift = 0.0f;

    // Two triangles that share the diagonal between the second and third corners. A `from` to the
    // right of or below `to` is allowed and mirrors the texture.
    static void AddQuad(DrawList& list, const ITexture& texture, glm::vec2 from, glm::vec2 to, Tint tint) {
        const Vertex corners[] = {
            {from, {0, 0}, tint}, {{to.x, from.y}, {1, 0}, tint}, {{from.x, to.y}, {0, 1}, tint}, {to, {1, 1}, tint}};
        list.Add(texture, corners, std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3});
    }

    void Fill(DrawList& list, const ITexture& sky, const ITexture& sprites) const {
        // Starts the list anew, so each call describes a whole frame and the same list can serve
        // frame after frame.
        list.Restart(Size, Background);
        AddQuad(list, sky, {0, 0}, Size, {});
        AddQuad(list, sprites, {3.5f, 2.25f}, {30.5f, 20.0f}, {200, 200, 200, 255});
        AddQuad(list, sprites, {10, 5}, {26, 21}, Tint::Covering(Color{1, 1, 1, StarOpacity}));
        // Runs from CloudX leftwards, 30 to 16.7 at first, which is what mirrors it.
        AddQuad(list, sprites, {CloudX, 24.5f}, {CloudX - 13.3f, 31.0f}, Tint::Adding(Color{0.5f, 0.5f, 0.5f, 1}));
        for (int spark = 0; spark < 30; ++spark) {
            // Six columns and five rows, 8 pixels apart, spread over the whole 48 x 40 picture:
            // many tiny changes at once when SparkShift moves them.
            const glm::vec2 at = glm::vec2(glm::ivec2(spark % 6, spark / 6) * 8) + SparkShift;
            AddQuad(list, sprites, at, at + 1.5f, {});
        }
        // Holds for everything added after it. The ships come last, so only they are clipped.
        list.SetClip({{4, 4}, {40, 36}});
        for (int ship = 0; ship < Ships; ++ship) {
            // The ships share their third corner and differ by 6 pixels in the other two, so they
            // overlap, and taking one away must bring back what lay under it.
            const Vertex corners[] = {{{ShipX + 6 * ship, 8}, {0.1f, 0.9f}, {255, 0, 0, 255}},
                                      {{ShipX + 6 * ship + 17, 30}, {0.9f, 0.5f}, {0, 255, 0, 128}},
                                      {{ShipX - 10, 33}, {0.5f, 0.1f}, {0, 0, 255, 255}}};
            list.Add(sprites, corners, std::vector<std::uint16_t>{0, 1, 2});
        }
    }
};

/// How much of the picture a frame paints again.
enum class Painted { Nothing, Some, All };

TEST(FramePainter, PaintsEachFrameAsAFreshPictureWouldButOnlyWhereShapesChanged) {
    SoftwareTexture sky({16, 16});
    SoftwareTexture sprites({16, 16});
    sky.Write({0, 0}, Pattern(1));
    sprites.Write({0, 0}, Pattern(2));

    struct Step {
        const char* name;
        std::function<void(Scene&)> change;
        Painted painted;
    };
    // The steps build on one another: scene, list and painter live through all of them, so the
    // order matters. "The same again" expects no painting only because the sparks' move was
    // painted just before.
    const Step steps[] = {
        {"the first frame", [](Scene&) {}, Painted::All},
        {"the same frame", [](Scene&) {}, Painted::Nothing},
        {"the ships move", [](Scene& scene) { scene.ShipX = 21.5f; }, Painted::Some},
        {"a star under them fades", [](Scene& scene) { scene.StarOpacity = 0.5f; }, Painted::Some},
        {"a mirrored cloud moves", [](Scene& scene) { scene.CloudX = 33.7f; }, Painted::Some},
        {"one ship fewer", [](Scene& scene) { scene.Ships = 2; }, Painted::Some},
        {"the ship is back", [](Scene& scene) { scene.Ships = 3; }, Painted::Some},
        {"the sparks all move", [](Scene& scene) { scene.SparkShift = 0.5f; }, Painted::Some},
        {"the same again", [](Scene&) {}, Painted::Nothing},
        {"the sprites change",
         [&](Scene&) {
             // Writing to a texture leaves every shape in its place, yet the picture changes, so
             // comparing shapes alone would miss it.
             sprites.Write({2, 5}, Pattern(3, {6, 4}));
         },
         Painted::All},
        {"the sky changes",
         [&](Scene&) {
             sky.Write({0, 0}, Pattern(4));
         },
         Painted::All},
        {"another background",
         [](Scene& scene) {
             scene.Background = {0.5f, 0.0f, 0.0f, 1.0f};
         },
         Painted::All},
        {"another size",
         [](Scene& scene) {
             scene.Size = {33, 45};
         },
         Painted::All},
        {"the same size once more", [](Scene&) {}, Painted::Nothing},
    };

    FramePainter painter;
    Scene scene;
    DrawList list;
    for (const Step& step : steps) {
        step.change(scene);
        scene.Fill(list, sky, sprites);
        Bitmap fresh(list.Size());
        // Paints everything from nothing; this is the picture that the painter has to match
        // exactly.
        Rasterize(list, fresh);
        EXPECT_TRUE(painter.Paint(list) == fresh) << step.name;
        // Compared with the count of painted pixels: 48 x 40 makes 1920, so 1920 is All, 0 is
        // Nothing and whatever lies between is Some.
        const std::int64_t all = std::int64_t{list.Size().x} * list.Size().y;
        const std::int64_t painted = painter.PaintedPixels();
        EXPECT_EQ(painted == 0    ? Painted::Nothing
                  : painted < all ? Painted::Some
                                  : Painted::All,
                  step.painted)
            << step.name << ": " << painted << " of " << all << " pixels";
    }
}
TEST(FramePainter, PaintsIntoAWindowsRowsAndAllOfThemWhereTheyNoLongerHoldTheLastFrame) {
    SoftwareTexture sky({16, 16});
    SoftwareTexture sprites({16, 16});
    sky.Write({0, 0}, Pattern(1));
    sprites.Write({0, 0}, Pattern(2));
    Scene scene;
    DrawList list;

    // Rows longer than the picture, whose spare pixels are not the painter's.
    constexpr int Pitch = 51;
    constexpr Pixel Spare = 0x12345678;
    // Rows of 51 pixels for a picture 48 wide leave three at the end of each that must keep the
    // Spare value.
    std::vector<Pixel> window(static_cast<std::size_t>(Pitch) * scene.Size.y, Spare);
    const PixelRows rows(window.data(), Pitch, scene.Size);
    const std::int64_t all = std::int64_t{scene.Size.x} * scene.Size.y;
    const auto matchesAFreshPicture = [&](const PixelRows& painted) {
        Bitmap fresh(list.Size());
        Rasterize(list, fresh);
        for (int y = 0; y < scene.Size.y; ++y) {
            // Only the picture's width is compared, not the spare pixels behind it.
            if (!std::equal(fresh.Row(y), fresh.Row(y) + scene.Size.x, painted.Row(y))) return false;
        }
        return true;
    };

    FramePainter painter;
    // Fills the list from the scene as it now stands, paints, checks the target and returns how
    // many pixels were painted, so each call below tests correctness and cost together.
    const auto paint = [&](const PixelRows& target, bool holdLastFrame) {
        scene.Fill(list, sky, sprites);
        painter.Paint(list, target, holdLastFrame);
        EXPECT_TRUE(matchesAFreshPicture(target));
        return painter.PaintedPixels();
    };
    // The rows are said to hold the last frame, but the painter has painted none yet and must not
    // rely on it.
    EXPECT_EQ(paint(rows, true), all) << "the first frame";
    scene.ShipX = 21.5f;
    EXPECT_LT(paint(rows, true), all) << "the ships move";
    // Column 48, the first behind the picture, is where painting too far would show.
    for (int y = 0; y < scene.Size.y; ++y) EXPECT_EQ(rows.Row(y)[scene.Size.x], Spare) << y;

    // The scene has not changed here, so only the `false` in the next line makes the painter
    // restore the wiped rows.
    std::ranges::fill(window, 0);
    EXPECT_EQ(paint(rows, false), all) << "the window made its rows new";
    std::vector<Pixel> elsewhere(window.size());
    // Here the caller says that the rows hold the last frame, but they lie at another address, and
    // the painter has to see that for itself.
    EXPECT_EQ(paint(PixelRows(elsewhere.data(), Pitch, scene.Size), true), all) << "other rows";
    // A target of another size than the list's is refused.
    EXPECT_THROW(painter.Paint(list, PixelRows(elsewhere.data(), Pitch, {3, 3}), true), std::invalid_argument);
}

TEST(FramePainter, AnEmptyListStillShowsItsOwnBackgroundAndSize) {
    FramePainter painter;
    DrawList list;
    // Without shapes, only background and size can tell the frames apart. The last two sizes both
    // have 6 pixels, so comparing the number of pixels would not be enough.
    for (const auto& [size, background] : {std::pair{glm::ivec2(3, 2), Colors::Magenta},
                                           {glm::ivec2(3, 2), Colors::Black},
                                           {glm::ivec2(2, 3), Colors::Black}}) {
        list.Restart(size, background);
        Bitmap fresh(size);
        Rasterize(list, fresh);
        EXPECT_TRUE(painter.Paint(list) == fresh) << size.x;
    }
}

TEST(Span, PaintsAStretchedFlatColourAsItWouldPixelByPixel) {
    // A flat square amid texels of all kinds.
    Bitmap texels = Pattern(3);
    // Columns 5 to 9 of rows 6 to 9 get one translucent colour, so a span that stays inside
    // samples the same texel value throughout.
    for (int y = 6; y < 10; ++y) std::fill_n(texels.Row(y) + 5, 5, Pixel{0xc0602010});
    SoftwareTexture texture({16, 16});
    texture.Write({0, 0}, texels);

    constexpr int OneTexel = Span::OneTexel;
    struct Case {
        const char* name;
        // Where in the texture the first pixel samples, and how far each further pixel moves, both
        // in units of which OneTexel make a texel.
        glm::ivec2 place;
        glm::ivec2 step;
    };
    // At a step of OneTexel / 40, 60 pixels cross one and a half texels and stay inside the
    // square. At OneTexel / 20 from column 7 they cross three and run out of it, so a flat stretch
    // has to end in the right place.
    const Case cases[] = {
        {"stretched within the square", {5 * OneTexel + 100, 6 * OneTexel + 7}, {OneTexel / 40, 0}},
        {"mirrored within it", {8 * OneTexel, 7 * OneTexel}, {-OneTexel / 50, 3}},
        {"up to its last texel", {7 * OneTexel, 6 * OneTexel}, {OneTexel / 30, 0}},
        {"past its edge", {7 * OneTexel + 5000, 6 * OneTexel}, {OneTexel / 20, 0}},
        {"into its last column", {8 * OneTexel + OneTexel / 2, 7 * OneTexel}, {OneTexel / 10, 0}},
        {"on its bottom row", {6 * OneTexel, 9 * OneTexel + OneTexel / 3}, {OneTexel / 60, 0}},
        {"one texel to a pixel", {5 * OneTexel, 6 * OneTexel}, {OneTexel, 0}},
        {"still", {6 * OneTexel + 77, 8 * OneTexel + 3}, {0, 0}},
    };
    // Untinted, coloured, translucent and additive, since the blending differs for each.
    const Tint tints[] = {{}, {200, 150, 90, 255}, {90, 60, 30, 128}, Tint::Adding(Color{0.4f, 0.2f, 0.9f, 1.0f})};
    for (const Case& each : cases) {
        for (const Tint& tint : tints) {
            for (const int length : {8, 9, 17, 60}) {
                // The longest span fills pixels 1 to 60 of these 64. Comparing whole rows also
                // catches a write before or behind the span.
                std::vector<Pixel> whole(64);
                // Every pixel starts with a colour of its own, so that one blended with the wrong
                // background shows.
                for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = 0xff000000 | static_cast<Pixel>(i * 0x030507);
                std::vector<Pixel> byPixel = whole;
                const Span span{whole.data() + 1, length, each.place, each.step};
                // The same span is painted twice, here at once and then cut into single pixels,
                // and both rows must be equal bit by bit.
                span.Paint(texture, tint);
                // Spans this short are sampled pixel by pixel.
                for (int i = 0; i < length; ++i)
                    Span{byPixel.data() + 1, length, each.place, each.step}.Cut(i, 1).Paint(texture, tint);
                EXPECT_EQ(whole, byPixel)
                    << each.name << ", " << length << " pixels, tint " << int{tint.R} << " " << int{tint.A};
            }
        }
    }
}

TEST(Span, SamplesPlacesOnTexelCentresAsTheWeighedSampleWould) {
    SoftwareTexture texture({64, 64});
    texture.Write({0, 0}, Pattern(5, {64, 64}));

    constexpr int OneTexel = Span::OneTexel;
    // As the brush places them, a little past the centres.
    const glm::ivec2 start = glm::ivec2(30, 20) * OneTexel + Span::Negligible / 2;
    struct Case {
        const char* name;
        glm::ivec2 step;
    };
    // Every step is a whole number of texels, so a span that starts on a centre stays on centres.
    // Nine pixels also stay inside the 64 x 64 picture: three texels back from column 30 reach
    // column 6 at the least.
    const Case cases[] = {
        {"at half size", {2 * OneTexel, 0}},       {"at a third, mirrored", {-3 * OneTexel, 0}},
        {"turned a quarter", {0, OneTexel}},       {"turned the other way at half size", {0, -2 * OneTexel}},
        {"across and down", {OneTexel, OneTexel}}, {"mirrored", {-OneTexel, 0}},
    };
    const Tint tints[] = {{}, {200, 150, 90, 255}, {90, 60, 30, 128}, Tint::Adding(Color{0.4f, 0.2f, 0.9f, 1.0f})};
    for (const Case& each : cases) {
        for (const Tint& tint : tints) {
            for (const int length : {1, 3, 4, 5, 9}) {
                std::vector<Pixel> whole(16);
                for (std::size_t i = 0; i < whole.size(); ++i) whole[i] = 0xff000000 | static_cast<Pixel>(i * 0x030507);
                std::vector<Pixel> byPixel = whole;
                // Painted as one span, whose whole steps let it do without weighing neighbouring
                // texels; the result must still be the weighed one.
                Span{whole.data() + 1, length, start, each.step}.Paint(texture, tint);
                // A pixel of its own, with a step off the centres, is given the weighed sample.
                for (int i = 0; i < length; ++i)
                    Span{byPixel.data() + 1 + i, 1, start + i * each.step, {1, 0}}.Paint(texture, tint);
                EXPECT_EQ(whole, byPixel) << each.name << ", " << length << " pixels, tint " << int{tint.R};
            }
        }
    }
}

/// Pictures to hide others behind: opaque throughout, or within a frame of clear and translucent texels and around a
/// translucent hole.
Bitmap Opaque(Pixel seed, bool isFramed, glm::ivec2 size = {16, 16}) {
    Bitmap picture(size);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            // The frame is two texels wide, and the hole is the single texel in the middle.
            const bool isEdge =
                isFramed && (x < 2 || y < 2 || x >= size.x - 2 || y >= size.y - 2 || glm::ivec2(x, y) == size / 2);
            // Along the frame every third texel is clear and the others are translucent, so what
            // lies behind must show through there.
            const Pixel opacity = !isEdge ? 0xff : (x + y) % 3 == 0 ? 0 : 0x80;
            const Pixel shade = (seed + 23 * x + 7 * y) % (opacity + 1);
            picture.Row(y)[x] = opacity << 24 | shade << 16 | (opacity - shade) << 8 | (opacity - shade / 3);
        }
    }
    return picture;
}

TEST(Occlusion, SkipsWhatOpaqueShapesHideAndPaintsEveryPixelAsWithoutIt) {
    SoftwareTexture sprites({16, 16});
    SoftwareTexture solid({40, 36});
    SoftwareTexture framed({16, 16});
    sprites.Write({0, 0}, Pattern(2));
    solid.Write({0, 0}, Opaque(5, false, solid.Size()));
    framed.Write({0, 0}, Opaque(9, true));

    // Shapes hide others only where they are large, so the picture is twice the size of the scenes above.
    constexpr glm::ivec2 Size{96, 80};
    // Doubles the coordinates. The first case below, from (4, 3) to (24, 21), thus covers 40 x 36
    // pixels, exactly the size of the solid texture.
    const auto AddQuad = [](DrawList& list, const ITexture& texture, glm::vec2 from, glm::vec2 to, Tint tint) {
        Scene::AddQuad(list, texture, 2.0f * from, 2.0f * to, tint);
    };
    // Changes colours but not opacity, so a shape tinted with it can still hide others. The next
    // tint, at 0.99, lets a little through and must hide nothing.
    const Tint warm = Tint::Covering(Color{1.0f, 0.7f, 0.4f, 1.0f});
    const Tint almost = Tint::Covering(Color{1.0f, 1.0f, 1.0f, 0.99f});
    struct Case {
        const char* name;
        std::function<void(DrawList&)> cover;
        // Whether painting is expected to skip hidden pixels behind this cover once the texture's
        // opaque texels are known.
        bool hides;
    };
    const Case cases[] = {
        {"one texel to a pixel",
         [&](DrawList& list) {
             AddQuad(list, solid, {4, 3}, {24, 21}, {});
         },
         true},
        {"stretched, between pixels",
         [&](DrawList& list) {
             AddQuad(list, solid, {3.3f, 2.6f}, {44.8f, 37.1f}, {});
         },
         true},
        {"mirrored",
         [&](DrawList& list) {
             AddQuad(list, solid, {41.5f, 3.25f}, {5.75f, 35.5f}, {});
         },
         true},
        {"upside down",
         [&](DrawList& list) {
             AddQuad(list, solid, {4.5f, 36.0f}, {40.25f, 3.5f}, {});
         },
         true},
        {"tinted",
         [&](DrawList& list) {
             AddQuad(list, solid, {2.2f, 1.9f}, {45.1f, 38.3f}, warm);
         },
         true},
        {"in a frame with a hole",
         [&](DrawList& list) {
             AddQuad(list, framed, {1.5f, 0.5f}, {46.5f, 39.5f}, {});
         },
         true},
        {"shrunk",
         [&](DrawList& list) {
             // 23 pixels wide, against 90 in the case before with the same texture: too small to
             // be expected to hide anything.
             AddQuad(list, framed, {12.4f, 10.6f}, {23.9f, 22.1f}, {});
         },
         false},
        {"not quite opaque",
         [&](DrawList& list) {
             AddQuad(list, solid, {2, 2}, {46, 38}, almost);
         },
         false},
        {"clipped",
         [&](DrawList& list) {
             // Given in pixels and not doubled, unlike the quad after it. The cover may hide only
             // what lies inside this clip.
             list.SetClip({{13.0f, 10.0f}, {60.5f, 67.3f}});
             AddQuad(list, solid, {0, 0}, {48, 40}, {});
         },
         true},
        {"two, apart and overlapping, under a translucent one",
         [&](DrawList& list) {
             AddQuad(list, solid, {0.5f, 3.5f}, {20.5f, 38.5f}, {});
             AddQuad(list, framed, {26.0f, 0.0f}, {47.5f, 40.0f}, warm);
             AddQuad(list, solid, {14.0f, 8.0f}, {34.0f, 30.0f}, {});
             // Lies over the opaque ones and blends with them, so it must be painted itself while
             // what they hide is still skipped.
             AddQuad(list, sprites, {6, 6}, {42, 34}, Tint::Covering(Color{1, 1, 1, 0.5f}));
         },
         true},
    };

    // Whole pictures, and areas that cut through the shapes, of which one is painted while another's rows are kept.
    const Area areas[] = {{{0, 0}, Size}, {{14, 6}, {62, 38}}, {{40, 24}, {96, 74}}};
    for (const Case& each : cases) {
        DrawList list;
        list.Restart(Size, Color{0.1f, 0.2f, 0.3f, 1.0f});
        // Behind, shapes that hide nothing themselves.
        AddQuad(list, sprites, {0, 0}, {48, 40}, almost);
        AddQuad(list, sprites, {-3.5f, 5.25f}, {36.5f, 31.0f}, {200, 100, 50, 250});
        const Vertex fan[] = {{{4, 6}, {0.1f, 0.9f}, {255, 0, 0, 255}},
                              {{90, 18}, {0.9f, 0.5f}, {0, 255, 0, 128}},
                              {{34, 78}, {0.5f, 0.1f}, {0, 0, 255, 255}}};
        list.Add(sprites, fan, std::vector<std::uint16_t>{0, 1, 2});
        each.cover(list);
        // The clip of the "clipped" case would otherwise hold for the next quad too.
        list.SetClip({{0, 0}, Size});
        // In front of the cover, so it must be painted whether or not the cover hides anything.
        AddQuad(list, sprites, {20.5f, 20.5f}, {30.0f, 29.0f}, {});

        Bitmap whole(list.Size());
        // Painted without occlusion, as the picture to compare with.
        Rasterize(list, whole);
        std::vector<Shape> shapes;
        ListShapes(list, shapes);
        // Kept through all paintings of a case, because it remembers what it has learned about the
        // textures from one to the next.
        Occlusion occlusion;
        // A texture's opaque texels are looked for only when a second painting asks.
        for (int painting = 0; painting < 3; ++painting) {
            for (const Area& area : areas) {
                // A new picture for each area. Outside the area it stays unpainted, so only the
                // area's own rows and columns are compared.
                Bitmap picture(list.Size());
                const std::int64_t hidden = Paint(list, shapes, picture, area, &occlusion);
                // In the first painting nothing may be skipped even behind a cover that hides.
                // From the second on, each of the three areas must skip something if the cover
                // hides, and nothing if it does not.
                EXPECT_EQ(painting > 0 && each.hides, hidden > 0) << each.name << ", painting " << painting;
                for (int y = area.Min.y; y < area.Max.y; ++y) {
                    // ASSERT ends the test at the first row that differs, instead of reporting
                    // each of up to 80.
                    ASSERT_TRUE(
                        std::equal(whole.Row(y) + area.Min.x, whole.Row(y) + area.Max.x, picture.Row(y) + area.Min.x))
                        << each.name << ", painting " << painting << ", row " << y;
                }
            }
            // Called after all three areas, which therefore count as one painting.
            occlusion.EndPainting();
        }

        // Once the texture behind the hiding shape is written, what is opaque is looked for again.
        solid.Write({4, 6}, Opaque(11, true, {20, 12}));
        // The change goes both ways: the solid texture has gained clear and translucent texels,
        // behind which shapes must show again, while this one becomes opaque throughout.
        framed.Write({0, 0}, Opaque(13, false));
        // The list refers to the textures and does not hold their texels, so painting it again
        // shows what was written without building it anew.
        Rasterize(list, whole);
        // Twice, so that both the painting right after the writing and the one that may look for
        // opaque texels again are compared.
        for (int painting = 0; painting < 2; ++painting) {
            Bitmap picture(list.Size());
            Paint(list, shapes, picture, areas[0], &occlusion);
            EXPECT_TRUE(picture == whole) << each.name << ", written, painting " << painting;
            occlusion.EndPainting();
        }
        // The textures are shared by all cases, so each has to leave them as it found them.
        solid.Write({0, 0}, Opaque(5, false, solid.Size()));
        framed.Write({0, 0}, Opaque(9, true));
    }
}

}  // namespace
}  // namespace Nalvo::Engine
