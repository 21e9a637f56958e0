// soundgen RECIPES OUTPUT_FOLDER: makes the game's sounds from short recipes of tones, noise and
// envelopes, one 16-bit mono WAV file per sound (22050 Hz). The recipe format is described at the
// top of sounds.recipe. The output is the same on every run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// One tone or noise line of a recipe, with its times in seconds. Render plays it `times` times,
// the starts `every` seconds apart from `at` on.
struct Layer {
  bool noise = false;
  std::string wave = "sine";
  double at = 0.0;
  double len = 0.0;
  double freq = 440.0;
  double to = -1.0;  // end of a glide; -1: none
  double gain = 0.0;
  double attack = 0.0;
  double release = 0.0;
  // Exponential rate per second: 5 brings the level down to about 0.37 after 0.2 s, and 0 turns
  // the decay off.
  double decay = 0.0;
  double cutoff = 0.0;  // noise low-pass; 0: none
  double every = 0.0;
  int times = 1;
};

struct Sound {
  std::string file;
  double seconds = 0.0;
  bool loop = false;
  std::vector<Layer> layers;
};

// A note name such as "A4", "C#3" or "Bb2", or a frequency in hertz.
double Frequency(const std::string& text) {
  static const std::map<char, int> kSemitones = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                                 {'G', 7}, {'A', 9}, {'B', 11}};
  // Only capital A to G start a note name; other text, empty included, goes to std::stod, which
  // throws when it finds no number.
  auto letter = kSemitones.find(text.empty() ? '?' : text[0]);
  if (letter == kSemitones.end()) return std::stod(text);
  size_t pos = 1;
  int semitone = letter->second;
  if (pos < text.size() && text[pos] == '#')
    ++semitone, ++pos;
  else if (pos < text.size() && text[pos] == 'b')
    --semitone, ++pos;
  const int octave = std::stoi(text.substr(pos));
  // A4 gives 12 * 5 + 9 = 69, hence 440 Hz. Bb2 gives 12 * 3 + 10 = 46, which is 23 semitones
  // lower, about 116.5 Hz.
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Takes the fields left after the line's kind, in any order; a repeated key overwrites the earlier
// value. Errors carry no line number because ParseRecipes adds it.
Layer ParseLayer(const std::string& kind, std::istringstream& fields) {
  Layer layer;
  layer.noise = kind == "noise";
  for (std::string field; fields >> field;) {
    const size_t eq = field.find('=');
    if (eq == std::string::npos) throw std::runtime_error("expected key=value, got " + field);
    const std::string key = field.substr(0, eq);
    const std::string value = field.substr(eq + 1);
    if (key == "wave")
      layer.wave = value;
    else if (key == "at")
      layer.at = std::stod(value);
    else if (key == "len")
      layer.len = std::stod(value);
    else if (key == "freq")
      layer.freq = Frequency(value);
    else if (key == "to")
      layer.to = Frequency(value);
    else if (key == "gain")
      layer.gain = std::stod(value);
    else if (key == "attack")
      layer.attack = std::stod(value);
    else if (key == "release")
      layer.release = std::stod(value);
    else if (key == "decay")
      layer.decay = std::stod(value);
    else if (key == "cutoff")
      layer.cutoff = std::stod(value);
    else if (key == "every")
      layer.every = std::stod(value);
    else if (key == "times")
      layer.times = std::stoi(value);
    else
      throw std::runtime_error("unknown key " + key);
  }
  // Render's glide divides by len, and the default of 0 makes a layer that omits it fail here.
  if (layer.len <= 0.0) throw std::runtime_error("a layer needs len > 0");
  // Wave plays any name it does not know as a sine, so a misspelt one has to be stopped here.
  if (layer.wave != "sine" && layer.wave != "square" && layer.wave != "saw" &&
      layer.wave != "triangle")
    throw std::runtime_error("unknown wave " + layer.wave);
  return layer;
}

// A sound line opens a new sound, and the tone and noise lines after it attach to that sound until
// the next one.
std::vector<Sound> ParseRecipes(std::istream& in) {
  std::vector<Sound> sounds;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    std::string kind;
    if (!(fields >> kind) || kind[0] == '#') continue;
    try {
      if (kind == "sound") {
        Sound sound;
        std::string flag;
        if (!(fields >> sound.file >> sound.seconds) || sound.seconds <= 0.0)
          throw std::runtime_error("expected: sound <file> <seconds> [loop]");
        if (fields >> flag) {
          if (flag != "loop") throw std::runtime_error("unknown flag " + flag);
          sound.loop = true;
        }
        sounds.push_back(sound);
      } else if (kind == "tone" || kind == "noise") {
        if (sounds.empty()) throw std::runtime_error("a layer before the first sound");
        sounds.back().layers.push_back(ParseLayer(kind, fields));
      } else {
        throw std::runtime_error("unknown line kind " + kind);
      }
    } catch (const std::exception& e) {
      // This also covers what std::stod and std::stoi throw, so a malformed number is reported
      // with its line too.
      throw std::runtime_error("line " + std::to_string(number) + ": " + e.what());
    }
  }
  return sounds;
}

