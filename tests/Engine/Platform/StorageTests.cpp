/*
 * Runs the preferences store and the storage folder on real temporary directories, and checks what
 * lies on disk as well as what the calls return. Saved data is read by copying the store's folder
 * and opening the copy, so that the store under test stays open and undisturbed. A full disk is
 * imitated by a limit on file size for the whole process, which lasts as long as one object's
 * scope. The platform tests at the end go through a running engine instead, where file work needs
 * a frame to finish.
 */
#include <csignal>
#include <cstring>
#include <fstream>

#include <sys/resource.h>

#include "Engine/Platform/Files.h"
#include "Support/EngineTest.h"

namespace Nalvo::Engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// While it lasts, no file can grow, as on a full disk.
class NoRoomToWrite {
public:
    // By default this signal ends the process. Once it is ignored, a write past the limit fails
    // with EFBIG instead, and that is the reason the tests look for in the messages.
    NoRoomToWrite() : m_handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &m_usual);
        // Only the soft limit drops to zero. The hard limit keeps its value, because an ordinary
        // process could not raise it again and the destructor would fail to restore the usual one.
        const rlimit noRoom{0, m_usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &noRoom);
    }
    // A copy would lift the limit when it ended, while the first object still counted on it.
    NoRoomToWrite(const NoRoomToWrite&) = delete;
    NoRoomToWrite& operator=(const NoRoomToWrite&) = delete;
    ~NoRoomToWrite() {
        // The limit goes before the handler comes back, so that no write can meet the limit while
        // the signal is deadly again.
        setrlimit(RLIMIT_FSIZE, &m_usual);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_usual{};
    void (*m_handler)(int);
};

class PreferencesTest : public testing::Test {
protected:
    /// What the next start would find if the game were killed now.
    Preferences::Map Saved() const {
        // The whole folder is copied, not just the main file, because a recent commit may so far
        // be only in the journal beside it.
        const TemporaryFolder copy;
        fs::copy(m_folder.Path(), copy.Path());
        return Preferences(copy.Path() / m_file.filename()).Entries();
    }

    LogRecorder m_log;
    TemporaryFolder m_folder;
    // Built from m_folder, so it has to be declared after it.
    fs::path m_file = m_folder.Path() / "preferences.db";
};

TEST_F(PreferencesTest, WritesAreSeenAtOnceAndSavedTogetherAtTheCommit) {
    Preferences preferences(m_file);
    preferences.SetInt("coins", 100);
    preferences.SetString("offer", "7");
    preferences.Commit();

    // From here until the next commit the changes are visible through this object only: the copy
    // still shows 100 coins and the offer.
    preferences.SetInt("coins", -40);
    // The key holds both kinds of quotes and the value a zero byte. The length of 3 is given
    // because a string made from the bare literal would end after the "a".
    preferences.SetString("it's \"odd\"", std::string("a\0b", 3));
    preferences.DeleteKey("offer");
    EXPECT_EQ(preferences.GetInt("coins"), -40);
    // A number asked for as a text yields the fallback, not a conversion.
    EXPECT_EQ(preferences.GetString("coins", "not a text"), "not a text");
    EXPECT_FALSE(preferences.HasKey("offer"));
    EXPECT_EQ(Saved(), (Preferences::Map{{"coins", 100}, {"offer", "7"}}));

    preferences.Commit();
    EXPECT_EQ(Saved(), (Preferences::Map{{"coins", -40}, {"it's \"odd\"", std::string("a\0b", 3)}}));

    // The deletion and the write after it go into one commit, so "lives" must survive and nothing
    // older may.
    preferences.DeleteAll();
    preferences.SetInt("lives", 5);
    preferences.Commit();
    EXPECT_EQ(Saved(), (Preferences::Map{{"lives", 5}}));
}

TEST_F(PreferencesTest, EachDamagedStoreIsKeptAndTheGameStarts) {
    // The two differ in length and letter, so that each kept file can be matched to its round.
    const std::string damages[] = {std::string(2000, 'x'), std::string(3000, 'y')};
    for (const std::string& damage : damages) {
        std::ofstream(m_file) << damage;
        // There is no call to Commit: the temporary object ends with this statement, and the value
        // has to be saved by then.
        Preferences(m_file).SetInt("level", 1);
        EXPECT_EQ(Saved(), (Preferences::Map{{"level", 1}}));
    }
    // The second round takes the next number, so the first damaged file is not overwritten.
    EXPECT_EQ(ReadWholeFile(m_file.string() + ".damaged-1"), damages[0]);
    EXPECT_EQ(ReadWholeFile(m_file.string() + ".damaged-2"), damages[1]);
    EXPECT_THAT(m_log.Messages(LogLevel::Error), ElementsAre(HasSubstr("damaged-1"), HasSubstr("damaged-2")));
}

