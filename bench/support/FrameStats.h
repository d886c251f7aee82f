#pragma once
// Frame timings for the benchmarks: a clock reading in milliseconds and the median and 95th
// percentile of a run's frame times; a per-frame count written for a RESULT line.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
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

// "0" only when nothing at all was counted, else two decimals ("0.01" is one in a hundred
// frames), so a RESULT line never rounds a few allocations down to zero.
inline std::string PerFrame(double count) {
    if (count == 0.0) {
        return "0";
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", count);
    return text;
}

}  // namespace nfbench
