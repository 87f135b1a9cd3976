#include "Engine/Platform/KeyStore.h"

#include "Engine/Platform/Files.h"
#include "Engine/Platform/TemporaryFolder.h"
#include "Support/EngineTest.h"

namespace Nalvo::Engine {
namespace {

TEST(KeyStore, AFileIsStartedOnlyWhereNothingIsSealedWithTheDesktopsKey) {
    const struct {
        const char* Name;
        bool HasFile;
        const char* Record;  ///< where the key that sealed the secrets is kept; none from an earlier version
        bool DesktopAnswers;
        bool HasSealedSecrets;
        const char* Key;  ///< none when the store gives up
        bool HasLostSecrets;
        const char* RecordAfter;
    } cases[] = {
        {"a file kept before stays in use", true, "file\n", true, true, "file", false, "file\n"},
        {"the desktop's key", false, "desktop\n", true, true, "desktop", false, "desktop\n"},
        {"a first run with a silent desktop", false, nullptr, false, false, "new", false, "file\n"},
        {"a silent desktop, whose key sealed the secrets", false, "desktop\n", false, true, nullptr, false,
         "desktop\n"},
        {"a file that is gone, with a silent desktop", false, "file\n", false, true, "new", true, "file\n"},
        {"a file that is gone, with the desktop's key", false, "file\n", true, true, "desktop", true, "desktop\n"},
        {"a damaged record waits as a missing one", false, "?", false, true, nullptr, false, "unknown 1\n"},
        {"an earlier version's file", true, nullptr, false, true, "file", false, "file\n"},
        {"an earlier version's secrets with the desktop's key", false, nullptr, true, true, "desktop", false,
         "desktop\n"},
        {"an earlier version's secrets with a silent desktop", false, nullptr, false, true, nullptr, false,
         "unknown 1\n"},
        {"... at its last launch that waits", false, "unknown 1\n", false, true, nullptr, false, "unknown 2\n"},
        {"... and the launch after it", false, "unknown 2\n", false, true, "new", true, "file\n"},
    };
    for (const auto& [name, hasFile, record, desktopAnswers, hasSealedSecrets, key, hasLostSecrets, recordAfter] :
         cases) {
        SCOPED_TRACE(name);
        const TemporaryFolder folder;
        if (hasFile) ReplaceFile(folder.Path() / "secret.key", "file");
        if (record) ReplaceFile(folder.Path() / "sealed-with.txt", record);
        const KeyStore store(folder.Path(), [&](const std::string&, const std::stop_token&) {
            return desktopAnswers ? std::optional<std::string>("desktop") : std::nullopt;
        });

        if (key) {
            const KeyStore::Found found = store.FindOrAdd("new", hasSealedSecrets, {});
            EXPECT_EQ(found.Key, key);
            EXPECT_EQ(found.HasLostSecrets, hasLostSecrets);
        } else {
            EXPECT_THROW(store.FindOrAdd("new", hasSealedSecrets, {}), KeyStore::Unanswered);
        }
        const std::string_view keyAfter = key ? key : "";
        EXPECT_EQ(std::filesystem::exists(folder.Path() / "secret.key"), keyAfter == "file" || keyAfter == "new");
        EXPECT_EQ(ReadWholeFile(folder.Path() / "sealed-with.txt"), recordAfter);
    }
}

TEST(KeyStore, ADesktopStoreWhoseLibraryCannotBeLoadedDoesNotAnswer) {
    // One that is not there, and one that loads but lacks the store's functions.
    for (const char* const library : {"libfendle-no-such-library.so.0", "libc.so.6"}) {
        SCOPED_TRACE(library);
        const KeyStore::DesktopStore desktop = KeyStore::DesktopStoreIn(library);
        EXPECT_EQ(desktop("new", {}), std::nullopt);
        EXPECT_EQ(desktop("new", {}), std::nullopt) << "asked again";

        const TemporaryFolder folder;
        EXPECT_THROW(KeyStore(folder.Path(), desktop).FindOrAdd("new", true, {}), KeyStore::Unanswered);
        EXPECT_EQ(KeyStore(folder.Path(), desktop).FindOrAdd("new", false, {}).Key, "new");
        EXPECT_EQ(ReadWholeFile(folder.Path() / "secret.key"), "new");
    }
}

}  // namespace
}  // namespace Nalvo::Engine
