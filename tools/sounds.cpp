// The six sound effects, synthesised from fixed seeds so every build makes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "assets/wav.h"
#include "tools/artwork.h"

namespace vantora::tools {
namespace {

// Computes each sound effect sample by sample from time formulas and encodes it as WAV data.
// SynthesiseSound finds the entry for an id, and its length and rate set how many frames the
// chosen synthesiser makes. The synthesisers shape tones and noise with envelopes, then call
// FadeTail on each channel, and last Finish, which scales and interleaves. That order matters,
// because FadeTail treats its input as one channel. The entry's channel count must agree with what
// its synthesiser returns.
constexpr double kTau = 2 * std::numbers::pi;

// A tiny fixed generator for noise; the game's own generator is not for cosmetics.
class Noise {
 public:
  // Zero is replaced because shifts and exclusive-ors of zero stay zero, which would give a
  // constant instead of noise.
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  double Next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state never becomes 0, so it runs from 1 to 2^32 - 1; a state of 2^31 gives exactly 0.
    return state_ / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// One-pole low-pass, for taming noise.
struct LowPass {
  // k is the share of the remaining gap closed on each sample. With k = 0.25, a steady input of 1
  // gives 0.25, then 0.4375. Since y carries over, each signal needs its own filter.
  double k, y = 0;
  double operator()(double x) { return y += k * (x - y); }
};

struct Stereo {
  std::vector<float> left, right;
};

// Peak-normalises to `peak` (never above 1, so nothing clips) and interleaves.
std::vector<float> Finish(std::vector<float> left, std::vector<float> right, double peak) {
  // The tiny floor keeps silent input from dividing by zero.
  float max = 1e-6f;
  for (float v : left) max = std::max(max, std::abs(v));
  for (float v : right) max = std::max(max, std::abs(v));
  // One gain from the louder channel preserves the balance between the two. A peak of 1.6 with a
  // target of 0.8 gives 0.5.
  const float gain = static_cast<float>(peak) / max;
  std::vector<float> out;
  // An empty right channel means mono; otherwise it must be at least as long as the left.
  const bool stereo = !right.empty();
  for (std::size_t i = 0; i < left.size(); ++i) {
    out.push_back(left[i] * gain);
    if (stereo) out.push_back(right[i] * gain);
  }
  return out;
}

// Short fade at the very end so no sound stops with a click.
void FadeTail(std::vector<float>* s, int rate) {
  // The last 10 ms, or the whole sound if it is shorter; at a rate of 22050 that is 220 samples.
  const int n = std::min<int>(static_cast<int>(s->size()), rate / 100);
  // Runs backwards from the end, so the very last sample is multiplied by 0.
  for (int i = 0; i < n; ++i) (*s)[s->size() - 1 - i] *= static_cast<float>(i) / n;
}

// Counts frames for each channel, not the total of interleaved samples.
int Frames(const assets::SoundEntry& entry) {
  return static_cast<int>(std::lround(entry.seconds * entry.sample_rate));
}

// Crisp crack and a falling glassy tone, gone within half a second.
std::vector<float> Destroy(const assets::SoundEntry& entry) {
  const int n = Frames(entry), rate = entry.sample_rate;
  std::vector<float> l(n), r(n);
  for (int ch = 0; ch < 2; ++ch) {
    // A different seed for each side makes the noise unlike left and right, which gives it width.
    // The filter and the phases also start afresh.
    Noise noise(ch ? 4242 : 1717);
    LowPass lp{0.35};
    double phase1 = 0, phase2 = 0;
    auto& out = ch ? r : l;
    for (int i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / rate;
      // A 2 ms rise from zero, so the sound does not begin with a jump.
      const double attack = std::min(1.0, t / 0.002);
      const double crack = lp(noise.Next()) * std::exp(-t / 0.035);
      // Falls from 1080 Hz towards 180 Hz.
      const double f = 900 * std::exp(-t / 0.18) + 180;
      // The frequency changes with time, so phase is summed step by step; taking the sine of f
      // times t would give the wrong pitch.
      phase1 += kTau * f / rate;
      // Slightly off the octave, so the two tones drift against each other.
      phase2 += kTau * f * 2.01 / rate;
      const double tone =
          (std::sin(phase1) + 0.4 * std::sin(phase2 + ch * 0.7)) * std::exp(-t / 0.09);
      out[i] = static_cast<float>(attack * (1.1 * crack + 0.7 * tone));
    }
    FadeTail(&out, rate);
  }
  return Finish(l, r, 0.89);
}

// A bright major chord held for about 0.6 s, then fading in slow swells.
std::vector<float> LevelOk(const assets::SoundEntry& entry) {
  const int n = Frames(entry), rate = entry.sample_rate;
  // C, E, G and the C above, in Hz.
  const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  std::vector<float> l(n), r(n);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    double env = std::min(1.0, t / 0.02);
    if (t > 0.6) {
      const double u = t - 0.6;
      // At the start of the fade u is 0, so both the swell and the decay are 1 and the level joins
      // the held chord without a step. After that the swell moves between 1 and 0.2 every 0.55 s.
      const double swell = 0.6 + 0.4 * std::cos(kTau * u / 0.55);
      env = std::exp(-u / 0.9) * swell;
    }
    double left = 0, right = 0;
    for (int k = 0; k < 4; ++k) {
      // Each note enters a moment after the previous one, like a quick strum.
      const double start = 0.05 * k;
      if (t < start) continue;
      // The sine runs on from time zero and may be anywhere in its cycle when a note enters, so
      // this 10 ms ramp hides the jump.
      const double a = std::min(1.0, (t - start) / 0.01);
      const double f = notes[k];
      const double v = std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t) +
                       0.12 * std::sin(kTau * 3 * f * t + 0.4);
      // Multiplies the level, not the pitch, by at most 0.3 percent either way.
      const double vib = 1 + 0.003 * std::sin(kTau * 5.5 * t);
      // Goes from 0.3 for the lowest note to 0.7 for the highest, spreading the chord from left to
      // right.
      const double pan = 0.3 + 0.4 * k / 3.0;
      left += a * v * (1 - pan) * vib;
      right += a * v * pan * vib;
    }
    l[i] = static_cast<float>(env * left);
    r[i] = static_cast<float>(env * right);
  }
  FadeTail(&l, rate);
  FadeTail(&r, rate);
  return Finish(l, r, 0.8);
}

// A soft, quick upward blip.
std::vector<float> Go(const assets::SoundEntry& entry) {
  const int n = Frames(entry), rate = entry.sample_rate;
  std::vector<float> s(n);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Climbs from 380 to 900 Hz in 0.12 s, then holds.
    const double f = 380 + 520 * std::min(1.0, t / 0.12);
    phase += kTau * f / rate;
    const double env = std::min(1.0, t / 0.006) * std::exp(-t / 0.06);
    s[i] = static_cast<float>(env * (std::sin(phase) + 0.15 * std::sin(2 * phase)));
  }
  FadeTail(&s, rate);
  // The low peak keeps this effect quieter than the others.
  return Finish(s, {}, 0.3);
}

