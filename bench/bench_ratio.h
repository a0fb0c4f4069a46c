// The common driver of the benchmarks that time a kelvo function beside a
// peer: each benchmark runs 9 times in a random interleaving and the medians
// are shown (the machine is shared, and the ratio is taken from runs spread
// over the same stretch of time), then the ratio peer time / ours is printed.
// Options given on the command line take precedence.
#ifndef KELVO_BENCH_RATIO_H
#define KELVO_BENCH_RATIO_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kelvo_bench {

/* Items per second of each benchmark, for the ratio printed after the run. */
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter(std::string ours, std::string peer, std::string label)
        : ours_(std::move(ours)), peer_(std::move(peer)), label_(std::move(label)) {}
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            const auto it = r.counters.find("items_per_second");
            if (it != r.counters.end()) rates_[r.benchmark_name()] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        /* The medians when the run was repeated, else the single runs. */
        const bool repeated = rates_.count(peer_ + "_median") != 0;
        const auto ours = rates_.find(repeated ? ours_ + "_median" : ours_);
        const auto peer = rates_.find(repeated ? peer_ + "_median" : peer_);
        if (ours != rates_.end() && peer != rates_.end() && peer->second > 0.0)
            std::printf("%s: %.2f\n", label_.c_str(), ours->second / peer->second);
    }

private:
    std::string ours_, peer_, label_;
    std::map<std::string, double> rates_;
};

inline int run_with_ratio(int argc, char **argv, const char *ours, const char *peer,
                          const char *label) {
    std::vector<char *> args(argv, argv + argc);
    char reps[] = "--benchmark_repetitions=9";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {reps, interleave, aggregates});
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(ours, peer, label);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace kelvo_bench

#endif
