#pragma once

#include <cstdint>

namespace hillhold {

// The kind of a projectile, set on its template; it picks the profile level behind its damage.
enum class ProType : int32_t { Arrow = 0, Bolt = 1, LongBow = 2, Red = 3, Player = 4 };

}  // namespace hillhold
