/*
 * Runs coroutine tasks on a scheduler of the fixture's own and a clock that is moved by hand.
 * Workers and the handler for unobserved errors write to one diary, so its order shows when a task
 * began, finished or was unwound. The tests end tasks in each of these ways: by completion, token,
 * loss of the owner, a stopped scheduler and an exception.
 */
#include "Engine/Tasks/Task.h"

#include <gmock/gmock.h>

#include "Engine/Core/ScopeExit.h"
#include "Engine/Core/Time.h"
#include "Engine/Tasks/Scheduler.h"

namespace Nalvo::Engine {
namespace {

using testing::ElementsAre;
using Diary = std::vector<std::string>;

struct Worker final : Object {
    explicit Worker(Diary& diary) : Notes(diary) {}

    Task<int> Answer() const {
        co_await Delay(1000ms);
        co_return 42;
    }

    Task<> Work(CancellationToken token) {
        co_await EndWith(token);
        // Stands before the first real wait, so "left" is noted on a normal end and also when the
        // waiting coroutine is unwound.
        const ScopeExit leave([this] { Notes.emplace_back("left"); });
        Notes.emplace_back("began");
        const int answer = co_await Answer();
        Notes.push_back(std::to_string(answer));
    }

    Diary& Notes;
};

class Tasks : public testing::Test, public Object {
protected:
    Tasks() {
        // The clock is static and shared by the tests, so each one starts it afresh before any
        // task reads it.
        Time::Restart({});
        m_scheduler.OnUnobservedError +=
            {this, [this](const std::exception& error) { m_diary.emplace_back(error.what()); }};
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock has to move first, because the scheduler decides by it which waits are
            // over.
            Time::BeginFrame(Time::RealNow() + 1.0 / 60.0);
            m_scheduler.RunFrame();
        }
    }

    // Declared first and so destroyed last, as the worker and the scheduler's handler refer to it.
    Diary m_diary;
    std::shared_ptr<Worker> m_worker = std::make_shared<Worker>(m_diary);
    Scheduler m_scheduler;
};

TEST_F(Tasks, StartAtOnceAndWaitInGameTime) {
    Time::SetScale(2.0f);
    const Task<> task = m_worker->Work({});
    // At double speed the wait of 1000 ms takes half a real second, which is 30 frames of 1/60 s.
    // After 29 it must still be pending.
    RunFrames(29);
    EXPECT_THAT(m_diary, ElementsAre("began"));

    RunFrames(1);
    EXPECT_THAT(m_diary, ElementsAre("began", "42", "left"));
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(Tasks, EndQuietlyWithTheirToken) {
    CancellationSource source;
    m_worker->Work(source.Token()).Forget();
    source.Restart();
    // 61 frames are just over the one second that Answer waits, so "42" would show up if the task
    // were still going.
    RunFrames(61);
    EXPECT_THAT(m_diary, ElementsAre("began", "left"));
}

TEST_F(Tasks, EndQuietlyWithTheirOwner) {
    // The worker is a temporary that dies at the end of this statement, while its task is still
    // waiting.
    Task<int> task = std::make_unique<Worker>(m_diary)->Answer();
    RunFrames(1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_THROW(task.TakeResult(), TaskCancelled);
}

TEST_F(Tasks, UnwindWhenTheSchedulerStops) {
    m_worker->Work({}).Forget();
    m_worker.reset();
    m_scheduler.Stop();
    EXPECT_THAT(m_diary, ElementsAre("began", "left"));
}

// The message is taken by value because the coroutine needs it after the wait, when the caller's
// string may be gone.
Task<> Fail(std::string message, bool waitFirst) {
    if (waitFirst) co_await NextFrame();
    throw std::runtime_error(message);
}

Task<> Survive() {
    try {
        co_await Fail("caught", true);
    } catch (const std::runtime_error&) {  // NOLINT(bugprone-empty-catch): being caught is what this shows
    }
}

TEST_F(Tasks, ReportOnlyTheErrorsThatNobodyAwaited) {
    Fail("later", true).Forget();
    Fail("at once", false).Forget();
    Survive().Forget();
    RunFrames(1);
    // "at once" comes first although it was started second, and "caught" is missing because
    // Survive awaited it.
    EXPECT_THAT(m_diary, ElementsAre("at once", "later"));
}

}  // namespace
}  // namespace Nalvo::Engine