TEST_F(PreferencesTest, AFullDiskIsReportedOnceAndTheWriteIsTriedAgain) {
    Preferences preferences(m_file);
    preferences.SetInt("coins", 100);
    preferences.Commit();
    const auto commitForSomeSeconds = [&] {
        for (int frame = 0; frame < 200; ++frame) preferences.Commit();
    };

    preferences.SetInt("coins", 0);
    preferences.SetInt("moves", 5);
    {
        // The limit has to end before Saved() is called, since making the copy needs room too.
        const NoRoomToWrite full;
        commitForSomeSeconds();
    }
    // 200 commits failed, yet there is one message.
    EXPECT_THAT(m_log.Messages(LogLevel::Error), ElementsAre(HasSubstr("Could not save")));
    EXPECT_EQ(Saved(), (Preferences::Map{{"coins", 100}}));

    // Neither value is set again, so both changes must have outlived the failed commits.
    commitForSomeSeconds();
    EXPECT_EQ(Saved(), (Preferences::Map{{"coins", 0}, {"moves", 5}}));
}

TEST_F(PreferencesTest, AStoreThatCannotBeOpenedForWantOfRoomIsNamedWithTheReasonAndLeftAlone) {
    {
        Preferences preferences(m_file);
        preferences.SetInt("coins", 100);
    }
    const std::string saved = ReadWholeFile(m_file);
    // With this file gone, opening the store has to create it again, which needs room even though
    // nothing is being saved. Removing a file that is not there is no error.
    fs::remove(m_file.string() + "-shm");

    const NoRoomToWrite full;
    EXPECT_THAT(
        [&] { Preferences preferences(m_file); },
        ThrowsMessage<std::runtime_error>(testing::AllOf(HasSubstr(m_file.string()), HasSubstr(std::strerror(EFBIG)))));
    EXPECT_EQ(ReadWholeFile(m_file), saved);
    // Want of room must not be mistaken for damage, or a good store would be put aside.
    EXPECT_FALSE(fs::exists(m_file.string() + ".damaged-1"));
}

TEST_F(PreferencesTest, ItsJournalStaysSmallHoweverOftenItIsSaved) {
    Preferences preferences(m_file);
    for (int frame = 0; frame < 3000; ++frame) {
        preferences.SetInt("frame", frame);
        preferences.SetString("padding", std::string(static_cast<std::size_t>(frame % 100), 'x'));
        preferences.Commit();
    }
    // The limit is 262144 bytes, about 87 for each of the 3000 commits, so the journal's space has
    // to be used again.
    EXPECT_LT(fs::file_size(m_file.string() + "-wal"), 256 * 1024);
    EXPECT_EQ(Saved().at("frame"), Preferences::Value(2999));
}

TEST(Storage, AFolderThatCannotKeepTheGameIsRefusedAtTheFirstStartAndLeftWithoutAStore) {
    const TemporaryFolder top;
    std::ofstream(top.Path() / "a file") << "x";
    struct Case {
        fs::path Folder;
        const char* Says;
    };
    // Each long name has 240 characters, below the 255 that common file systems allow, so it is
    // the path as a whole that is too long. The second folder would lie below a plain file, and
    // the third can be made but not written to.
    const Case cases[] = {
        {top.Path() / std::string(240, 'a') / std::string(240, 'b'), "too long"},
        {top.Path() / "a file" / "merge", "is no folder"},
        {top.Path() / "full", strerror(EFBIG)},
    };
    for (const auto& [folder, says] : cases) {
        // Optional, so that the limit holds for the "full" case alone and ends with its round.
        std::optional<NoRoomToWrite> full;
        if (folder.filename() == "full") full.emplace();
        EXPECT_THAT([&] { Storage storage(folder); },
                    ThrowsMessage<std::runtime_error>(testing::AllOf(HasSubstr(says), HasSubstr("--data-dir"))))
            << folder;
        // With an error code, a path that cannot even be looked up counts as absent instead of
        // throwing.
        std::error_code error;
        EXPECT_FALSE(fs::exists(folder / "preferences.db", error)) << folder;
    }
    // The refusal must leave nothing behind that spoils a later start in the same folder.
    Storage later(top.Path() / "full");
    EXPECT_TRUE(fs::exists(top.Path() / "full" / "preferences.db"));
}

