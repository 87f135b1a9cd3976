#pragma once

#include <string>

#include "Engine/Core/Log.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tasks/Task.h"

/// The services SDK. Its awaited operations report failure in their result, and end with the cancellation when their
/// token is cancelled. Disposing of an object a second time does nothing.
namespace Nimbrel {

namespace Engine = Nalvo::Engine;
namespace Log = Nalvo::Log;
using Nalvo::CancellationSource;
using Nalvo::CancellationToken;
using Nalvo::EndWith;
using Nalvo::NextFrame;
using Nalvo::Ref;
using Nalvo::Task;
using namespace std::chrono_literals;

class Session;  // NOLINT(bugprone-forward-declaration-namespace): the services' own, not the script runner's

using Parameters = Nalvo::OrderedMap<std::string, std::string>;

struct Result {
    bool IsSuccessful = false;
};

struct Player {
    std::string PlayerId;
    std::string CustomerId;  ///< short enough to be read out to a person
};

}  // namespace Nimbrel
