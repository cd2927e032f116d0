#pragma once

#include <cstdint>

#include "platform/audio/ClipRecipe.hpp"
#include "platform/audio/Voice.hpp"
#include "platform/render/JsonFields.hpp"

namespace engine {

// Every key a voice takes, for the error that lists them.
enum class VoiceUse { Clip, SongLayer };

// One voice from its JSON object: a clip's voice, or one layer of a song's instrument (which
// takes its pitch and timing from the notes, so no start or length). Throws ContentError.
Voice readVoice(const JsonFields& f, VoiceUse use);
// A clip recipe: the object of a clip that names no file and no song.
ClipRecipe readRecipe(const JsonFields& f);

// A number in [min, max] (above min when !minIncluded); `fallback` when absent.
double rangedNumber(const JsonFields& f, const char* key, double fallback, double min, double max,
                    bool minIncluded = true);
// A whole number in [min, max], without wrapping: 4294989346 is out of range, not 22050.
int64_t rangedInteger(const JsonFields& f, const char* key, int64_t fallback, int64_t min,
                      int64_t max);

}  // namespace engine
