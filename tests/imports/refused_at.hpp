#pragma once
// A check of the imports' tests: what was read was refused at this place, for this reason.
#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>
#include <variant>

#include "imports/input_place.hpp"

namespace gtd::imports {

// Success when `read` holds an InputFault at line and column whose reason contains `says`;
// otherwise what it holds instead, for the failure's message.
template <typename... Held>
::testing::AssertionResult refused_at(const std::variant<Held...>& read, std::size_t line,
                                      std::size_t column, std::string_view says) {
    const auto* fault = std::get_if<InputFault>(&read);
    if (fault == nullptr) return ::testing::AssertionFailure() << "not refused";
    if (fault->place.line != line || fault->place.column != column ||
        fault->why.find(says) == std::string::npos)
        return ::testing::AssertionFailure()
               << "refused at " << fault->place.line << ":" << fault->place.column << " ("
               << fault->why << "), not at " << line << ":" << column << " for \"" << says << "\"";
    return ::testing::AssertionSuccess();
}

}  // namespace gtd::imports