// Loud, low, falling notes that fade away.
std::vector<float> GameOver(const assets::SoundEntry& entry) {
  const int n = Frames(entry), rate = entry.sample_rate;
  std::vector<float> l(n), r(n);
  const double notes[] = {146.83, 130.81, 110.0};  // D, C, A: a falling close
  double phase = 0, phase_r = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    // Notes change every 0.22 s and the third lasts to the end: t = 0.3 gives step 1, and t = 0.5
    // gives step 2.
    const int step = std::min(2, static_cast<int>(t / 0.22));
    // Only the last note sags in pitch, and its factor is 1 at 0.44 s, so it starts in tune.
    const double f = notes[step] * (step == 2 ? std::exp(-(t - 0.44) * 0.08) : 1.0);
    phase += kTau * f / rate;
    phase_r += kTau * f * 1.004 / rate;  // a slight detune for width
    // Time since the current note began, so each note gets its own 10 ms attack.
    const double local = t - 0.22 * step;
    const double env =
        std::min(1.0, local / 0.01) * (step == 2 ? std::exp(-(t - 0.44) / 0.35) : 0.9);
    // Overtones two, three and five make the low notes fuller.
    auto voice = [](double p) {
      return std::sin(p) + 0.5 * std::sin(2 * p) + 0.25 * std::sin(3 * p) + 0.12 * std::sin(5 * p);
    };
    l[i] = static_cast<float>(env * voice(phase));
    r[i] = static_cast<float>(env * voice(phase_r));
  }
  FadeTail(&l, rate);
  FadeTail(&r, rate);
  return Finish(l, r, 0.92);
}

