/*
 * Checks that the tests run from the source root and that the JSON library and the coroutine
 * header work.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/time/Coroutine.hpp"

namespace {
struct Task {
    struct promise_type {
        Task get_return_object() { return {}; }
        // Not suspending at the start runs the body inside the call, so setTo has stored 7 before
        // x is read.
        engine::coro::suspend_never initial_suspend() noexcept { return {}; }
        engine::coro::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
};
Task setTo(int& out, int v) {
    out = v;
    co_return;
}
}  // namespace

TEST(Smoke, EnvironmentAndLibraries) {
    const char* root = std::getenv("HILLHOLD_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(root));
    EXPECT_EQ(nlohmann::json::parse(R"({"a": 2})")["a"], 2);
    int x = 0;
    setTo(x, 7);
    EXPECT_EQ(x, 7);
}
