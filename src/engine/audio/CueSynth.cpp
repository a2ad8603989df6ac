/*
 * Computes the sound cues from arithmetic at run time. Each recipe function, directly or through
 * Tune, fills a Mix: its Add calls sum notes and filtered noise into one float buffer, and Finish
 * scales that and converts it to 16-bit samples. The kRecipes table ties names to these functions,
 * and Names, Make and MakeAll all read it, so a new cue needs a function and a row there. The
 * noise state lives in the Mix, so a clip does not depend on which cues were made before it.
 */
#include "engine/audio/CueSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {
namespace {

constexpr float kRate = static_cast<float>(CueSynth::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

enum class Wave { Sine, Square, Triangle };
// Pluck: a quick attack then an exponential fall (taps, hits, coins). Swell: rises and falls
// again over the whole note (whooshes, rattles).
enum class Shape { Pluck, Swell };

// Recipes set just the fields they change, and designated initializers must follow the order of
// declaration here. Both frequencies have to be above zero, because Mix takes the logarithm of
// their ratio.
struct Note {
  float at = 0.0f;       // seconds into the cue
  float seconds = 0.1f;  // length
  float fromHz = 440.0f;
  float toHz = 440.0f;   // the pitch slides exponentially from one to the other
  float gain = 0.5f;
  Wave wave = Wave::Sine;
  Shape shape = Shape::Pluck;
  float fall = 8.0f;  // a pluck's decay rate, per second
};

struct Hiss {
  float at = 0.0f;
  float seconds = 0.1f;
  float fromCutoff = 0.3f;  // one-pole low-pass coefficient, 0..1: higher is brighter
  float toCutoff = 0.3f;
  float gain = 0.5f;
  Shape shape = Shape::Swell;
  float fall = 8.0f;
  float flutter = 0.0f;  // a rattle: the level beats this many times a second
};

float Envelope(Shape shape, float t, float seconds, float fall) {
  if (shape == Shape::Swell) {
    // A squared half sine: 0 at both ends, 1 in the middle, and flat where it meets silence, so a
    // swell needs no separate fade.
    const float s = std::sin(std::numbers::pi_v<float> * std::clamp(t / seconds, 0.0f, 1.0f));
    return s * s;
  }
  constexpr float kAttack = 0.004f;
  // A straight 4 ms ramp from zero, so the note does not start with a jump: at 2 ms the factor is
  // 0.5.
  const float attack = std::min(1.0f, t / kAttack);
  // The last 5 ms fade to nothing, so no cue ends on a click.
  const float tail = std::clamp((seconds - t) / 0.005f, 0.0f, 1.0f);
  return attack * std::exp(-fall * t) * tail;
}

float Oscillate(Wave wave, float phase) {
  const float s = std::sin(phase);
  switch (wave) {
    // Kept below full height because a square is louder than a sine of equal peak: at 1.0 its RMS
    // would be 1, against about 0.71.
    case Wave::Square: return s >= 0.0f ? 0.6f : -0.6f;
    // The arcsine straightens the sine into ramps between -pi/2 and pi/2, and the factor brings
    // them to -1..1. A sine value of 0.5 gives pi/6, hence 1/3.
    case Wave::Triangle: return std::asin(s) * (2.0f / std::numbers::pi_v<float>);
    case Wave::Sine: break;
  }
  return s;
}

// Mixes notes and noise into floats, then scales the loudest sample to a common peak.
class Mix {
public:
  // The extra sample makes up for the truncated fraction and keeps the buffer from being empty:
  // 0.5 s gives 11025 + 1.
  explicit Mix(float seconds) : samples_(static_cast<size_t>(seconds * kRate) + 1, 0.0f) {}

  Mix& Add(const Note& n) {
    float phase = 0.0f;
    const size_t first = Index(n.at);
    const size_t count = Index(n.seconds);
    // As t runs from 0 to the note's length, exp(slide * t / seconds) goes from 1 to toHz /
    // fromHz. From 220 to 880 Hz the factor is 2 at half time, so the pitch there is 440 Hz.
    const float slide = std::log(n.toHz / n.fromHz);
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      // The phase is summed step by step, since the frequency changes under way; multiplying the
      // current frequency by t would give the wrong pitch during a slide.
      phase += kTwoPi * n.fromHz * std::exp(slide * t / n.seconds) / kRate;
      samples_[first + i] += n.gain * Envelope(n.shape, t, n.seconds, n.fall) * Oscillate(n.wave, phase);
    }
    return *this;
  }

  // Later hisses in one Mix continue the same noise sequence, so swapping two of them changes the
  // samples.
  Mix& Add(const Hiss& h) {
    float low = 0.0f;
    const size_t first = Index(h.at);
    const size_t count = Index(h.seconds);
    for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
      const float t = static_cast<float>(i) / kRate;
      const float k = h.fromCutoff + (h.toCutoff - h.fromCutoff) * (t / h.seconds);
      // Moves the output a fraction k towards the new noise value: k = 1 passes the noise
      // unchanged, while a small k smooths it into a dull rumble.
      low += k * (Noise() - low);
      float level = h.gain * Envelope(h.shape, t, h.seconds, h.fall);
      if (h.flutter > 0.0f) level *= 0.5f + 0.5f * std::sin(kTwoPi * h.flutter * t);
      samples_[first + i] += level * low;
    }
    return *this;
  }

