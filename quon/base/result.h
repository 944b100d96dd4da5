// The framework's 32-bit result code and the one test that tells success from failure.
#pragma once

#include <cstdint>

using result_t = std::int32_t;

namespace quon {

using result_t = ::result_t;

// Codes are written as their unsigned 32-bit hexadecimal form throughout the code base.
constexpr result_t MakeResult(std::uint32_t code) { return static_cast<result_t>(code); }

constexpr result_t sOk = 0;
constexpr result_t sFalse = 1;
constexpr result_t eFail = MakeResult(0x8000004b);

// The sign alone decides: product codes with a facility but no failure flag are successes.
constexpr bool Succeeded(result_t result) { return result >= 0; }
constexpr bool Failed(result_t result) { return result < 0; }

}  // namespace quon

#define QUON_SUCCEEDED(_result) (::quon::Succeeded(_result))
#define QUON_FAILED(_result) (::quon::Failed(_result))
