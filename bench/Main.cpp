/*
 * Runs every registered benchmark, shows the usual console output and then prints the table of
 * figures with their verdicts. A small forwarding reporter passes each batch of runs to both the
 * console and the table, which keeps them by name until all benchmarks are done. The exit code is
 * 0 when no budget was missed, 1 for unknown arguments and 2 for a missed budget.
 */
#include "bench/Figures.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Keeps every run and prints one table of figures at the end, each with its budget.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    // Returning false here would stop the library from running the benchmarks.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        // Keyed by the bare function name, without suffixes such as "/iterations:10", so that it
        // equals the name in the figures. Aggregates are ignored, and with repetitions the last
        // run replaces the earlier ones.
        for (const auto& run : runs)
            if (run.error_occurred)
                _skipped[run.run_name.function_name] = run.error_message;
            else if (run.run_type == Run::RT_Iteration)
                _runs[run.run_name.function_name] = run;
    }
    // Returns how many figures missed their budget.
    int PrintTable() const {
        double load[3] = {0, 0, 0};
        if (getloadavg(load, 3) == 3)
            std::printf("\nload average while measured: %.1f %.1f %.1f on %ld processors\n", load[0], load[1],
                        load[2], sysconf(_SC_NPROCESSORS_ONLN));
        std::printf("\n%-78s %12s %-7s %10s  %s\n", "figure", "value", "unit", "budget", "verdict");
        std::printf("%s\n", std::string(124, '-').c_str());
        // Only figures with a run and a budget can add to this; a benchmark that was filtered out
        // or skipped does not change the exit code.
        int missed = 0;
        for (const auto& figure : Bench::Figures()) {
            std::string verdict;
            char value[32] = "-";
            if (auto it = _runs.find(figure.Benchmark); it != _runs.end()) {
                double v = Value(it->second, figure);
                std::snprintf(value, sizeof value, "%.2f", v);
                if (figure.Budget >= 0) {
                    // The comparison uses the unrounded value: 5.001 against a limit of 5 prints
                    // as 5.00 and is still OVER.
                    bool ok = figure.AtLeast ? v >= figure.Budget : v <= figure.Budget;
                    verdict = ok ? "ok" : "OVER";
                    missed += ok ? 0 : 1;
                }
            } else if (auto skipped = _skipped.find(figure.Benchmark); skipped != _skipped.end()) {
                verdict = "not run: " + skipped->second;
            } else {
                verdict = "not run";
            }
            char budget[32] = "";
            if (figure.Budget >= 0)
                std::snprintf(budget, sizeof budget, "%s %g", figure.AtLeast ? ">=" : "<=", figure.Budget);
            std::printf("%-78s %12s %-7s %10s  %s\n", figure.What.c_str(), value, figure.Unit.c_str(), budget,
                        verdict.c_str());
        }
        return missed;
    }

private:
    static double Value(const Run& run, const Bench::Figure& figure) {
        if (figure.Counter == "time") {
            // The library gives the time per iteration in the run's own unit, so dividing by its
            // multiplier yields seconds: 12.5 ms / 1000 = 0.0125 s, printed as 12.5 for "ms" or
            // 12500 for "us".
            double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            return figure.Unit == "ms" ? seconds * 1e3 : seconds * 1e6;
        }
        auto it = run.counters.find(figure.Counter);
        return it == run.counters.end() ? -1 : static_cast<double>(it->second);
    }

    std::map<std::string, Run> _runs;
    std::map<std::string, std::string> _skipped;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the flags it knows from argv, so whatever is left is an
    // error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TableReporter table;
    benchmark::ConsoleReporter console;
    // Both pointers must be set before the run starts. Finalize goes to the console alone, because
    // the table is printed by main afterwards.
    struct Both : benchmark::BenchmarkReporter {
        benchmark::BenchmarkReporter* a;
        benchmark::BenchmarkReporter* b;
        bool ReportContext(const Context& c) override { return a->ReportContext(c) && b->ReportContext(c); }
        void ReportRuns(const std::vector<Run>& r) override {
            a->ReportRuns(r);
            b->ReportRuns(r);
        }
        void Finalize() override { a->Finalize(); }
    } both;
    both.a = &console;
    both.b = &table;
    benchmark::RunSpecifiedBenchmarks(&both);
    benchmark::Shutdown();
    return table.PrintTable() == 0 ? 0 : 2;
}
