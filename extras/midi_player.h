// Plays one MIDI file in a loop through FluidSynth with a General MIDI sound font. Plain C++.
// The sound server is opened only while the song plays, so a silent menu costs nothing; when
// no sound output can be opened the song simply stays silent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;
struct _fluid_audio_driver_t;

namespace corvane {

class MidiPlayer {
 public:
  MidiPlayer();
  ~MidiPlayer();
  MidiPlayer(const MidiPlayer&) = delete;
  MidiPlayer& operator=(const MidiPlayer&) = delete;

  // The first General MIDI sound font of the system; empty when there is none.
  static std::string DefaultSoundFont();

  // Loads the sound font and the song; false when either cannot be loaded.
  bool Open(const std::string& songPath, const std::string& soundFont = DefaultSoundFont());
  bool IsOpen() const { return player_ != nullptr; }
  // Plays the song from where it stopped, looping, through the sound server; false when no
  // sound output opens (the song stays silent).
  bool Play();
  void Stop();
  bool Playing() const { return output_ != nullptr; }
  // The player reached the end of the song without looping (kept looping by the caller's timer).
  bool Finished() const;
  // Starts the song again from its beginning.
  void Restart();
  // The next frames of the song as interleaved stereo 16-bit samples at 44100 Hz, without any
  // sound output (the player moves on as the synthesizer renders).
  std::vector<std::int16_t> Render(int frames);

 private:
  void StartPlayer();
  void Close();
  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  _fluid_player_t* player_ = nullptr;
  _fluid_audio_driver_t* output_ = nullptr;
  std::string song_;
};

}  // namespace corvane