  // Because the loudest sample is scaled to `peak`, the gains in a recipe only balance its parts
  // against each other. `peak` must not exceed 1, or the 16-bit conversion overflows; 0.5 puts the
  // loudest sample near 16384.
  SoundClip Finish(std::string_view name, float peak) const {
    float loudest = 0.0f;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    // A silent mix stays silent instead of dividing by zero.
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    SoundClip clip{.name = std::string(name), .sampleRate = CueSynth::kSampleRate, .samples = {}};
    clip.samples.reserve(samples_.size());
    for (float s : samples_) clip.samples.push_back(static_cast<int16_t>(std::lround(s * scale * 32767.0f)));
    return clip;
  }

private:
  // Negative times count as zero, since converting a negative float to size_t is undefined.
  static size_t Index(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate); }
  // A fixed generator: the cues come out the same on every machine and run.
  float Noise() {
    noise_ = noise_ * 1664525u + 1013904223u;
    // Dropping the low 8 bits leaves 24, which a float holds exactly. Dividing by 2^23 gives 0 up
    // to just under 2, and the subtraction centres that on zero.
    return static_cast<float>(noise_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }

  std::vector<float> samples_;
  uint32_t noise_ = 0x2545F491u;
};

// Semitone steps from A4, so the tunes below read as intervals.
float Pitch(int semitonesFromA4) { return 440.0f * std::exp2(static_cast<float>(semitonesFromA4) / 12.0f); }

SoundClip Tap() {
  return Mix(0.06f).Add(Note{.seconds = 0.06f, .fromHz = 1800.0f, .toHz = 1200.0f, .gain = 0.6f, .fall = 70.0f})
      .Finish("tap", 0.5f);
}

SoundClip BoxShake() {
  return Mix(0.45f)
      .Add(Hiss{.seconds = 0.45f, .fromCutoff = 0.25f, .toCutoff = 0.35f, .gain = 0.8f, .flutter = 14.0f})
      .Add(Note{.seconds = 0.45f, .fromHz = 140.0f, .toHz = 170.0f, .gain = 0.25f, .wave = Wave::Triangle,
                .shape = Shape::Swell})
      .Finish("box_shake", 0.6f);
}

SoundClip BoxOpen() {
  return Mix(0.35f)
      .Add(Hiss{.seconds = 0.12f, .fromCutoff = 0.6f, .toCutoff = 0.2f, .gain = 0.7f, .shape = Shape::Pluck,
                .fall = 30.0f})
      .Add(Note{.seconds = 0.3f, .fromHz = 220.0f, .toHz = 880.0f, .gain = 0.5f, .wave = Wave::Triangle,
                .fall = 9.0f})
      .Finish("box_open", 0.75f);
}

SoundClip Reveal() {
  // The last note starts at 0.24 s and lasts 0.45 s, ending at 0.69 s; a longer note or wider
  // spacing needs a longer Mix, because Add cuts off whatever runs past the buffer.
  Mix mix(0.7f);
  const int steps[] = {3, 7, 10, 15};  // C, E, G, C above
  for (int i = 0; i < 4; ++i)
    mix.Add(Note{.at = 0.08f * static_cast<float>(i), .seconds = 0.45f, .fromHz = Pitch(steps[i]),
                 .toHz = Pitch(steps[i]), .gain = 0.4f, .fall = 6.0f});
  return mix.Finish("reveal", 0.7f);
}

SoundClip Equip() {
  return Mix(0.25f)
      .Add(Note{.seconds = 0.25f, .fromHz = 660.0f, .toHz = 620.0f, .gain = 0.4f, .wave = Wave::Square, .fall = 18.0f})
      .Add(Note{.seconds = 0.25f, .fromHz = 993.0f, .toHz = 940.0f, .gain = 0.3f, .fall = 14.0f})
      .Add(Hiss{.seconds = 0.03f, .fromCutoff = 0.9f, .toCutoff = 0.9f, .gain = 0.5f, .shape = Shape::Pluck,
                .fall = 60.0f})
      .Finish("equip", 0.7f);
}

