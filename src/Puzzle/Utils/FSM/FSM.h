#pragma once

#include <map>
#include <string>
#include <vector>

namespace Nalvo::Puzzle::Utils::FSM {

struct State {
    int Key = 0;
    std::string Name;
    std::vector<State> NextStates;  ///< where it may lead; only their keys count
};

/// A finite-state machine. It starts in no state, and may enter any state from there.
class FSM {
public:
    static constexpr int NoState = -1;

    /// Raises an error when the key is taken.
    void AddState(const State& state);

    /// Removing the current state leaves the machine in no state.
    void RemoveState(const State& state);

    /// Moves to the state with this key, when there is one and the current state may lead to it.
    bool GoNextState(int stateKey);

    int CurrentState() const { return m_currentState; }

private:
    static bool IsValidTransition(const State& currentState, int stateKey);

    std::map<int, State> m_states;
    int m_currentState = NoState;
};

}  // namespace Nalvo::Puzzle::Utils::FSM
