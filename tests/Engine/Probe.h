/*
 * Supplies scene tests with a component that writes the calls it gets into one shared diary, and
 * with a fixture that registers it and reads the diary back as a single text. Tests can then
 * compare the order of calls across several objects. The diary outlives a test, so the fixture
 * empties it at the start, and each reading empties it again.
 */
#pragma once

#include <string>
#include <vector>

#include "Engine/Input/IPointerHandler.h"
#include "Engine/Scene/Call.h"
#include "Support/EngineTest.h"

namespace Nalvo::Engine {

/// What the probes of a test have heard, each entry as "object:call".
inline std::vector<std::string> s_diary;

/// A component that notes the calls it gets.
struct Probe final : Component, IPointerHandler {
    void Describe(Fields& fields) override {
        fields("amount", Amount);
        fields("partner", Partner);
        fields("calls", Calls);
        fields("template", Source);
        fields.Operation("Note", &Probe::Note);
    }

    // Zero is accepted; only an amount below it throws.
    void Validate() const override {
        if (Amount < 0) throw std::invalid_argument("the amount is negative");
    }

    void Note(const std::string& call) { s_diary.push_back(Owner().Name() + ":" + call); }

    void Awake() override { Note("wake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    // Not noted, as an entry for each frame would swamp the diary. The event lets a test run its
    // own code during the update.
    void Update() override { OnUpdate(); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnRectResized() override { Note("resized"); }
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
    void OnDrag(const PointerEvent& event) override {
        // Gives "a:drag b" while the pointer is over b, and "a:drag -" over nothing.
        Note("drag " + (event.HitObject ? event.HitObject->Name() : "-"));
    }

    int Amount = 0;
    Ref<Probe> Partner;
    std::vector<Call> Calls;
    Ref<Template> Source;
    Event<> OnUpdate;
};

class ProbeTest : public Testing::EngineTest {
protected:
    // The body runs after the base class is built, so entries from that stage are dropped too.
    ProbeTest() : EngineTest([](TypeRegistry& types) { types.Add<Probe>(); }) { s_diary.clear(); }

    /// The entries since the last call, with commas between them.
    static std::string TakeDiary() {
        std::string text;
        // The exchange empties the diary as it hands over the entries. An empty diary gives an
        // empty text.
        for (const std::string& entry : std::exchange(s_diary, {})) text += (text.empty() ? "" : ", ") + entry;
        return text;
    }
};

}  // namespace Nalvo::Engine
