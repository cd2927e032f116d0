#pragma once

#include <cstddef>
#include <type_traits>

namespace hillhold {

// The lookup tables by level start at level 1: the entry of `level`, or `otherwise` for a level
// the table does not list.
template <class T, std::size_t N>
constexpr T byLevel(const T (&table)[N], int level, std::type_identity_t<T> otherwise) {
    return level >= 1 && static_cast<std::size_t>(level) <= N ? table[level - 1] : otherwise;
}

// The same for tables of rows: null for a level the table does not list.
template <class T, std::size_t N>
constexpr const T* rowByLevel(const T (&table)[N], int level) {
    return level >= 1 && static_cast<std::size_t>(level) <= N ? &table[level - 1] : nullptr;
}

}  // namespace hillhold
