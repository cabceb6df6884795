#pragma once

#include <string>
#include <tuple>

// The name of a case of a test run for every (step, fault) pair, each with a Name: "Step_Fault".
struct StepAndFaultName {
    template <class Info> std::string operator()(const Info& test) const {
        return std::string(std::get<0>(test.param).Name) + "_" + std::get<1>(test.param).Name;
    }
};