SoundClip Fling() {
  return Mix(0.45f)
      .Add(Hiss{.seconds = 0.45f, .fromCutoff = 0.05f, .toCutoff = 0.4f, .gain = 1.0f})
      .Finish("fling", 0.65f);
}

SoundClip Hit() {
  return Mix(0.22f)
      .Add(Note{.seconds = 0.22f, .fromHz = 180.0f, .toHz = 55.0f, .gain = 0.9f, .fall = 16.0f})
      .Add(Hiss{.seconds = 0.08f, .fromCutoff = 0.7f, .toCutoff = 0.15f, .gain = 0.8f, .shape = Shape::Pluck,
                .fall = 40.0f})
      .Finish("hit", 0.9f);
}

SoundClip KnockOut() {
  return Mix(0.9f)
      .Add(Note{.seconds = 0.3f, .fromHz = 140.0f, .toHz = 40.0f, .gain = 1.0f, .fall = 8.0f})
      .Add(Hiss{.seconds = 0.15f, .fromCutoff = 0.8f, .toCutoff = 0.1f, .gain = 0.8f, .shape = Shape::Pluck,
                .fall = 20.0f})
      .Add(Note{.at = 0.1f, .seconds = 0.8f, .fromHz = 900.0f, .toHz = 150.0f, .gain = 0.35f,
                .wave = Wave::Triangle, .fall = 3.0f})
      .Finish("ko", 0.9f);
}

// A short tune: notes of one length, `gap` apart, the last held.
SoundClip Tune(std::string_view name, std::initializer_list<int> steps, Wave wave, float gap) {
  // Room for the steps plus the held last note. Victory has six steps 0.11 s apart, so 1.26 s; its
  // last note runs from 0.55 s to 1.15 s.
  Mix mix(gap * static_cast<float>(steps.size()) + 0.6f);
  float at = 0.0f;
  size_t left = steps.size();
  for (int step : steps) {
    const bool last = --left == 0;
    // Notes before the last ring for one and a half gaps, overlapping the next one by half a gap
    // so the tune sounds joined.
    mix.Add(Note{.at = at, .seconds = last ? 0.6f : gap * 1.5f, .fromHz = Pitch(step), .toHz = Pitch(step),
                 .gain = 0.4f, .wave = wave, .fall = last ? 3.0f : 8.0f});
    at += gap;
  }
  return mix.Finish(name, 0.7f);
}

SoundClip Coin() {
  // The second note, five semitones higher, begins just as the first ends at 0.06 s and fills the
  // rest of the 0.2 s.
  return Mix(0.2f)
      .Add(Note{.seconds = 0.06f, .fromHz = Pitch(14), .toHz = Pitch(14), .gain = 0.4f, .wave = Wave::Square,
                .fall = 20.0f})
      .Add(Note{.at = 0.06f, .seconds = 0.14f, .fromHz = Pitch(19), .toHz = Pitch(19), .gain = 0.4f,
                .wave = Wave::Square, .fall = 14.0f})
      .Finish("coin", 0.45f);
}

SoundClip Victory() { return Tune("victory", {3, 7, 10, 15, 10, 15}, Wave::Square, 0.11f); }
SoundClip Defeat() { return Tune("defeat", {7, 6, 5, 1}, Wave::Triangle, 0.22f); }

// This name and the one the function passes to Finish are separate strings and must match: Make
// searches by this one, while Audio files uploaded clips under the clip's own.
struct Recipe {
  std::string_view name;
  SoundClip (*make)();
};
constexpr Recipe kRecipes[] = {{"tap", Tap},     {"box_shake", BoxShake}, {"box_open", BoxOpen}, {"reveal", Reveal},
                               {"equip", Equip}, {"fling", Fling},        {"hit", Hit},          {"ko", KnockOut},
                               {"victory", Victory}, {"defeat", Defeat},  {"coin", Coin}};

}  // namespace

const std::vector<std::string_view>& CueSynth::Names() {
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> all;
    for (const Recipe& r : kRecipes) all.push_back(r.name);
    return all;
  }();
  return names;
}

SoundClip CueSynth::Make(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return r.make();
  // A clip without samples, which AlOutput::Upload answers with -1.
  return SoundClip{.name = std::string(name), .sampleRate = kSampleRate, .samples = {}};
}

std::vector<SoundClip> CueSynth::MakeAll() {
  std::vector<SoundClip> clips;
  for (const Recipe& r : kRecipes) clips.push_back(r.make());
  return clips;
}

}  // namespace engine
