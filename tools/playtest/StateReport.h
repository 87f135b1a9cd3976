#pragma once

#include "playtest/Session.h"

namespace Nalvo::Playtest {

/// The answer to a command, as docs/playtest.md lays it out. It takes the session's analytics events.
Json ReportState(Session& session);

/// The whole store, as the answer's `prefs`.
Json ReportPreferences(const Engine::Preferences& preferences);

}  // namespace Nalvo::Playtest
