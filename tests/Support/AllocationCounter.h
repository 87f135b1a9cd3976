#pragma once

#include <cstddef>

namespace Nalvo::Testing {

/// Counts this thread's calls of `new` from its construction on. A program that uses it has `new` replaced.
class AllocationCounter {
public:
    AllocationCounter();

    std::size_t Count() const;

private:
    std::size_t m_countAtStart;
};

}  // namespace Nalvo::Testing
