// How the benchmarks time their terms and report their ratios. Each term (the subject and each
// reference it is held to) runs once untimed before the timed iterations, so that every term
// starts warm alike, and gives one sample an iteration; a ratio is one of the terms' medians,
// which one slow iteration of a shared machine does not move, printed beside its limit.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace bench {

// The seconds that one term took in each timed iteration.
class Term {
  public:
    void Add(double seconds) { samples_.push_back(seconds); }
    // The middle sample (the mean of the middle two of an even count); 0 without samples.
    double Median() const {
        if (samples_.empty()) return 0;
        std::vector<double> sorted = samples_;
        std::sort(sorted.begin(), sorted.end());
        const size_t n = sorted.size();
        return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    }

  private:
    std::vector<double> samples_;
};

// Prints `ratio` as the counter `name` and its goal as `name`_limit.
inline void ReportRatio(benchmark::State& state, const std::string& name, double ratio,
                        double limit) {
    state.counters[name] = ratio;
    state.counters[name + "_limit"] = limit;
}

}  // namespace bench
