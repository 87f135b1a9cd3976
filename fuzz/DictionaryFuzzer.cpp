// The dictionary files of the data folder: whatever a file holds, loading it must not crash, and a dictionary that
// loads must save and load again unchanged.

#include <cstddef>
#include <cstdint>
#include <fstream>

#include "HeadlessEngine.h"
#include "Puzzle/Utils/FileUtils.h"

namespace {

using namespace Nalvo;
using namespace Nalvo::Puzzle::Utils;

constexpr const char* FileName = "fuzz";
constexpr double Patience = 10.0;

template <class T>
T Finish(Fuzzing::HeadlessEngine& engine, Task<T> task) {
    if (!engine.RunUntil([&task] { return task.IsCompleted(); }, Patience)) Fuzzing::Fail("the store never answered");
    return task.TakeResult();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fuzzing::HeadlessEngine engine;
    std::ofstream(FileUtils::GetFullPath(FileName), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const std::optional<FileUtils::Dictionary> loaded = Finish(engine, FileUtils::LoadDictionary(FileName));
    if (!loaded) return 0;
    Finish(engine, FileUtils::SaveDictionary(FileName, *loaded));
    if (Finish(engine, FileUtils::LoadDictionary(FileName)) != loaded) {
        Fuzzing::Fail("a dictionary changed when it was saved and loaded again");
    }
    return 0;
}