// A rough buzz, pitch and level falling.
std::vector<float> NoMove(const assets::SoundEntry& entry) {
  const int n = Frames(entry), rate = entry.sample_rate;
  std::vector<float> s(n);
  Noise noise(99);
  LowPass lp{0.25}, smooth{0.5};
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double f = 150 * std::exp(-t * 0.9) + 45;
    // Phase is counted in cycles here, not radians, so its fractional part gives the sawtooth
    // directly.
    phase += f / rate;
    const double saw = 2 * (phase - std::floor(phase)) - 1;
    // The noise is scaled between 0.2 and 1 by the sawtooth, so it pulses at the buzz's own pitch.
    const double buzz = 0.6 * saw + 0.5 * lp(noise.Next()) * (0.6 + 0.4 * saw);
    const double env = std::min(1.0, t / 0.01) * std::exp(-t / 0.45);
    // Filtering comes after the envelope, so it also rounds off the sawtooth's sharp edges.
    s[i] = static_cast<float>(smooth(env * buzz));
  }
  FadeTail(&s, rate);
  return Finish(s, {}, 0.7);
}

// A short woody click.
std::vector<float> ButtonClick(const assets::SoundEntry& entry) {
  const int n = Frames(entry), rate = entry.sample_rate;
  std::vector<float> s(n);
  Noise noise(7);
  LowPass lp{0.6};
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double tick = lp(noise.Next()) * std::exp(-t / 0.003);
    // These pitches are constant, so the phase can come straight from t. The higher one dies away
    // sooner.
    const double body = std::sin(kTau * 1800 * t) * std::exp(-t / 0.012) +
                        0.5 * std::sin(kTau * 620 * t) * std::exp(-t / 0.02);
    // The attack is only half a millisecond, to keep the click sharp.
    s[i] = static_cast<float>(std::min(1.0, t / 0.0005) * (0.8 * tick + body));
  }
  FadeTail(&s, rate);
  return Finish(s, {}, 0.6);
}

}  // namespace

std::vector<std::uint8_t> SynthesiseSound(assets::SoundId id) {
  const assets::SoundEntry& entry = assets::EntryOf(id);
  std::vector<float> samples;
  switch (id) {
    case assets::SoundId::kDestroy:
      samples = Destroy(entry);
      break;
    case assets::SoundId::kLevelOk:
      samples = LevelOk(entry);
      break;
    case assets::SoundId::kGo:
      samples = Go(entry);
      break;
    case assets::SoundId::kGameOver:
      samples = GameOver(entry);
      break;
    case assets::SoundId::kNoMove:
      samples = NoMove(entry);
      break;
    case assets::SoundId::kButtonClick:
      samples = ButtonClick(entry);
      break;
  }
  // An id that matches no case arrives here with no samples.
  return assets::EncodeWav(entry.sample_rate, entry.bits_per_sample, entry.channels, samples);
}

}  // namespace vantora::tools
