#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// A small mono room: four damped combs in parallel, two allpasses in series. Adds a wet
// tail to a sound in place; a looping sound passes through twice so that the tail of its end
// rings on into its start and the loop point does not click. `run` may be called a slice at a
// time; the sound must stay alive and unresized until it is done.
class Reverb {
  public:
    Reverb(std::vector<float>& samples, int rate, double wet, double seconds, bool loop);
    // Runs up to `count` more samples of the work; true once the whole tail is added.
    bool run(size_t count);

  private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        double feedback = 0, low = 0;
        float run(float x);
    };
    struct Allpass {
        std::vector<float> line;
        size_t at = 0;
        float run(float x);
    };

    std::vector<float>& samples_;
    std::vector<float> dry_;
    std::vector<Comb> combs_;
    std::vector<Allpass> allpasses_;
    float gain_ = 0;
    int pass_ = 2;  // the first pass of a loop only fills the room; the second writes
    size_t at_ = 0;
};

// The whole reverb at once.
void addReverb(std::vector<float>& samples, int rate, double wet, double seconds, bool loop);

}  // namespace engine
