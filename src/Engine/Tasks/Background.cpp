/*
 * Counts the background jobs still running and lets a thread sleep until that count is back at
 * zero.
 */
#include "Engine/Tasks/Background.h"

#include <atomic>

namespace Nalvo::Engine {

namespace {
std::atomic<int> s_runningCount = 0;
}

void Detail::BeginBackgroundWork() {
    ++s_runningCount;
}

void Detail::EndBackgroundWork() {
    if (--s_runningCount == 0) s_runningCount.notify_all();
}

void WaitForBackgroundWork() {
    while (const int count = s_runningCount) s_runningCount.wait(count);
}

}  // namespace Nalvo::Engine
