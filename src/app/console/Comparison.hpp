#pragma once

#include <string_view>

#include "platform/reflect/Value.hpp"

namespace console {

// The operator of an `expect`: == != < <= > >= and ~= (within 1e-4, numbers and vectors).
class Comparison {
  public:
    enum class Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual, Near };
    static constexpr double kTolerance = 1e-4;

    // Throws ScriptError for anything else.
    static Comparison parse(std::string_view text);

    Op op() const { return op_; }
    // Whether the ordering operators apply: they need a number on the left.
    bool ordering() const { return op_ != Op::Equal && op_ != Op::NotEqual; }
    // Throws ScriptError when the operator does not apply to values of that kind.
    bool holds(const engine::Value& actual, const engine::Value& expected) const;

  private:
    explicit Comparison(Op op) : op_(op) {}
    Op op_;
};

}  // namespace console
