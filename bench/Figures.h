#pragma once

#include <string>
#include <vector>

namespace Bench {

// One line of the printed table: what is measured, where it comes from and its budget.
struct Figure {
    std::string Benchmark; // the benchmark's name
    std::string Counter;   // a counter of that benchmark, or "time" for its time per iteration
    std::string What;
    std::string Unit;     // "us", "ms", "allocs", "x", "MB"
    double Budget = -1;   // at most this; negative: no budget
    bool AtLeast = false; // the budget is a floor: at least this
    bool operator==(const Figure&) const = default;
};

// Every figure the table prints, in order.
const std::vector<Figure>& Figures();

} // namespace Bench
