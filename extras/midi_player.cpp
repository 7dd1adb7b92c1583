#include "extras/midi_player.h"

#include <fluidsynth.h>

#include <filesystem>

namespace corvane {
namespace {

constexpr double kSampleRate = 44100.0;

void QuietLog() {
  // The song is optional: a missing sound server is not worth a line on the console.
  static const bool quiet = [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
      fluid_set_log_function(level, nullptr, nullptr);
    }
    return true;
  }();
  (void)quiet;
}

}  // namespace

MidiPlayer::MidiPlayer() = default;

MidiPlayer::~MidiPlayer() { Close(); }

void MidiPlayer::Close() {
  Stop();
  if (player_) {
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
  }
  if (synth_) delete_fluid_synth(synth_);
  synth_ = nullptr;
  if (settings_) delete_fluid_settings(settings_);
  settings_ = nullptr;
}

std::string MidiPlayer::DefaultSoundFont() {
  for (const char* path : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                           "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3"}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return {};
}

bool MidiPlayer::Open(const std::string& songPath, const std::string& soundFont) {
  if (synth_) return IsOpen();
  QuietLog();
  std::error_code error;
  if (soundFont.empty() || !std::filesystem::is_regular_file(songPath, error) || !fluid_is_midifile(songPath.c_str())) {
    return false;
  }
  settings_ = new_fluid_settings();
  if (!settings_) return false;
  fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
  fluid_settings_setnum(settings_, "synth.gain", 0.5);
  // Background music: large audio periods keep the wake-ups and the CPU cost low; latency
  // does not matter, and the chorus is hardly heard in this song.
  fluid_settings_setint(settings_, "audio.period-size", 2048);
  fluid_settings_setint(settings_, "audio.periods", 4);
  fluid_settings_setint(settings_, "synth.chorus.active", 0);
  // The MIDI file is ours and trusted; no shell, no server sockets.
  fluid_settings_setint(settings_, "synth.midi-channels", 16);
  synth_ = new_fluid_synth(settings_);
  if (!synth_ || fluid_synth_sfload(synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
    Close();
    return false;
  }
  song_ = songPath;
  StartPlayer();
  if (!player_) Close();
  return player_ != nullptr;
}

void MidiPlayer::StartPlayer() {
  if (player_) {
    fluid_player_stop(player_);
    delete_fluid_player(player_);
  }
  player_ = new_fluid_player(synth_);
  if (!player_) return;
  if (fluid_player_add(player_, song_.c_str()) != FLUID_OK) {
    delete_fluid_player(player_);
    player_ = nullptr;
    return;
  }
  fluid_player_set_loop(player_, -1);
  // The player only moves on while the synthesizer renders, so it may start at once.
  fluid_player_play(player_);
}

bool MidiPlayer::Play() {
  if (!IsOpen()) return false;
  if (output_) return true;
  for (const char* driver : {"pulseaudio", "alsa"}) {
    fluid_settings_setstr(settings_, "audio.driver", driver);
    output_ = new_fluid_audio_driver(settings_, synth_);
    if (output_) return true;
  }
  return false;
}

void MidiPlayer::Stop() {
  if (!output_) return;
  delete_fluid_audio_driver(output_);
  output_ = nullptr;
  fluid_synth_all_sounds_off(synth_, -1);
}

bool MidiPlayer::Finished() const { return player_ && fluid_player_get_status(player_) == FLUID_PLAYER_DONE; }

void MidiPlayer::Restart() {
  if (!synth_) return;
  fluid_synth_all_sounds_off(synth_, -1);
  StartPlayer();
}

std::vector<std::int16_t> MidiPlayer::Render(int frames) {
  std::vector<std::int16_t> samples;
  if (!synth_ || output_ || frames <= 0) return samples;
  samples.resize(static_cast<size_t>(frames) * 2);
  fluid_synth_write_s16(synth_, frames, samples.data(), 0, 2, samples.data(), 1, 2);
  return samples;
}

}  // namespace corvane
