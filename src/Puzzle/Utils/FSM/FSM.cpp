/*
 * Holds copies of the states by key, and changes the current one only through GoNextState or by
 * removing it.
 */
#include "Puzzle/Utils/FSM/FSM.h"

#include <algorithm>
#include <stdexcept>

#include "Engine/Core/Format.h"

namespace Nalvo::Puzzle::Utils::FSM {

void FSM::AddState(const State& state) {
    const int key = state.Key;
    // try_emplace leaves the state already stored untouched when the key is taken.
    if (!m_states.try_emplace(key, state).second) {
        throw std::invalid_argument(Format("A state with the key {0} has already been added", key));
    }
}

void FSM::RemoveState(const State& state) {
    if (m_currentState == state.Key) m_currentState = NoState;
    m_states.erase(state.Key);
}

bool FSM::GoNextState(int stateKey) {
    // Other states may still list a removed key as a successor; this check refuses it.
    if (!m_states.contains(stateKey)) return false;
    const auto current = m_states.find(m_currentState);
    // In no state the lookup finds nothing, so the transition check is skipped. Otherwise even
    // re-entering the current state needs it listed among its own successors.
    if (current != m_states.end() && !IsValidTransition(current->second, stateKey)) return false;
    m_currentState = stateKey;
    return true;
}

bool FSM::IsValidTransition(const State& currentState, int stateKey) {
    return std::ranges::find(currentState.NextStates, stateKey, &State::Key) != currentState.NextStates.end();
}

}  // namespace Nalvo::Puzzle::Utils::FSM
