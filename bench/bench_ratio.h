// The common run of the benchmarks that set a public function beside a peer:
// repeated runs in a random interleaving, and after them the ratio of each
// pair (peer time / ours, from the items per second of the medians).
#ifndef KELVO_BENCH_RATIO_H
#define KELVO_BENCH_RATIO_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace kelvo_bench {

/* One printed ratio: the text before it, our benchmark and the peer's. */
struct Ratio {
    const char *label;
    const char *ours;
    const char *peer;
};

/* Items per second of each benchmark, for the ratios printed after the run. */
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &r : runs) {
            const auto it = r.counters.find("items_per_second");
            if (it != r.counters.end()) rates_[r.benchmark_name()] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const Ratio &q : ratios_) {
            /* The medians when the run was repeated, else the single runs. */
            const std::string peer_median = std::string(q.peer) + "_median";
            const bool repeated = rates_.count(peer_median) != 0;
            const auto ours = rates_.find(repeated ? std::string(q.ours) + "_median" : q.ours);
            const auto peer = rates_.find(repeated ? peer_median : q.peer);
            if (ours != rates_.end() && peer != rates_.end() && peer->second > 0.0)
                std::printf("%s: %.2f\n", q.label, ours->second / peer->second);
        }
    }

private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> rates_;
};

/* By default each benchmark runs 9 times in a random interleaving and the
 * medians are shown: the machine is shared, and a ratio is taken from runs
 * spread over the same stretch of time. Options given later take precedence. */
inline int run_with_ratios(int argc, char **argv, std::vector<Ratio> ratios) {
    std::vector<char *> args(argv, argv + argc);
    char reps[] = "--benchmark_repetitions=9";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {reps, interleave, aggregates});
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&argc, args.data());
    if (benchmark::ReportUnrecognizedArguments(argc, args.data())) return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace kelvo_bench

#endif
