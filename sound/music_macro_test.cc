#include "sound/music_macro.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace korvan {
namespace {

// Pitches of the notes the cases use.
constexpr double kC0 = 32.7032, kMiddleC = 261.6256, kCSharp3 = 277.1826, kA3 = 440.0;
constexpr double kA4 = 880.0, kA5 = 1760.0, kB6 = 3951.0664;

// At the starting tempo of 120 a quarter note lasts 500 ms and sounds 7/8 of it.
ToneSpan Normal(double hz, double ms) { return {hz, ms * 7 / 8, ms / 8}; }
ToneSpan Rest(double ms) { return {0, 0, ms}; }

struct MacroCase {
  std::string macro;
  std::vector<ToneSpan> tones;
};

class MusicMacroTable : public testing::TestWithParam<MacroCase> {};

// The macro itself names its case, its signs spelt out as test names allow.
std::string MacroName(const testing::TestParamInfo<MacroCase>& info) {
  std::string name;
  for (char c : info.param.macro) {
    switch (c) {
      case '#': name += "Sharp"; break;
      case '+': name += "Plus"; break;
      case '-': name += "Minus"; break;
      case '.': name += "Dot"; break;
      case '<': name += "Down"; break;
      case '>': name += "Up"; break;
      case ';': name += "Semicolon"; break;
      case ' ': name += "_"; break;
      default: name += c;
    }
  }
  return name;
}

TEST_P(MusicMacroTable, GivesTheNotesWithTheirTiming) {
  MusicState state;
  const std::vector<ToneSpan> got = ParseMusicMacro(GetParam().macro, state);
  const std::vector<ToneSpan>& want = GetParam().tones;
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].frequencyHz, want[i].frequencyHz, 0.001) << "note " << i;
    EXPECT_NEAR(got[i].soundMs, want[i].soundMs, 1e-6) << "note " << i;
    EXPECT_NEAR(got[i].silenceMs, want[i].silenceMs, 1e-6) << "note " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, MusicMacroTable,
    testing::Values(
        // Pitch: octave 3 starts at middle C and holds concert A; 4 is the default.
        MacroCase{"A", {Normal(kA4, 500)}},
        MacroCase{"O3CA", {Normal(kMiddleC, 500), Normal(kA3, 500)}},
        MacroCase{"O3C#O3C+O3D-",
                  {Normal(kCSharp3, 500), Normal(kCSharp3, 500), Normal(kCSharp3, 500)}},
        MacroCase{"<A>>A", {Normal(kA3, 500), Normal(kA5, 500)}},
        MacroCase{"O0<CO6>B", {Normal(kC0, 500), Normal(kB6, 500)}},
        MacroCase{"N1N46N84", {Normal(kC0, 500), Normal(kA3, 500), Normal(kB6, 500)}},
        MacroCase{"O3B#", {Normal(kMiddleC * 2, 500)}},
        // Lengths and dots; a length after a note leaves the default alone.
        MacroCase{"L8AA16A", {Normal(kA4, 250), Normal(kA4, 125), Normal(kA4, 250)}},
        MacroCase{"A1A64", {Normal(kA4, 2000), Normal(kA4, 31.25)}},
        MacroCase{"A.A..A...", {Normal(kA4, 750), Normal(kA4, 875), Normal(kA4, 937.5)}},
        MacroCase{"T255AT32A", {Normal(kA4, 60000.0 / 255), Normal(kA4, 60000.0 / 32)}},
        // Articulation.
        MacroCase{"MLAMSAMNA", {{kA4, 500, 0}, {kA4, 375, 125}, Normal(kA4, 500)}},
        // Rests and pauses are silence whatever the articulation.
        MacroCase{"MLN0P8P2.", {Rest(500), Rest(250), Rest(1500)}},
        // Blanks and small letters.
        MacroCase{" o 3 a 8 . ", {Normal(kA3, 375)}},
        // Out-of-range and malformed commands are skipped, and the settings they
        // would have changed keep their values.
        MacroCase{"O7AOA", {Normal(kA4, 500), Normal(kA4, 500)}},
        MacroCase{"L0AL65AT31AT256A", {Normal(kA4, 500), Normal(kA4, 500), Normal(kA4, 500),
                                       Normal(kA4, 500)}},
        MacroCase{"A0A65N85P0P65PNA", {Normal(kA4, 500)}},
        MacroCase{"O0C-O6B+", {}},
        MacroCase{"L99999999999999A", {Normal(kA4, 500)}},
        MacroCase{"X;3.#MQA", {Normal(kA4, 500)}}),
    MacroName);

TEST(MusicMacro, GuideTuneLastsAboutThreeSeconds) {
  MusicState state;
  const std::vector<ToneSpan> tones = ParseMusicMacro("MBMLT180O4L8E10FGAGFGFEDEFEDEC3.", state);
  ASSERT_EQ(tones.size(), 16u);
  const double eighthMs = 60000.0 / 180 / 2;
  EXPECT_NEAR(tones.front().soundMs, eighthMs * 8 / 10, 1e-6);
  for (std::size_t i = 1; i < 15; ++i) EXPECT_NEAR(tones[i].soundMs, eighthMs, 1e-6) << i;
  EXPECT_NEAR(tones.back().soundMs, 666.6667, 1e-3);
  const double totalMs = std::accumulate(tones.begin(), tones.end(), 0.0,
      [](double sum, const ToneSpan& t) { return sum + t.soundMs + t.silenceMs; });
  EXPECT_NEAR(totalMs, 3133.333, 1e-3);
  EXPECT_NEAR(tones.front().frequencyHz, 659.2551, 1e-3);  // E of octave 4
  EXPECT_TRUE(state.background);
}

TEST(MusicMacro, SettingsCarryOverToTheNextMacro) {
  MusicState state;
  EXPECT_TRUE(ParseMusicMacro("MBMST240O2L16", state).empty());
  EXPECT_TRUE(state.background);
  std::vector<ToneSpan> tones = ParseMusicMacro("A", state);
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_NEAR(tones[0].frequencyHz, 220.0, 1e-6);
  EXPECT_NEAR(tones[0].soundMs, 62.5 * 3 / 4, 1e-6);
  EXPECT_NEAR(tones[0].silenceMs, 62.5 / 4, 1e-6);

  ParseMusicMacro("MF", state);
  EXPECT_FALSE(state.background);
}

}  // namespace
}  // namespace korvan
