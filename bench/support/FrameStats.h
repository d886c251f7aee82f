#pragma once
// Frame timings for the benchmarks: a clock reading in milliseconds and the median and 95th
// percentile of a run's frame times.

#include <algorithm>
#include <chrono>
#include <vector>

namespace nfbench {

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

inline double P95(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, v.size() * 95 / 100)];
}

}  // namespace nfbench
