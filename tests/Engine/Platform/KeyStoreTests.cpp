/*
 * Checks which key KeyStore hands out and what it leaves in its folder: the key itself in
 * secret.key when it is kept as a file, and in sealed-with.txt a record of whose key sealed the
 * secrets. The tables prepare a fresh TemporaryFolder, put a lambda in the place of the desktop's
 * store, call FindOrAdd and read the files back. What happens without an answer from the desktop
 * depends on the record. Where it names the desktop, FindOrAdd throws Unanswered and leaves it
 * alone; where the origin is unknown, the record counts two launches that throw, and the third
 * starts a new key and gives up the old secrets.
 */
#include "Engine/Platform/KeyStore.h"

#include <thread>

#include "Engine/Platform/Files.h"
#include "Engine/Platform/TemporaryFolder.h"
#include "Support/EngineTest.h"

namespace Nalvo::Engine {
namespace {

TEST(KeyStore, AFileIsStartedOnlyWhereNothingIsSealedWithTheDesktopsKey) {
    const struct {
        const char* Name;
        bool HasFile;
        // A null pointer means that no record is written before the call, which differs from a
        // record with unreadable text such as "?".
        const char* Record;  ///< where the key that sealed the secrets is kept; none from an earlier version
        bool DesktopAnswers;
        bool HasSealedSecrets;
        const char* Key;  ///< none when the store gives up
        // True where the key that sealed the secrets is gone for good, so that the caller learns
        // that they cannot be opened with the key it gets. It is not looked at in the cases that
        // throw.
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
    // The names bind to the fields by position, not by name. A field added or moved in the struct
    // has to be added or moved here too, and two swapped bool fields would still compile.
    for (const auto& [name, hasFile, record, desktopAnswers, hasSealedSecrets, key, hasLostSecrets, recordAfter] :
         cases) {
        SCOPED_TRACE(name);
        const TemporaryFolder folder;
        if (hasFile) ReplaceFile(folder.Path() / "secret.key", "file");
        if (record) ReplaceFile(folder.Path() / "sealed-with.txt", record);
        // An empty optional stands for a desktop that does not answer. The lambda ignores the key
        // it is offered and returns its own, so "desktop" in a result shows that the key came from
        // there and not from the "new" passed to FindOrAdd.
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
        // A string_view must not be made from a null pointer, so giving up becomes an empty text.
        // Of the keys in the table, "file" and "new" live in secret.key, while "desktop" and
        // giving up must leave no such file.
        const std::string_view keyAfter = key ? key : "";
        EXPECT_EQ(std::filesystem::exists(folder.Path() / "secret.key"), keyAfter == "file" || keyAfter == "new");
        // The record is checked after a throw as well, since it has to be written before FindOrAdd
        // gives up: otherwise "unknown 1" would never become "unknown 2" and the waiting would not
        // end.
        EXPECT_EQ(ReadWholeFile(folder.Path() / "sealed-with.txt"), recordAfter);
    }
}

// With Reach::FileOnly no desktop is asked at all, and the outcomes match those of a silent
// desktop. Secrets exist in each case, as the true passed to FindOrAdd says.
TEST(KeyStore, WithoutADesktopStoreTheDesktopsSecretsWaitAndOthersGoOn) {
    const struct {
        const char* Name;
        const char* Record;
        const char* Key;  ///< none when the store gives up
        const char* RecordAfter;
    } cases[] = {
        {"the desktop's key sealed them", "desktop\n", nullptr, "desktop\n"},
        {"an earlier version's secrets", nullptr, nullptr, "unknown 1\n"},
        {"... after the launches that wait", "unknown 2\n", "new", "file\n"},
        {"a key file that is gone", "file\n", "new", "file\n"},
    };
    for (const auto& [name, record, key, recordAfter] : cases) {
        SCOPED_TRACE(name);
        const TemporaryFolder folder;
        if (record) ReplaceFile(folder.Path() / "sealed-with.txt", record);
        const KeyStore store(folder.Path(), KeyStore::Reach::FileOnly);
        if (key) {
            EXPECT_EQ(store.FindOrAdd("new", true, {}).Key, key);
        } else {
            EXPECT_THROW(store.FindOrAdd("new", true, {}), KeyStore::Unanswered);
            // A key file left behind here would be taken for the right key at the next launch,
            // although it never sealed the waiting secrets.
            EXPECT_FALSE(std::filesystem::exists(folder.Path() / "secret.key"));
        }
        EXPECT_EQ(ReadWholeFile(folder.Path() / "sealed-with.txt"), recordAfter);
    }
}

TEST(KeyStore, SetsADamagedFileAsideAndStartsANewKey) {
    // FindOrAdd takes this check as its last argument and uses it to tell a key from damage. Six
    // characters starting with "key" pass: "key123" does, "key1" is too short and "key123key123"
    // too long. A line end after the key is accepted and not returned as part of it.
    const auto isKey = [](const std::string& key) { return key.size() == 6 && key.starts_with("key"); };
    const struct {
        const char* Name;
        const char* File;
        bool DesktopAnswers;
        const char* Key;
        bool HasLostSecrets;
    } cases[] = {
        {"a key", "key123", false, "key123", false},
        {"a key with the end of a line", "key123\n", false, "key123", false},
        {"an empty file", "", false, "keyNEW", true},
        {"a key cut short", "key1", false, "keyNEW", true},
        {"no key at all",
         "\x7f"
         "ELF",
         false, "keyNEW", true},
        {"a key and more", "key123key123", false, "keyNEW", true},
        {"damage beside a desktop that answers", "", true, "keyDSK", true},
    };
    for (const auto& [name, file, desktopAnswers, key, hasLostSecrets] : cases) {
        SCOPED_TRACE(name);
        const TemporaryFolder folder;
        ReplaceFile(folder.Path() / "secret.key", file);
        // The usual name for a damaged file is already taken, so the next one has to go to
        // secret.key.damaged.2 and must not overwrite this one.
        ReplaceFile(folder.Path() / "secret.key.damaged", "an earlier one");
        const KeyStore store(folder.Path(), [&](const std::string&, const std::stop_token&) {
            return desktopAnswers ? std::optional<std::string>("keyDSK") : std::nullopt;
        });
        // The recorder has to exist before FindOrAdd runs, or it would miss the warning.
        LogRecorder log;

        const KeyStore::Found found = store.FindOrAdd("keyNEW", true, {}, isKey);
        EXPECT_EQ(found.Key, key);
        EXPECT_EQ(found.HasLostSecrets, hasLostSecrets);
        EXPECT_EQ(ReadWholeFile(folder.Path() / "secret.key.damaged"), "an earlier one");
        if (hasLostSecrets) {
            EXPECT_EQ(ReadWholeFile(folder.Path() / "secret.key.damaged.2"), file);
            EXPECT_THAT(log.Messages(LogLevel::Warning), testing::ElementsAre(testing::HasSubstr("holds no key")));
            // The damaged file has been moved away, so secret.key exists again only if the new key
            // was kept as a file. With "keyDSK" from the desktop there is none.
            EXPECT_EQ(std::filesystem::exists(folder.Path() / "secret.key"), !desktopAnswers);
        }
    }
}

TEST(KeyStore, GoesOnWithoutADesktopThatDoesNotAnswerInTime) {
    using namespace std::chrono_literals;
    const TemporaryFolder folder;
    // A library that heeds no cancelling; the thread that asks it is left to itself.
    const KeyStore store(
        folder.Path(),
        [](const std::string&, const std::stop_token&) {
            // The three times depend on each other: the store waits 200 ms, the answer takes 3 s,
            // and the test allows 1 s. Waiting for the late answer would therefore fail the check,
            // while a slow machine still has 800 ms to spare.
            std::this_thread::sleep_for(3s);
            return std::optional<std::string>("late");
        },
        200ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(store.FindOrAdd("new", false, {}).Key, "new");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "secret.key"), "new");
}

TEST(KeyStore, ADesktopStoreWhoseLibraryCannotBeLoadedDoesNotAnswer) {
    // One that is not there, and one that loads but lacks the store's functions.
    for (const char* const library : {"libfendle-no-such-library.so.0", "libc.so.6"}) {
        SCOPED_TRACE(library);
        const KeyStore::DesktopStore desktop = KeyStore::DesktopStoreIn(library);
        EXPECT_EQ(desktop("new", {}), std::nullopt);
        // The second call shows that a failed load is not remembered as something usable.
        EXPECT_EQ(desktop("new", {}), std::nullopt) << "asked again";

        const TemporaryFolder folder;
        // Both calls share one folder. The first finds secrets and no record, so it throws; the
        // second has no secrets to protect and may start a new key at once, whatever the first one
        // noted.
        EXPECT_THROW(KeyStore(folder.Path(), desktop).FindOrAdd("new", true, {}), KeyStore::Unanswered);
        EXPECT_EQ(KeyStore(folder.Path(), desktop).FindOrAdd("new", false, {}).Key, "new");
        EXPECT_EQ(ReadWholeFile(folder.Path() / "secret.key"), "new");
    }
}

}  // namespace
}  // namespace Nalvo::Engine
