/*
 * Draws small scenes and judges them by screenshots: as a set of colors, as a row of letters or
 * pixel by pixel. The fixture sets up a tiny screen, a camera and three plain sprites, so that
 * expected pixels can be worked out by hand. The tests of the picture cache enlarge the screen,
 * because there a large new sprite is rasterised in the background and BuildFrame() returns null
 * until it is ready. A screenshot waits for such pictures, so it can be compared at any time.
 */
#include <set>
#include <thread>

#include "Engine/Core/Random.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/ParticleSystem.h"
#include "Engine/Rendering/PictureCache.h"
#include "Engine/Rendering/TrailRenderer.h"
#include "Engine/Scene/RectTransform.h"
#include "Engine/UI/Image.h"
#include "Support/EngineTest.h"

namespace Nalvo::Engine {
namespace {

/// A black screen of 40 x 40 pixels, ten to the unit, with the origin in its middle.
class PictureTest : public Testing::EngineTest {
protected:
    PictureTest() {
        // The camera's size of 2 is half the height of its view, so 4 units share 40 pixels. The
        // sprites, 100 wide in their files, are one unit or ten pixels across.
        m_platform->Resize({40, 40});
        Spawn(R"({"components": {"Camera": {"orthographicSize": 2}}})");
        AddSprite("white", "", R"(<rect width="100" height="100" fill="#fff"/>)");
        AddSprite("disc", "", R"(<circle cx="50" cy="50" r="40" fill="#fff"/>)");
        // A red left edge of 10, a blue right edge of 20 and green between them. The borders have
        // the same widths, so a stretched or cut border shows in the colors.
        AddSprite("frame", R"(data-border="10 0 20 0")",
                  R"(<rect width="100" height="100" fill="#0f0"/><rect width="10" height="100" fill="#f00"/>
                     <rect x="80" width="20" height="100" fill="#00f"/>)");
    }

    static void AddSprite(const std::string& name, const char* attributes, const char* shapes) {
        Content::Current().Substitute(
            name + ".svg",
            Format(R"(<svg width="100" height="100" viewBox="0 0 100 100" {0}>{1}</svg>)", attributes, shapes));
    }

    static Bitmap Shot() { return RenderSystem::Current().Screenshot(); }

    static std::set<Pixel> ColorsOnScreen() {
        const Bitmap shot = Shot();
        // Where and how often a color occurs is lost, which suits tests that expect just one or
        // two.
        return {shot.Pixels().begin(), shot.Pixels().end()};
    }

    /// The middle row, with a letter for each pixel's strongest channel.
    static std::string MiddleRow() {
        const Bitmap shot = Shot();
        std::string row;
        for (int x = 0; x < shot.Size().x; ++x) {
            const Pixel pixel = shot.At(x, shot.Size().y / 2);
            // The first channel to reach 0x80 wins, in the order red, green, blue. White therefore
            // reads as "r", as in the particle and trail tests, and a pixel dark in all three as a
            // dot.
            row += pixel & 0x800000 ? 'r' : pixel & 0x8000 ? 'g' : pixel & 0x80 ? 'b' : '.';
        }
        return row;
    }

    /// The width of the list's one picture, as a share of its texture's.
    static float PictureWidthIn(const DrawList* list) {
        // A frame that still waits gives a null list. The zero makes the comparison fail instead
        // of crashing.
        if (!list || list->Vertices().empty()) return 0.0f;
        // Holds only while one picture is drawn, as the extremes are taken over all vertices.
        const auto [low, high] =
            std::ranges::minmax(list->Vertices(), {}, [](const Vertex& vertex) { return vertex.Uv.x; });
        return high.Uv.x - low.Uv.x;
    }
};

TEST_F(PictureTest, AbuttingSpritesLeaveNoSeamAtRestOrInMotion) {
    // White at half opacity on black gives 0x80. A gap between cells would be darker and an
    // overlap brighter, so one single color proves that the edges meet exactly.
    const Ref<SceneObject> board = Spawn(R"({"opacity": 0.5})");
    for (int cell = 0; cell < 81; ++cell) {
        // Columns and rows run from -4 to 4. Even at a scale of 0.73 the board is 6.57 units wide,
        // more than the screen's diagonal of 5.66, so no rotation uncovers a corner.
        Spawn(R"({"components": {"SpriteRenderer": {"sprite": "white"}}})", board)
            ->SetLocalPosition({cell % 9 - 4, cell / 9 - 4, 0.0f});
    }
    for (const float degrees : {0.0f, 90.0f, 17.0f}) {
        // 0.73 comes twice to have one frame at rest between the changes of size.
        for (const float scale : {1.0f, 0.73f, 0.73f, 0.9f, 1.17f}) {
            board->SetLocalRotation(degrees);
            board->SetLocalScale(glm::vec3(scale));
            RunFrames();
            EXPECT_THAT(ColorsOnScreen(), testing::ElementsAre(0xff808080)) << degrees << " degrees, times " << scale;
        }
    }
}

TEST_F(PictureTest, AShapeHasNoDarkFringe) {
    // Five units of white cover the whole screen of four, so the disc's soft edge is white on
    // white and any darker pixel comes from wrong blending.
    Spawn(R"({"scale": 5, "components": {"SpriteRenderer": {"sprite": "white"}}})");
    Spawn(R"({"scale": 2.3, "rotation": 30, "components": {"SpriteRenderer": {"sprite": "disc"}}})");
    EXPECT_THAT(ColorsOnScreen(), testing::ElementsAre(0xffffffff));
}

TEST_F(PictureTest, MaterialsDimLightUpAndAdd) {
    // The tint halves 80 and 40 to 40 and 20. The glow multiplies them by 1.5, to c0 and 60.
    // Adding to the c00020 behind gives 140, which is capped at ff, then 40 and 20.
    const std::pair<const char*, Pixel> cases[] = {
        {"{}", 0xff804000},
        {R"({"tint": "#808080"})", 0xff402000},
        {R"({"glow": 0.5})", 0xffc06000},
        {R"({"additive": true})", 0xffff4020},
    };
    Spawn(R"({"components": {"SpriteRenderer": {"sprite": "white", "color": "#c00020"}}})");
    for (const auto& [material, expected] : cases) {
        // Format() turns doubled braces into single ones; only {0} is replaced.
        const Ref<SceneObject> front = Spawn(Format(
            R"({{"components": {{"SpriteRenderer": {{"sprite": "white", "color": "#804000", "material": {0}}}}}}})",
            material));
        EXPECT_EQ(Shot().At(20, 20), expected) << material;
        // Otherwise the next material would be drawn over this sprite and not over the red one.
        front->SetActive(false);
    }
}

TEST_F(PictureTest, ANineSliceKeepsItsBordersAndAFillCutsItOff) {
    const Ref<Image> image = Spawn(R"({"components": {"Canvas": {"scaling": "Pixels"}}, "children": [
        {"rect": {"size": [36, 20]}, "components": {"Image": {"sprite": "frame", "borderScale": 0.2}}}]})")
                                 ->GetComponentInChildren<Image>();
    // The 36 pixels are centered in 40. The borders of 10 and 20 shrink by 0.2 to 2 and 4 pixels,
    // which leaves 30 for the green.
    EXPECT_EQ(MiddleRow(), "..rrggggggggggggggggggggggggggggggbbbb..");
    // A quarter of 36 is 9 pixels: the red border and 7 green. The picture is cut off, not
    // squeezed, so the blue border is missing.
    image->SetFillAmount(0.25f);
    EXPECT_EQ(MiddleRow(), "..rrggggggg.............................");
    // 34 pixels end inside the blue border and leave half of its 4.
    image->SetFillAmount(34.0f / 36.0f);
    EXPECT_EQ(MiddleRow(), "..rrggggggggggggggggggggggggggggggbb....");
}

TEST_F(PictureTest, AnImageFitsOrCoversItsRectangle) {
    // The square picture is limited by the height of 1 unit, so it is 10 pixels wide with 15 free
    // on each side.
    const Ref<SceneObject> fitting =
        Spawn(R"({"rect": {"size": [3, 1]}, "components": {"Image": {"sprite": "frame", "fit": "KeepAspect"}}})");
    EXPECT_EQ(MiddleRow(), "...............rgggggggbb...............");
    fitting->SetActive(false);
    // To cover a height of 4 the picture is 40 pixels wide, and the rectangle shows the middle 28.
    // Six are cut from each side: all 4 red ones, and 6 of the 8 blue.
    Spawn(R"({"rect": {"size": [2.8, 4]}, "components": {"Image": {"sprite": "frame", "fit": "Cover"}}})");
    EXPECT_EQ(MiddleRow(), "......ggggggggggggggggggggggggggbb......");
}

TEST_F(PictureTest, ARootCanvasFillsTheViewAndFollowsTheCameraAtOnce) {
    m_platform->Resize({800, 960});
    const Ref<SceneObject> canvas = Spawn(R"({"components": {"Canvas": {}}, "children": [
        {"name": "Corner", "rect": {"anchor": "top-right"}}]})");
    EXPECT_EQ(canvas->Rect()->Size(), glm::vec2(1600, 1920));

