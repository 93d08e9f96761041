#pragma once

#include <string>

namespace hg::engine {

// What a rewarded video grants once it has been watched to its end.
struct Reward {
    std::string type = "reward";
    double amount = 1;
};

} // namespace hg::engine
