/*
 * Fills a tiny disk while a merge game keeps its data there, and checks what the player is told
 * and what survives. The fixture's driver is replaced by one whose data folder lies on that disk.
 * The test then goes through a failing save, its notice, the level's end, freed room and a
 * relaunch, each step building on the state that the one before it left.
 */
#include <filesystem>
#include <fstream>

#include <sys/mount.h>
#include <unistd.h>

#include "Engine/Scene/SceneObject.h"
#include "Engine/UI/Text.h"
#include "Nimbrel/DialogView.h"
#include "Support/EngineTest.h"
#include "Support/PlaytestTest.h"

namespace Nalvo::Testing {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// A disk of a few hundred kilobytes of the test's own, which it can fill.
class SmallDisk {
public:
    explicit SmallDisk(const fs::path& folder) : m_folder(folder) {
        fs::create_directories(folder);
        // Mounting needs root, so the user is checked first; a refusal only leaves m_isMounted
        // false, for the test to ask about.
        m_isMounted = geteuid() == 0 && mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k,mode=0700") == 0;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        // The driver belongs to the fixture and outlives this object, so files may still be open
        // here; a lazy unmount succeeds even then.
        if (m_isMounted) umount2(m_folder.c_str(), MNT_DETACH);
    }

    bool IsMounted() const { return m_isMounted; }

    void Fill() {
        std::ofstream filler(m_folder / "filler", std::ios::binary);
        // Flushing after each block brings a full disk to light in the stream's state, which is
        // what ends the loop. On a folder without the mount it would go on until the real disk was
        // full.
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) filler.flush();
    }

    void MakeRoom() { fs::remove(m_folder / "filler"); }

private:
    fs::path m_folder;
    bool m_isMounted = false;
};

class Saving : public PlaytestTest {
protected:
    /// The message of the dialog on top, or empty.
    static std::string DialogMessage() {
        const Ref<Nimbrel::DialogView> dialog = Nimbrel::DialogView::Current();
        const auto message = dialog ? dialog->Owner().Find("Panel/Message") : nullptr;
        return message ? message->GetComponent<Engine::Text>()->GetText() : "";
    }
};

TEST_F(Saving, ADiskThatFillsInPlayIsToldAtOnceAndAtEachLevelsEndAndWhatWasReachedIsKeptOnceThereIsRoom) {
    SmallDisk disk(m_dataFolder.Path() / "disk");
    if (!disk.IsMounted()) GTEST_SKIP() << "only root can mount a small disk of its own here";
    Playtest::SessionOptions options;
    options.DataFolder = m_dataFolder.Path() / "disk" / "merge";
    options.Mode = "merge";
    options.ContentFolder = ContentFolder();
    m_driver.emplace(options);
    Play({"start", "auto"});
    disk.Fill();

    // The notice comes with the first save that fails, and again after the level in hand has ended.
    bool wasTold = false;
    Json state;
    for (int second = 0; second < 60 && !wasTold; ++second) {
        // Each pass sets the preference to another number, so there is something new to save.
        state = Play({"pref CoreRetryCount " + std::to_string(second), "wait 1"});
        wasTold = !DialogMessage().empty();
    }
    ASSERT_TRUE(wasTold) << "no save failed";
    EXPECT_THAT(DialogMessage(), testing::AllOf(HasSubstr("the disk is full"), HasSubstr(options.DataFolder.string())));
    // One matcher means exactly one error in the log, however many saves have failed by now.
    EXPECT_THAT(m_log.Messages(Engine::LogLevel::Error), testing::ElementsAre(HasSubstr("Could not save the game")));
    m_log.Clear();
    Play({"press Close", "settle"});
    EXPECT_EQ(DialogMessage(), "");
    state = Play({"auto"});
    EXPECT_THAT(DialogMessage(), HasSubstr("cannot be saved")) << "after the level's end";
    Play({"press Close"});

    disk.MakeRoom();
    // These are the values before the relaunch; the new session has to read the same ones back
    // from the disk.
    const Json played = Play({"wait 2"})["prefs"];
    EXPECT_THAT(DialogMessage(), HasSubstr("saved again"));
    EXPECT_EQ(Play({"relaunch"})["prefs"]["CurrentLevelIndex"], played["CurrentLevelIndex"]);
    EXPECT_EQ(Play({"state"})["prefs"]["SoftCoinAmount"], played["SoftCoinAmount"]);
}

}  // namespace
}  // namespace Nalvo::Testing
