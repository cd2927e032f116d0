/*
 * Starts one randomly chosen song when the scene begins. The volume is set once, from the
 * profile's music switch at that moment, so this code does not carry a later change of the switch
 * to the playing song.
 */
#include "sound/musicSong.hpp"

#include "core/GameManager.hpp"
#include "platform/reflect/Registry.hpp"
#include "platform/scene/World.hpp"

namespace hillhold {

[[maybe_unused]] static const bool kRegistered =
    engine::define<musicSong>("musicSong")
        .field("GameSongsAS", &musicSong::GameSongsAS)
        .field("GameSongClip", &musicSong::GameSongClip);

void musicSong::begin() {
    startRoutine(PlaySong());
}

engine::Routine musicSong::PlaySong() {
    if (!GameSongsAS) co_return;
    // Without a profile the music switch is at its starting value: on.
    const bool musicOn = !GameManager::instance || GameManager::instance->IsMusicOn;
    GameSongsAS->volume = musicOn ? 0.8f : 0.0f;
    if (GameSongClip.empty()) co_return;
    // The upper bound is exclusive: three songs give 0, 1 or 2. An empty list has already returned
    // above.
    const int pick = world().random().range(0, static_cast<int>(GameSongClip.size()));
    const engine::AudioClip* song = GameSongClip[static_cast<size_t>(pick)];
    GameSongsAS->clip = song;
    GameSongsAS->play();
    co_await engine::seconds(song ? song->length() : 0.0);
}

}  // namespace hillhold