// The level at t seconds into one play of the layer. Attack, decay and release multiply, so they
// may overlap. With len 1 and release 0.2, t = 0.9 gives 0.1 / 0.2 = 0.5 from the release.
double Envelope(const Layer& layer, double t) {
  double level = 1.0;
  if (layer.attack > 0.0 && t < layer.attack) level *= t / layer.attack;
  if (layer.decay > 0.0) level *= std::exp(-layer.decay * t);
  if (layer.release > 0.0 && t > layer.len - layer.release)
    level *= (layer.len - t) / layer.release;
  return level;
}

double Wave(const std::string& wave, double phase) {
  // The position within the current cycle, from 0 up to but not including 1. The triangle is -1 at
  // 0, 0 at 0.25 and 1 at 0.5.
  const double cycle = phase / (2.0 * kPi) - std::floor(phase / (2.0 * kPi));
  if (wave == "square") return cycle < 0.5 ? 1.0 : -1.0;
  if (wave == "saw") return 2.0 * cycle - 1.0;
  if (wave == "triangle") return cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle;
  return std::sin(phase);
}

// A fixed generator, so the noise is the same on every run and every system.
struct Noise {
  uint32_t state = 0x2545F491u;
  double Next() {
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits divided by 2^23 run from 0 to just under 2, so the result lies in [-1, 1).
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
};

std::vector<float> Render(const Sound& sound) {
  const long total = std::lround(sound.seconds * kRate);
  std::vector<float> out(static_cast<size_t>(total), 0.0f);
  // Layers and repeats of a sound draw on one generator, so its noise bursts differ from each
  // other. Reordering noise layers changes their samples, but other sounds stay the same.
  Noise noise;
  for (const Layer& layer : sound.layers) {
    const long length = std::lround(layer.len * kRate);
    for (int r = 0; r < layer.times; ++r) {
      const long start = std::lround((layer.at + r * layer.every) * kRate);
      double phase = 0.0;
      double filtered = 0.0;
      // The share of the gap to the new noise value that each sample closes: about 0.25 for a
      // cutoff of 1000, while 1 passes the noise unfiltered.
      const double smoothing =
          layer.cutoff > 0.0 ? 1.0 - std::exp(-2.0 * kPi * layer.cutoff / kRate) : 1.0;
      for (long i = 0; i < length; ++i) {
        // With total 22050 and start 22000, i = 100 lands on sample 50 in a loop; without one, the
        // layer is cut off at i = 50.
        long index = start + i;
        // A loop's layers wrap round its end, so the file repeats without a seam.
        if (sound.loop)
          index %= total;
        else if (index >= total)
          break;
        const double t = static_cast<double>(i) / kRate;
        double value;
        if (layer.noise) {
          filtered += smoothing * (noise.Next() - filtered);
          value = filtered;
        } else {
          const double f =
              layer.to > 0.0 ? layer.freq + (layer.to - layer.freq) * t / layer.len : layer.freq;
          value = Wave(layer.wave, phase);
          // Adding up the phase sample by sample lets a glide change the pitch without a jump in
          // the waveform.
          phase += 2.0 * kPi * f / kRate;
        }
        out[static_cast<size_t>(index)] +=
            static_cast<float>(value * layer.gain * Envelope(layer, t));
      }
    }
  }
  return out;
}

void Put16(std::ofstream& out, uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

void WriteWav(const std::string& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path);
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out the 8 bytes up to and including itself, so 36 is what remains of the
  // 44-byte header.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (float sample : samples) {
    // Layers are summed without scaling and can pass 1. After the clamp the result stays within
    // -32767 to 32767, which fits 16 bits.
    const float clipped = std::clamp(sample, -1.0f, 1.0f);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clipped * 32767.0f))));
  }
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundgen RECIPES OUTPUT_FOLDER\n");
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    // The whole recipe is parsed before the first file is written, so a recipe error produces no
    // output. The folder must already exist, since std::ofstream does not create one.
    for (const Sound& sound : ParseRecipes(in))
      WriteWav(std::string(argv[2]) + "/" + sound.file, Render(sound));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