    // No frame runs before the position is read. Half the view is now 6 high and 6 * 800 / 960 = 5
    // wide, so the corner lies at (1 + 5, 2 + 6).
    Camera::Main()->SetOrthographicSize(6.0f);
    Camera::Main()->SetPosition({1.0f, 2.0f, -10.0f});
    EXPECT_LT(glm::distance(FindObject("Corner")->Position(), {6.0f, 8.0f, 0.0f}), 1e-4f);
}

TEST_F(PictureTest, AShownFrameWaitsForANewLargeSpriteButNotForANewSizeOfAKnownOne) {
    m_platform->Resize({400, 400});  // a hundred pixels to the unit
    RenderSystem& screen = RenderSystem::Current();
    const Ref<SceneObject> disc = Spawn(R"({"scale": 2, "components": {"SpriteRenderer": {"sprite": "disc"}}})");
    EXPECT_EQ(screen.BuildFrame(), nullptr) << "the old picture stays up while the new one is rasterised";
    // Time for the background work to finish; the next frame then picks up the picture.
    std::this_thread::sleep_for(500ms);
    EXPECT_NE(screen.BuildFrame(), nullptr);

    disc->SetLocalScale(glm::vec3(3.0f));
    EXPECT_NE(screen.BuildFrame(), nullptr) << "the smaller picture stands in meanwhile";
    EXPECT_THAT(ColorsOnScreen(), testing::Contains(0xffffffff)) << "a screenshot waits for everything";
}

TEST_F(PictureTest, AFrameLeftWaitingIsWholeOnceItsSpriteIsDone) {
    m_platform->Resize({400, 400});
    RenderSystem& screen = RenderSystem::Current();
    Spawn(R"({"scale": 2, "components": {"SpriteRenderer": {"sprite": "disc"}}})");
    ASSERT_EQ(screen.BuildFrame(), nullptr);
    const PictureCache& pictures = screen.Pictures();
    // Waits for as long as the work lasts, but gives up after about five seconds.
    for (int wait = 0; wait < 500 && pictures.IsRasterising(); ++wait) std::this_thread::sleep_for(10ms);
    ASSERT_FALSE(pictures.IsRasterising());
    EXPECT_NE(screen.BuildFrame(), nullptr);
    // The frame built just above already used the finished picture, so there is nothing left to
    // show.
    EXPECT_FALSE(screen.ShowOnceWhole()) << "nothing waits any more";
}

TEST_F(PictureTest, APictureFinishedAfterItsSpriteChangedSizeServesWhenTheSpriteComesBackToThatSize) {
    m_platform->Resize({400, 400});
    RenderSystem& screen = RenderSystem::Current();
    const Ref<SceneObject> disc = Spawn(R"({"scale": 2, "components": {"SpriteRenderer": {"sprite": "disc"}}})");
    // Called for its effect: it starts the rasterising, and its result is still null.
    screen.BuildFrame();
    std::this_thread::sleep_for(500ms);
    const float smaller = PictureWidthIn(screen.BuildFrame());
    ASSERT_GT(smaller, 0.0f);

    disc->SetLocalScale(glm::vec3(3.0f));
    ASSERT_NE(screen.BuildFrame(), nullptr) << "the smaller picture stands in while the larger one is rasterised";
    std::this_thread::sleep_for(500ms);
    // The larger picture is done by now, but no frame was built in between. So it is first met
    // while the sprite asks for the smaller size.
    disc->SetLocalScale(glm::vec3(2.0f));
    ASSERT_NE(screen.BuildFrame(), nullptr);

    disc->SetLocalScale(glm::vec3(3.0f));
    EXPECT_NEAR(PictureWidthIn(screen.BuildFrame()), 1.5f * smaller, 0.05f * smaller);
}

TEST_F(PictureTest, PicturesNoLongerDrawnAreDroppedWhileTheScreenLooksTheSame) {
    m_platform->Resize({950, 950});
    RenderSystem& screen = RenderSystem::Current();
    Spawn(R"({"position": [1, 1], "components": {"SpriteRenderer": {"sprite": "disc"}}})");
    const char* const large = R"({"components": {"SpriteRenderer": {"sprite": "white"}}})";
    const Ref<SceneObject> first = Spawn(large);
    // Each size leaves its own picture in the cache: about 950, 594 and 356 pixels across at 237.5
    // to the unit. The disc is drawn throughout and must stay.
    for (const float scale : {4.0f, 2.5f, 1.5f}) {
        first->SetLocalScale(glm::vec3(scale));
        RunFrames();
        screen.BuildScreen();
    }
    const Bitmap withLarge = Shot();
    Destroy(first);
    RunFrames();
    const Bitmap before = Shot();
    const float covered = screen.Pictures().PagesCovered();

    // As many drawings as a picture is kept for, so none may have gone yet.
    for (int drawing = 0; drawing < PictureCache::DrawingsKept; ++drawing) screen.BuildScreen();
    EXPECT_EQ(screen.Pictures().PagesCovered(), covered) << "nothing goes before its time";
    for (int drawing = 0; drawing < 60; ++drawing) screen.BuildScreen();
    // The three white pictures took roughly 1.4 million pixels and the disc at most some 56,000,
    // so less than a tenth remains once they are gone.
    EXPECT_LT(screen.Pictures().PagesCovered(), covered / 10.0f);
    EXPECT_TRUE(Shot() == before);

    Spawn(large)->SetLocalScale(glm::vec3(1.5f));
    RunFrames();
    EXPECT_TRUE(Shot() == withLarge) << "a dropped picture comes back the same";
}

TEST_F(PictureTest, PicturesThatCameInAWastefulOrderArePackedAfreshOnceTheyStopComing) {
    // Three rows of small pictures across the atlas, and then a large one above them, which leaves a row of small ones
    // with the large one's memory. Packed afresh, the large one comes first.
    m_platform->Resize({950, 950});
    RenderSystem& screen = RenderSystem::Current();
    // Ten columns and six rows. The colors repeat after ten, but each dot has a sprite of its own
    // and so needs its own picture.
    for (int i = 0; i < 60; ++i) {
        const std::string name = Format("dot-{0}", i);
        AddSprite(name, "", Format(R"(<circle cx="50" cy="50" r="40" fill="#ff{0}0ff"/>)", i % 10).c_str());
        Spawn(Format(
            R"({{"position": [{0}, {1}], "scale": 0.4, "components": {{"SpriteRenderer": {{"sprite": "{2}"}}}}}})",
            -1.8 + 0.4 * (i % 10), -1.8 + 0.6 * (i / 10), name));
    }
    Spawn(R"({"scale": 2.2, "components": {"SpriteRenderer": {"sprite": "white"}}})");
    const Bitmap before = Shot();
    const float inMemory = screen.Pictures().PagesInMemory();
    const float covered = screen.Pictures().PagesCovered();

    // Nothing new comes during these drawings, which is what the cache waits for before it packs
    // again.
    for (int drawing = 0; drawing < 120; ++drawing) screen.BuildScreen();
    EXPECT_LT(screen.Pictures().PagesInMemory(), inMemory * 0.9f);
    // The covered area shows that the memory was won by moving pictures and not by dropping them.
    EXPECT_NEAR(screen.Pictures().PagesCovered(), covered, 0.001f) << "the same pictures";
    EXPECT_TRUE(Shot() == before);

    const float packed = screen.Pictures().PagesInMemory();
    // A second quiet spell must not change the packing again.
    for (int drawing = 0; drawing < 120; ++drawing) screen.BuildScreen();
    EXPECT_EQ(screen.Pictures().PagesInMemory(), packed) << "once";
}

TEST_F(PictureTest, ACameraDrawsItsOwnViewIntoItsTexture) {
    // The sprite fills x from 50 to 51 and y from 0 to 1. The camera below sees 49 to 51 and -1 to
    // 1 on 2 x 2 pixels, so only the upper right pixel is white, the second in the list.
    Spawn(R"({"position": [50.5, 0.5], "components": {"SpriteRenderer": {"sprite": "white"}}})");
    const Ref<Camera> camera = Spawn(R"({"position": [50, 0], "components": {"Camera": {
        "orthographicSize": 1, "background": "#0000ff", "targetTexture": {"width": 2, "height": 2}}}})")
                                   ->GetComponent<Camera>();
    camera->Render();
    EXPECT_THAT(camera->TargetTexture()->Pixels().Pixels(),
                testing::ElementsAre(0xff0000ff, 0xffffffff, 0xff0000ff, 0xff0000ff));
    // A camera with a texture of its own must not take the place of the one that draws the screen.
    EXPECT_NE(Camera::Main(), camera);
}

TEST_F(PictureTest, ParticlesFlyAndEndWithoutTouchingTheGamesChances) {
    // Taken before the spawn, since the burst and the varied lifetimes need random numbers that
    // must not come from the game's own sequence.
    const Random::State before = Random::GetState();
    const auto particles = Spawn(R"({"components": {"ParticleSystem": {"sprite": "white", "burst": 5, "rate": 10,
        "duration": 0.25, "direction": 0, "speed": 2, "size": 0.2, "lifetime": [0.9, 1]}}})")
                               ->GetComponent<ParticleSystem>();
    RunFrames(31);
    // Five from the burst and three from the 0.25 seconds at a rate of 10.
    EXPECT_EQ(particles->ParticleCount(), 5 + 3);
    // At speed 2 a particle covers ten pixels in half a second. The first ones are that far right
    // of the middle, and the later ones trail behind them.
    EXPECT_EQ(MiddleRow(), ".........................rrrrrr.........");
    RunSeconds(1.0);
    EXPECT_EQ(particles->ParticleCount(), 0);
    EXPECT_EQ(Random::GetState(), before);
}

