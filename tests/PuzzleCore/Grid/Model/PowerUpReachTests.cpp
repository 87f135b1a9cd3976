/*
 * Checks which cells each power-up reaches from the centre of a 5 by 5 board, and how the rules
 * shape that. ShapingOf reads the rules into a Shaping, Of turns a type, a centre and that Shaping
 * into a list of rectangles, and Draw makes a picture of them with one Reaches call per cell.
 * Reach is computed from these alone, so no grid is needed.
 */
#include "PuzzleCore/Grid/Model/PowerUpReach.h"

#include <gmock/gmock.h>

#include "PuzzleCore/Rules/GameRules.h"

namespace Nalvo::PuzzleCore::Grid {

namespace {

using namespace PowerUpReach;

/// The cells of a 5 by 5 board that a blast at its centre reaches, from the top row down: x for reached.
std::string Draw(const Area& area) {
    // The top row, y = 4, comes first, to match the way the expected pictures are written.
    std::string picture;
    for (int y = 4; y >= 0; --y) {
        for (int x = 0; x < 5; ++x) picture += Reaches(area, {x, y}) ? 'x' : '.';
        if (y > 0) picture += '/';
    }
    return picture;
}

TEST(PowerUpReach, EachPowerUpReachesWhatItsRulesSay) {
    // The two rule sets differ in every field, so a type with the same rows in both would not
    // depend on them. Type 105 goes from radius 2 to radius 1, and its side of 2r + 1 cells from 5
    // to 3.
    const Shaping plain{.BombRadius = 1, .BigBombRadius = 2, .BigCrossExtension = 1};
    const Shaping wide{.BombRadius = 0,
                       .BigBombRadius = 1,
                       .BigCrossExtension = 2,
                       .BombOutline = BombShape::SquareWithTips,
                       .ChargesAreBombs = true};
    const struct {
        int Type;
        const Shaping& Rules;
        const char* Reached;
    } cases[] = {
        {100, plain, "...../...../xxxxx/...../....."}, {101, plain, "..x../..x../..x../..x../..x.."},
        {102, plain, "..x../..x../xxxxx/..x../..x.."}, {103, plain, "...../.xxx./.xxx./.xxx./....."},
        {104, plain, ".xxx./xxxxx/xxxxx/xxxxx/.xxx."}, {104, wide, "xxxxx/xxxxx/xxxxx/xxxxx/xxxxx"},
        {105, plain, "xxxxx/xxxxx/xxxxx/xxxxx/xxxxx"}, {105, wide, "...../.xxx./.xxx./.xxx./....."},
        {106, plain, "...../...../...../...../....."}, {107, plain, "...../...../xxxxx/...../....."},
        {107, wide, "...../.xxx./.xxx./.xxx./....."},  {108, wide, "...../.xxx./.xxx./.xxx./....."},
        {109, plain, "...../.xxx./.xxx./.xxx./....."}, {110, plain, "...../xxxxx/xxxxx/xxxxx/....."},
        {111, plain, ".xxx./.xxx./.xxx./.xxx./.xxx."}, {1, plain, "...../...../...../...../....."},
        {600, plain, "...../...../...../...../....."},
    };
    for (const auto& [type, rules, reached] : cases) {
        const Area area = Of(ToBlockType(type), {2, 2}, rules);
        EXPECT_EQ(Draw(area), reached) << type;
        if (!area.empty()) {
            // The drawing cannot show the order of the rectangles. The first one has to be the
            // centre cell alone, and types that reach nothing give an empty list.
            EXPECT_EQ(area.front(), (GridRect{{2, 2}, {2, 2}})) << type;
        }
    }
}

TEST(PowerUpReach, TheBombAloneTakesItsOutlineFromTheRules) {
    const struct {
        int Radius, Shape;
        const char* Reached;
    } cases[] = {
        {1, 0, "...../.xxx./.xxx./.xxx./....."},  {1, 1, "..x../.xxx./xxxxx/.xxx./..x.."},
        {1, 2, ".xxx./xxxxx/xxxxx/xxxxx/.xxx."},  {1, 3, "...../...../..x../...../....."},
        {1, -4, "...../.xxx./.xxx./.xxx./....."}, {0, 1, "...../...../...../...../....."},
    };
    for (const auto& [radius, shape, reached] : cases) {
        const Shaping rules{.BombRadius = radius, .BigBombRadius = radius, .BombOutline = ToBombShape(shape)};
        EXPECT_EQ(Draw(Of(Blocks::Bomb, {2, 2}, rules)), reached) << radius << " " << shape;
        // The big bomb has the same radius here but keeps its square whatever the outline. Radius
        // 0 is left out of this comparison.
        if (radius > 0) {
            EXPECT_EQ(Draw(Of(Blocks::BigBomb, {2, 2}, rules)), "...../.xxx./.xxx./.xxx./.....");
        }
    }
}

TEST(PowerUpReach, ReadsItsRulesFromTheRuleSet) {
    Rules::GameRules rules;
    // The three numbers differ, so a rule read into the wrong field would show.
    rules.PutIntRule(Rules::RuleNames::PowerUpBombRadius, 2);
    rules.PutIntRule(Rules::RuleNames::PowerUpSuperBombRadius, 3);
    rules.PutIntRule(Rules::RuleNames::PowerUpSuperCrossExtension, 4);
    rules.PutIntRule(Rules::RuleNames::BombExplosionShape, 2);
    rules.PutToggleRule(Rules::RuleNames::AllFendlesAreBomb, true);

    const Shaping shaping = ShapingOf(rules);
    EXPECT_EQ(shaping.BombRadius, 2);
    EXPECT_EQ(shaping.BigBombRadius, 3);
    EXPECT_EQ(shaping.BigCrossExtension, 4);
    EXPECT_EQ(shaping.BombOutline, BombShape::RoundedSquare);
    EXPECT_TRUE(shaping.ChargesAreBombs);
    // The charge rule changes only the charges; a rocket keeps its own type.
    EXPECT_EQ(EffectTypeOf(Blocks::ColumnCharge, shaping), Blocks::SquareCharge);
    EXPECT_EQ(EffectTypeOf(Blocks::HorizontalRocket, shaping), Blocks::HorizontalRocket);

    // Rules that were never set read as zero and false.
    const Shaping missing = ShapingOf(Rules::GameRules());
    EXPECT_EQ(missing.BombRadius, 0);
    EXPECT_FALSE(missing.ChargesAreBombs);
}

}  // namespace

}  // namespace Nalvo::PuzzleCore::Grid
