/*
 * Grades memory by the share still available, as Linux reports it in /proc/meminfo.
 */
#include "Engine/Platform/Desktop/SystemMemory.h"

#include <array>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace Nalvo::Engine {

MemoryUsage MeasureMemoryUsage() {
    // It is read in the middle of play, so without allocating.
    std::array<char, 256> report{};
    const int descriptor = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return MemoryUsage::Low;
    // The byte held back keeps the text terminated for sscanf.
    const bool isRead = read(descriptor, report.data(), report.size() - 1) > 0;
    close(descriptor);

    double total = 0.0;
    double available = 0.0;
    constexpr const char* Layout = "MemTotal: %lf kB MemFree: %*f kB MemAvailable: %lf";
    // The skipped MemFree is not counted, so a full match gives 2.
    if (!isRead || std::sscanf(report.data(), Layout, &total, &available) != 2) return MemoryUsage::Low;

    if (available < total * 0.03) return MemoryUsage::Critical;
    // With 1,000 of 16,000 available, 6.25% is High.
    if (available < total * 0.10) return MemoryUsage::High;
    return available < total * 0.25 ? MemoryUsage::Medium : MemoryUsage::Low;
}

}  // namespace Nalvo::Engine
