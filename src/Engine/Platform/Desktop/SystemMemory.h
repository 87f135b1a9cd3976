#pragma once

#include "Engine/Platform/PlatformEvent.h"

namespace Nalvo::Engine {

/// How full the machine's memory is; `Low` where the system does not say.
MemoryUsage MeasureMemoryUsage();

}  // namespace Nalvo::Engine
