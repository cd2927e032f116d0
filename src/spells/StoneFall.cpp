#include "spells/StoneFall.hpp"

#include "platform/reflect/Registry.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<StoneFall>("StoneFall").op("StartStoneFall", &StoneFall::StartStoneFall);

void StoneFall::StartStoneFall() {}

}  // namespace hillhold
