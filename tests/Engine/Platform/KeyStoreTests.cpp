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
        bool DesktopAnswers;
        bool HasSealedSecrets;
        const char* Key;  ///< none when the store gives up
        bool HasFileAfter;
    } cases[] = {
        {"a file kept before stays in use", true, true, true, "file", true},
        {"the desktop's key", false, true, true, "desktop", false},
        {"a first run with a silent desktop", false, false, false, "new", true},
        {"a silent desktop, whose key sealed the secrets", false, false, true, nullptr, false},
    };
    for (const auto& [name, hasFile, desktopAnswers, hasSealedSecrets, key, hasFileAfter] : cases) {
        SCOPED_TRACE(name);
        const TemporaryFolder folder;
        if (hasFile) ReplaceFile(folder.Path() / "secret.key", "file");
        const KeyStore store(folder.Path(), [&](const std::string&, const std::stop_token&) {
            return desktopAnswers ? std::optional<std::string>("desktop") : std::nullopt;
        });

        if (key) {
            EXPECT_EQ(store.FindOrAdd("new", hasSealedSecrets, {}), key);
        } else {
            EXPECT_THROW(store.FindOrAdd("new", hasSealedSecrets, {}), KeyStore::Unanswered);
        }
        EXPECT_EQ(std::filesystem::exists(folder.Path() / "secret.key"), hasFileAfter);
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
        EXPECT_EQ(KeyStore(folder.Path(), desktop).FindOrAdd("new", false, {}), "new");
        EXPECT_EQ(ReadWholeFile(folder.Path() / "secret.key"), "new");
    }
}

}  // namespace
}  // namespace Nalvo::Engine
