/*
 * Checks that dictionaries of texts survive a trip through a file, and that unreadable or failed
 * files do no harm. Saving and loading are tasks, so Finish() runs the engine until one has
 * completed and then takes its result. FileText() reads notes.txt directly, which lets a test
 * check the exact bytes apart from the loader.
 */
#include "Puzzle/Utils/FileUtils.h"

#include <csignal>
#include <fstream>

#include <sys/resource.h>

#include "Support/EngineTest.h"

namespace Nalvo::Puzzle::Utils::FileUtils {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class FileUtilsTest : public Testing::EngineTest {
protected:
    // The task is taken by value, so it stays alive while the frames run.
    template <class T>
    T Finish(Task<T> task) {
        RunUntil([&task] { return task.IsCompleted(); });
        return task.TakeResult();
    }

    std::string FileText() {
        std::ifstream file(m_dataFolder.Path() / "notes.txt");
        return {std::istreambuf_iterator<char>(file), {}};
    }
};

TEST_F(FileUtilsTest, ADictionaryIsWrittenIndentedAndInOrder) {
    // The key "z" stands before "a" to show that order is kept and not sorted; the value needs a
    // quote, a backslash and a line break escaped.
    const Dictionary dictionary = {{"z", "a \"b\"\\\n"}, {"a", ""}};
    Finish(SaveDictionary("notes", dictionary));
    EXPECT_EQ(FileText(), R"({
  "z": "a \"b\"\\\n",
  "a": ""
})");
    EXPECT_EQ(Finish(LoadDictionary("notes")), dictionary);

    // The shorter text must replace the longer one entirely, with no remainder behind it.
    Finish(SaveDictionary("notes", {}));
    EXPECT_EQ(FileText(), "{}");
    EXPECT_EQ(Finish(LoadDictionary("notes")), Dictionary());
}

TEST_F(FileUtilsTest, AnythingButADictionaryOfTextsLoadsAsNone) {
    // The case without a file has to come first, since the later ones leave notes.txt behind.
    // Empty text and null count as no dictionary without being logged.
    const struct {
        const char* Text;     ///< null for no file
        const char* Message;  ///< the start of what is logged, null for nothing
    } cases[] = {{nullptr, "No notes.txt yet"},
                 {"", nullptr},
                 {"null", nullptr},
                 {"{", "Exception: "},
                 {R"(["a"])", "Exception: "},
                 {R"({"a": 1})", "Exception: "}};

    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text ? text : "no file");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is loaded.
        if (text) std::ofstream(GetFullPath("notes")) << text;
        m_log.Clear();
        EXPECT_EQ(Finish(LoadDictionary("notes")), std::nullopt);
        if (message) {
            EXPECT_THAT(m_log.Messages(Engine::LogLevel::Information), ElementsAre(StartsWith(message)));
        } else {
            EXPECT_THAT(m_log.Messages(Engine::LogLevel::Information), IsEmpty());
        }
    }
}

TEST_F(FileUtilsTest, ASaveThatFailsPartWayKeepsTheOldFile) {
    const Dictionary old = {{"a", "b"}};
    Finish(SaveDictionary("notes", old));

    // A limit on the size of files stands in for a disk that fills up.
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered; the hard one is kept, so that the old value can be restored.
    const rlimit small{100, usual.rlim_max};
    // By default this signal ends the process. Ignored, it lets the write fail with an error
    // instead.
    const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    // A thousand characters exceed the limit of 100 bytes, so the write breaks off part way.
    Finish(SaveDictionary("notes", {{"a", std::string(1000, 'x')}}));
    // The limit holds for the whole process, so it is lifted before anything else writes.
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);

    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("notes.txt")));
    EXPECT_EQ(Finish(LoadDictionary("notes")), old);
}

}  // namespace
}  // namespace Nalvo::Puzzle::Utils::FileUtils