TEST(Storage, AFirstRunMakesItsFoldersAndStoresTheUsersAlone) {
    const TemporaryFolder top;
    const fs::path data = top.Path() / "chosen" / "merge";
    Storage storage(data);
    storage.GetPreferences().SetInt("level", 1);
    storage.GetPreferences().Commit();

    EXPECT_EQ(Testing::ModeOf(top.Path() / "chosen"), "700");
    EXPECT_EQ(Testing::ModeOf(data), "700");
    // Checked while the store is open and written to, when its two companion files exist.
    for (const char* const file : {"preferences.db", "preferences.db-wal", "preferences.db-shm"}) {
        ASSERT_TRUE(fs::exists(data / file)) << file;
        EXPECT_EQ(Testing::ModeOf(data / file), "600") << file;
    }
}

TEST(Storage, AnEarlierVersionsFolderIsKeptFromOtherUsersAndStillPlays) {
    const TemporaryFolder top;
    const fs::path chosen = top.Path() / "chosen";
    const fs::path data = chosen / "merge";
    fs::create_directories(data);
    {
        // The inner scope closes this store before the Storage below opens the same file.
        Preferences earlier(data / "preferences.db");
        earlier.SetInt("level", 3);
        earlier.Commit();
    }
    std::ofstream(data / "player-info.txt") << "{}";
    std::ofstream(data / "nimbrel.db.damaged-1") << "x";
    std::ofstream(top.Path() / "elsewhere.txt") << "x";
    // Changing the mode of a link changes its target, here a file outside the data folder, which
    // must keep its 644.
    fs::create_symlink(top.Path() / "elsewhere.txt", data / "link.txt");
    const auto setMode = [](const fs::path& path, int mode) { fs::permissions(path, static_cast<fs::perms>(mode)); };
    for (const fs::path& file :
         {data / "preferences.db", data / "nimbrel.db.damaged-1", top.Path() / "elsewhere.txt"}) {
        setMode(file, 0644);
    }
    // The owner cannot write this file. Removing the rights of others turns 444 into 400, while
    // setting a fixed 600 would add one.
    setMode(data / "player-info.txt", 0444);
    setMode(data, 0755);
    setMode(chosen, 0755);

    Storage storage(data);
    EXPECT_EQ(storage.GetPreferences().GetInt("level"), 3);
    EXPECT_EQ(Testing::ModeOf(data), "700");
    EXPECT_EQ(Testing::ModeOf(data / "preferences.db"), "600");
    EXPECT_EQ(Testing::ModeOf(data / "nimbrel.db.damaged-1"), "600");
    EXPECT_EQ(Testing::ModeOf(data / "player-info.txt"), "400") << "access is only taken away";
    // This parent was there already and stays as it is, unlike the one that a first run makes
    // itself.
    EXPECT_EQ(Testing::ModeOf(chosen), "755") << "the player's choice";
    EXPECT_EQ(Testing::ModeOf(top.Path() / "elsewhere.txt"), "644") << "through a link";
}

class PlatformTest : public Testing::EngineTest {};

TEST_F(PlatformTest, ASecondGameCannotUseTheSameDataFolder) {
    EXPECT_THAT([&] { Storage second(m_dataFolder.Path()); }, ThrowsMessage<std::exception>(HasSubstr("Another copy")));
}

TEST_F(PlatformTest, FileWorkTakesOneFrameAndItsErrorsNameTheFile) {
    const Storage& storage = m_platform->GetStorage();
    Task<> write = storage.WriteFile("note.txt", "kept");
    EXPECT_FALSE(write.IsCompleted());
    RunFrames();
    ASSERT_TRUE(write.IsCompleted());

    Task<std::string> read = storage.ReadFile("note.txt");
    // The failure stays in the task: neither this call nor the frame throws, only TakeResult().
    Task<std::string> missing = storage.ReadFile("absent.txt");
    RunFrames();
    EXPECT_EQ(read.TakeResult(), "kept");
    EXPECT_THAT([&] { missing.TakeResult(); }, ThrowsMessage<std::exception>(HasSubstr("absent.txt")));
}

TEST_F(PlatformTest, OnlyWebAddressesAreOpenedAndTokensStayOutOfTheLog) {
    // Only the first may pass. The last has a web scheme but also a space, and its refusal must be
    // logged without the token.
    for (const char* url : {"https://a.test/?x=1", "file:///etc/passwd", "--help", "http://a.test/?token=secret 2"}) {
        m_platform->TryOpenUrl(url);
    }
    EXPECT_THAT(m_platform->OpenedUrls(), ElementsAre("https://a.test/?x=1"));
    EXPECT_THAT(TakeErrors(), testing::AllOf(testing::SizeIs(3), testing::Each(testing::Not(HasSubstr("secret")))));
}

}  // namespace
}  // namespace Nalvo::Engine
