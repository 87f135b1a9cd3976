#pragma once

#include <future>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <type_traits>

#include "Engine/Tasks/Task.h"

namespace Nalvo::Engine {

namespace Detail {
void BeginBackgroundWork();
void EndBackgroundWork();
}  // namespace Detail

/// Runs `work(std::stop_token)` on a thread of its own, and completes on a later frame with its result or its error.
/// The work must touch nothing of the main thread's. When the token is cancelled or the run ends, it is asked to stop
/// and then waited for, so work that can take long must heed its stop token.
template <std::invocable<std::stop_token> Work, class Result = std::invoke_result_t<Work, std::stop_token>>
Task<Result> RunInBackground(Work work, CancellationToken token = {}) {
    co_await EndWith(token);
    std::packaged_task<Result(std::stop_token)> job(std::move(work));
    std::future<Result> result = job.get_future();

    Detail::BeginBackgroundWork();
    std::jthread thread;
    try {
        thread = std::jthread([&job](std::stop_token stop) {
            job(std::move(stop));
            Detail::EndBackgroundWork();
        });
    } catch (const std::system_error& error) {
        // Nothing runs, so nothing is waited for.
        Detail::EndBackgroundWork();
        throw std::runtime_error(std::string("Could not start a thread for work in the background: ") + error.what());
    }

    do {
        co_await NextFrame();
    } while (result.wait_for(0s) != std::future_status::ready);
    co_return result.get();
}

/// Blocks until all background work has ended. A run whose clock is stepped by hand calls this between frames, so that
/// the work takes one frame however slow the machine is.
void WaitForBackgroundWork();

}  // namespace Nalvo::Engine
