#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Nalvo::Engine {

/// A small map that keeps its entries in the order they were added, for wherever order is behaviour.
template <class Key, class Value>
class OrderedMap {
public:
    using value_type = std::pair<Key, Value>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) (*this)[key] = value;
    }

    /// The value of a key, or null. The pointer lasts until the map next changes.
    const Value* Find(const auto& key) const {
        for (const value_type& entry : m_entries) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    Value* Find(const auto& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    bool Contains(const auto& key) const { return Find(key) != nullptr; }

    /// The value of a key, which is added at the end when it is new.
    Value& operator[](const Key& key) {
        Value* const found = Find(key);
        return found ? *found : m_entries.emplace_back(key, Value()).second;
    }

    /// Adds an entry unless its key is there already.
    bool TryAdd(Key key, Value value) {
        if (Contains(key)) return false;
        m_entries.emplace_back(std::move(key), std::move(value));
        return true;
    }

    bool Remove(const auto& key) {
        return std::erase_if(m_entries, [&key](const value_type& entry) { return entry.first == key; }) > 0;
    }

    void clear() { m_entries.clear(); }
    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    auto begin() { return m_entries.begin(); }
    auto end() { return m_entries.end(); }
    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    std::vector<value_type> m_entries;
};

}  // namespace Nalvo::Engine

namespace Nalvo {
using Engine::OrderedMap;
}
