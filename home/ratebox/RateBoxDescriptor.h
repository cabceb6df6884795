#pragma once

#include <map>
#include <string>

// The rate box's avatar sprites by expression: "borvald-question", "borvald-like",
// "borvald-unlike" and "borvald-thanks".
struct RateBoxDescriptor {
    std::map<std::string, std::string> map;
};