TEST_F(PictureTest, ATrailFollowsItsObjectAndThenFades) {
    const Ref<SceneObject> comet =
        Spawn(R"({"position": [-2, 0], "components": {"TrailRenderer": {"time": 1, "width": 1}}})");
    // Gives the trail its starting point at -2 before the object jumps.
    RunFrames();
    comet->SetPosition({1.0f, 0.0f, 0.0f});
    RunFrames();
    // From -2 to 1 is 3 units, so the first 30 pixels are covered.
    EXPECT_EQ(MiddleRow(), "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrr..........");
    RunSeconds(1.1);
    // The object stands still for longer than the trail's time of 1, so only the background is
    // left.
    EXPECT_EQ(ColorsOnScreen().size(), 1u);
}

TEST_F(PictureTest, EverySpriteOfTheGameHasInkAndABrokenOneIsNamed) {
    for (const auto& file : std::filesystem::recursive_directory_iterator(Testing::ContentFolder())) {
        if (file.path().extension() != Sprite::FileExtension) continue;
        // Content is loaded by its path below the content folder, without the extension.
        const std::string path = file.path().lexically_relative(Testing::ContentFolder()).replace_extension();
        const Bitmap picture = Content::Current().Load<Sprite>(path)->Rasterize({31, 17});
        EXPECT_EQ(picture.Size(), glm::ivec2(31, 17)) << path;
        // A picture equal to a bitmap just made would have nothing drawn in it.
        EXPECT_FALSE(picture == Bitmap(picture.Size())) << path;
    }
    // Borders of 60 on both sides need 120, more than the width of 100.
    AddSprite("broken", R"(data-border="60 0 60 0")", "");
    EXPECT_THAT([] { Content::Current().Load<Sprite>("broken"); },
                testing::ThrowsMessage<ContentError>(testing::HasSubstr("broken.svg: its data-border")));
}

}  // namespace
}  // namespace Nalvo::Engine
