/*
 * Spawns objects from JSON text and checks what the content loader makes of it. Reusable pieces
 * are registered by name with AddContent, and the spawned JSON pulls them in through "include" or
 * "template". One test follows partner references inside included copies, the other feeds in
 * faulty fields and checks the error each one gives.
 */
#include "Engine/Scene/Content.h"

#include "Engine/Probe.h"

namespace Nalvo::Engine {
namespace {

using ContentFiles = ProbeTest;

TEST_F(ContentFiles, EachIncludedCopyTakesItsOverridesAndFindsItsOwnParts) {
    // The outer Probe holds 1 and the inner one 2, so an amount read later tells which Probe a
    // reference reached.
    AddContent("part", R"({"components": {"Probe": {"amount": 1, "partner": "Inner"}},
                           "children": [{"name": "Inner", "components": {"Probe": {"amount": 2}}}]})");
    const Ref<SceneObject> whole = Spawn(R"({"children": [
        {"include": "part"},
        {"include": "part", "overrides": {"Inner": {"components": {"Probe": {"amount": 5, "enabled": false}}}}}]})");

    const Ref<Probe> plain = whole->Child(0)->GetComponent<Probe>();
    const Ref<Probe> changed = whole->Child(1)->GetComponent<Probe>();
    // Both copies contain an "Inner", so a partner has to be looked up within its own copy: 2
    // here, and the overridden 5 in the other.
    EXPECT_EQ(plain->Partner->Amount, 2);
    EXPECT_EQ(changed->Amount, 1);
    EXPECT_EQ(changed->Partner->Amount, 5);
    EXPECT_FALSE(changed->Partner->IsRunning());
}

TEST_F(ContentFiles, AMistakeStopsTheLoadWithItsFileAndPlace) {
    struct Case {
        const char* ProbeFields;
        const char* Message;
    };
    const Case cases[] = {
        {R"("amuont": 1)", ".json at /components/Probe/amuont: unknown field"},
        {R"("amount": 1.5)", "/amount: expected a whole number"},
        {R"("amount": 4000000000)", "/amount: is too large"},
        {R"("amount": -1)", "/components/Probe: the amount is negative"},
        {R"("amount": )", "parse error at line 1"},
        {R"("partner": "Nobody")", "/partner: there is no \"Nobody\""},
        {R"("partner": "Twin")", "/partner: \"Twin\" fits both"},
        {R"("partner": "./Twin")", "/partner: \"./Twin\" has no Probe"},
        {R"("calls": ["Probe.Sing"])", "/calls/0: unknown operation"},
        {R"("calls": ["Probe.Note"])", "/calls/0: Note takes an argument"},
        {R"("template": "missing")", "/template: there is no file missing.json"},
        {R"("template": "../CMakePresets")", "/template: there is no file"},
        {R"("template": {"components": {"Porbe": {}}})", "/template/components/Porbe: unknown component type"},
        {R"("template": "loop")", "loop.json at /children/0/include: loop.json includes itself"},
    };
    AddContent("loop", R"({"children": [{"include": "loop"}]})");

    for (const auto& [fields, message] : cases) {
        // The two children share a name to make "Twin" ambiguous. The fields land between the
        // braces of Probe, so a case without a value breaks the JSON itself.
        const std::string json = std::string(R"({"children": [{"name": "Twin"}, {"name": "Twin"}], )") +
                                 R"("components": {"Probe": {)" + fields + "}}}";
        EXPECT_THAT([&] { Spawn(json); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr(message)));
    }
    // A failed load must leave no template behind, not even loop, which fails only once its
    // children are read.
    EXPECT_THAT(Content::Current().Loaded<Template>(), testing::IsEmpty());
}

}  // namespace
}  // namespace Nalvo::Engine
