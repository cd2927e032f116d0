#pragma once

#include <vector>

namespace engine {

// A small mono room: four damped combs in parallel, two allpasses in series. Adds a wet
// tail to `samples` in place; a looping sound passes through twice so that the tail of its
// end rings on into its start and the loop point does not click.
void addReverb(std::vector<float>& samples, int rate, double wet, double seconds, bool loop);

}  // namespace engine
