// One call of each client API wrapper (a few wrappers in short sequences),
// with the exact lines the recording host logs for it when it starts fresh
// (new instances get ids 2, 3...). Each call hands back what the wrapper
// returned: nothing for a wrapper without a result, the id for a handle,
// else the value itself.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "Game.h"

namespace cases {

using Lines = std::vector<std::string>;

struct WrapperCase {
    template <class F>
    WrapperCase(const char* what, F call, Lines expected)
        : what(what), call(Keep(call)), expected(std::move(expected)) {}

    const char* what;
    std::function<std::any()> call;
    Lines expected;

private:
    template <class F>
    static std::function<std::any()> Keep(F f) {
        return [f]() -> std::any {
            using R = std::invoke_result_t<F>;
            if constexpr (std::is_void_v<R>) {
                f();
                return {};
            } else if constexpr (std::is_base_of_v<Game::Instance, R>) {
                return f().id;
            } else {
                return f();
            }
        };
    }
};

// Every wrapper of the client API appears here at least once.
const std::vector<WrapperCase>& All();

}  // namespace cases
