/*
 * Runs the save dialog from scripted keys against a headless console, an in-memory file system and
 * a channel memory, then checks what it left in them. The fixture's Run types the keys, keeps the
 * outcome and reads the prompt area when the dialog asks for its row back. One table of cases
 * covers ways to a saved channel, another ways out without saving. Screens in the middle of a
 * question are caught by letting the script run out, which ends the dialog with ScriptExhausted.
 */
#include "views/save_dialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "channels/settings_file.h"
#include "pc/code_page_437.h"
#include "testing/headless_backend.h"
#include "testing/memory_file_system.h"
#include "testing/screen_text.h"

namespace korvan {
namespace {

using testing::CellText;
using testing::Snapshot;

// Compared exactly, so the dialog has to store the double it was given, and the file's
// four-decimal text has to read back as the same double.
constexpr double kLast = 146.52;

struct Preset {
  double frequency;
  const char* tag;
};

class SaveDialogTest : public ::testing::Test {
 protected:
  SaveDialogTest() : console_(backend_) {}

  // Sets the slot in memory only, so a settings file found after a run was written by the dialog.
  void Put(int channel, Preset preset) {
    memory_.Slot(channel).frequency = preset.frequency;
    memory_.Slot(channel).SetTag(preset.tag);
  }
  // Every byte of `typed` is one key; "\r" is Enter.
  void Run(std::string_view typed, double lastFrequency = kLast) {
    backend_.Type(typed);
    outcome_ = SaveFrequencyDialog(console_, files_, memory_, lastFrequency, [this] {
      ++redraws_;
      // Columns 13 to 69 of row 18 are the dialog's prompt area, read before the dialog returns.
      promptAtRedraw_ = CellText(console_, 18, 13, 57);
    });
  }
  // Counts bytes, which equal cells for these ASCII prompts. Text longer than 57 would wrap the
  // unsigned subtraction.
  static std::string Padded(const std::string& text) {
    return text + std::string(57 - text.size(), ' ');
  }

  // console_ is built on backend_, so backend_ has to be declared first.
  HeadlessBackend backend_;
  Console console_;
  MemoryFileSystem files_;
  ChannelMemory memory_;
  int redraws_ = 0;
  std::string promptAtRedraw_;
  // Empty until the dialog returns, so no outcome can match by default.
  std::optional<SaveOutcome> outcome_;
};

// The screen shows nothing; the words beside it say why nothing was asked.
TEST_F(SaveDialogTest, AFrequencyOutsideTheRangesOnlyBeeps) {
  for (const double last : {100.0, 51.7001, 600.0, -146.52}) {
    testing::FillWithPattern(console_);
    const std::vector<Cell> before = Snapshot(console_);
    // The backend lives through all rounds and its tones add up, so each round counts from here.
    const std::size_t tonesBefore = backend_.Tones().size();
    // No key is typed: a dialog that asked anything would run out of script and throw.
    Run("", last);
    ASSERT_EQ(backend_.Tones().size(), tonesBefore + 1) << last;
    EXPECT_EQ(backend_.Tones().back().pitchHz, 100);
    EXPECT_EQ(Snapshot(console_), before);
    EXPECT_EQ(redraws_, 0);
    EXPECT_FALSE(files_.Exists(kSettingsFileName));
    EXPECT_EQ(outcome_, SaveOutcome::kRefused);
    EXPECT_EQ(backend_.Said().back(), "Only a frequency inside the accepted ranges can be saved.");
  }
}

struct SavingCase {
  const char* name;
  std::optional<Preset> channel3;
  const char* typed;
  const char* expectedTag;
};

// GoogleTest finds this by argument-dependent lookup and names the case in a failure; it has to
// stay in the struct's namespace.
void PrintTo(const SavingCase& c, std::ostream* os) { *os << c.name; }

class SavingPaths : public SaveDialogTest, public ::testing::WithParamInterface<SavingCase> {};

TEST_P(SavingPaths, StoreIntoChannel3AndWriteTheFileAtOnce) {
  const SavingCase& c = GetParam();
  // A bystander: saving into channel 3 must leave it alone, yet the file written must contain it
  // too.
  Put(7, {162.55, "Weather"});
  if (c.channel3) Put(3, *c.channel3);
  Run(c.typed);
  EXPECT_EQ(backend_.KeysLeft(), 0u);
  EXPECT_EQ(memory_.Slot(3).frequency, kLast);
  // The expected text goes through SetTag as well, so both sides are compared in the form a slot
  // stores.
  ChannelSlot expected;
  expected.SetTag(c.expectedTag);
  EXPECT_EQ(memory_.Slot(3).tag, expected.tag);
  EXPECT_EQ(memory_.Slot(7).frequency, 162.55);
  EXPECT_EQ(files_.ReadAll(kSettingsFileName), SettingsFileText(memory_));
  EXPECT_TRUE(backend_.Tones().empty());
  EXPECT_EQ(redraws_, 1);
  EXPECT_EQ(outcome_, SaveOutcome::kSaved);
}

// In "y17\r99\r3\r" both 17 and 99 exceed 16 and are asked again before 3 is taken. With another
// frequency in the channel, the key after "3\r" answers the replace question and the tag field
// starts empty. With the same frequency there is no such question, and " Dept" is typed behind the
// offered "Police". Adding 1e-10 still prints as 146.5200 but is a different double, so the
// question comes back.
INSTANTIATE_TEST_SUITE_P(
    SaveDialog, SavingPaths,
    ::testing::Values(
        SavingCase{"EmptyChannelLowerCase", std::nullopt, "y3\rPolice\r", "Police"},
        SavingCase{"EmptyChannelUpperCase", std::nullopt, "Y3\rPolice\r", "Police"},
        SavingCase{"OtherKeysAtTheQuestionIgnored", std::nullopt, "xq\x1b?Y3\rPolice\r",
                   "Police"},
        SavingCase{"ChannelAbove16AskedAgain", std::nullopt, "y17\r99\r3\rPolice\r", "Police"},
        SavingCase{"LeadingZero", std::nullopt, "y03\rPolice\r", "Police"},
        SavingCase{"ReplaceConfirmedStartsWithAnEmptyTag", Preset{162.55, "Weather"},
                   "y3\ryFire\r", "Fire"},
        SavingCase{"ReplaceAnsweredInCapitals", Preset{162.55, "Weather"}, "y3\rYFire\r", "Fire"},
        SavingCase{"SameFrequencyOffersItsTag", Preset{kLast, "Police"}, "y3\r Dept\r",
                   "Police Dept"},
        // Exactly equal only: a frequency that merely prints the same is another one.
        SavingCase{"NearlySameFrequencyIsReplaced", Preset{kLast + 1e-10, "Old"}, "y3\ryNew\r",
                   "New"},
        SavingCase{"EmptyTag", std::nullopt, "y3\r\r", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDialogTest, TheFileLineOfTheSavedChannel) {
  Run("y3\rPolice\r");
  const std::optional<std::string> file = files_.FileBytes(kSettingsFileName);
  ASSERT_TRUE(file.has_value());
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = file->find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(file->substr(start, end - start));
  }
  // One line ahead of the channels and one for each of the 16, so index 3 is channel 3. Only text
  // ended by CR LF is counted.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[3], "CHAN=\" 3\" FREQ=\"146.5200\" TAG=\"Police\"");
}

struct DecliningCase {
  const char* name;
  const char* typed;
  const char* promptLeft;  // what row 18 shows when the panel row is redrawn
};

void PrintTo(const DecliningCase& c, std::ostream* os) { *os << c.name; }

class DecliningPaths : public SaveDialogTest, public ::testing::WithParamInterface<DecliningCase> {};

TEST_P(DecliningPaths, SaveNothing) {
  const DecliningCase& c = GetParam();
  Put(3, {162.55, "Weather"});
  const ChannelMemory before = memory_;
  Run(c.typed);
  EXPECT_EQ(backend_.KeysLeft(), 0u);
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    EXPECT_EQ(memory_.Slot(channel).frequency, before.Slot(channel).frequency);
    EXPECT_EQ(memory_.Slot(channel).tag, before.Slot(channel).tag);
  }
  EXPECT_FALSE(files_.Exists(kSettingsFileName));
  EXPECT_EQ(redraws_, 1);
  // N to the first question and channel 0 clear the prompt before the redraw; N to the replace
  // question leaves that question standing.
  EXPECT_EQ(promptAtRedraw_, Padded(c.promptLeft));
  EXPECT_TRUE(backend_.Tones().empty());
  EXPECT_EQ(outcome_, SaveOutcome::kDeclined);
}

// "0", "00" and a bare Enter all come out as channel 0, which declines.
INSTANTIATE_TEST_SUITE_P(
    SaveDialog, DecliningPaths,
    ::testing::Values(DecliningCase{"NoLowerCase", "n", ""}, DecliningCase{"NoUpperCase", "N", ""},
                      DecliningCase{"ChannelZero", "y0\r", ""},
                      DecliningCase{"ChannelDoubleZero", "y00\r", ""},
                      DecliningCase{"NoChannel", "y\r", ""},
                      DecliningCase{"ReplaceDeclined", "y3\rn", "Replace 162.5500 MHz? [Y/N] "},
                      DecliningCase{"ReplaceDeclinedAfterOtherKeys", "y3\rxN",
                                    "Replace 162.5500 MHz? [Y/N] "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveDialogTest, PromptsStandOnRow18WithTheFieldsBehindThem) {
  struct Step {
    const char* typed;
    std::string row;
    int cursorColumn;
    int fieldColumn;  // 0: no field open
    int fieldWidth;
  };
  const std::vector<Step> steps = {
      {"", "Save this frequency? [Y/N] ", 40, 0, 0},
      {"y", "Save to which channel [1-16]?   ", 43, 43, 2},
      {"y1", "Save to which channel [1-16]? 1 ", 44, 43, 2},
      {"y17\r", "Save to which channel [1-16]?   ", 43, 43, 2},
      {"y3\r", "Alpha: " + std::string(50, ' '), 20, 20, 50},
      {"y3\rab", "Alpha: ab" + std::string(48, ' '), 22, 20, 50},
  };
  // Each step starts afresh, because the exception abandons the dialog halfway through a question.
  for (const Step& step : steps) {
    HeadlessBackend backend;
    Console console(backend);
    MemoryFileSystem files;
    ChannelMemory memory;
    testing::FillWithPattern(console);
    backend.Type(step.typed);
    EXPECT_THROW(SaveFrequencyDialog(console, files, memory, kLast, [] {}), ScriptExhausted);
    EXPECT_EQ(CellText(console, 18, 13, 57), Padded(step.row)) << step.typed;
    for (int col = 13; col <= 69; ++col) {
      // With no field open, column and width are both 0 and no cell counts as inside. The cursor
      // columns follow from the prompts: 13 plus the 30 characters of the channel question gives
      // 43.
      const bool inField = col >= step.fieldColumn && col < step.fieldColumn + step.fieldWidth;
      EXPECT_EQ(console.ReadCellAttr(18, col), inField ? 0x0E : 0x0F) << step.typed << " " << col;
    }
    EXPECT_EQ(console.CursorRow(), 18);
    EXPECT_EQ(console.CursorColumn(), step.cursorColumn) << step.typed;
  }
}

// Every character the tag field takes comes back unchanged from the file at the
// next start; characters outside the set are never typed in.
TEST_F(SaveDialogTest, EveryTagCharacterSurvivesTheSettingsFile) {
  // Codes 33 to 165 are 133 characters; leaving out 127 and 155 to 159 makes 127, and the blank
  // added below 128. Cut into fifties they fill three tags of 50, 50 and 28.
  std::string allowed;
  for (int code = 33; code <= 165; ++code) {
    if (code == 127 || (code >= 155 && code <= 159)) continue;
    allowed += static_cast<char>(code);
  }
  allowed.insert(110, " ");  // the blank inside a tag, where trimming leaves it
  ASSERT_EQ(allowed.size(), 128u);
  // Mostly the edges of the allowed set: 127, both ends of the gap from 155 to 159, and 166, the
  // first code past the end.
  const std::string refused = "\x7F\x9B\x9F\xA6\xC8\xFF\t";
  for (int channel = 1; channel <= 3; ++channel) {
    const std::string tag = allowed.substr((channel - 1) * 50, 50);
    // The refused characters are typed ahead of the tag, so a single one let through would spoil
    // the comparison.
    Run("y" + std::to_string(channel) + "\r" + refused + tag + "\r");
    ChannelSlot expected;
    expected.SetTag(tag);
    ASSERT_EQ(memory_.Slot(channel).tag, expected.tag) << channel;
  }
  // A fresh memory, so what it holds after loading can only come from the file.
  ChannelMemory reloaded;
  LoadSettings(files_, reloaded, kSettingsFileName);
  for (int channel = 1; channel <= 3; ++channel) {
    EXPECT_EQ(reloaded.Slot(channel).frequency, kLast);
    EXPECT_EQ(Cp437ToUtf8(reloaded.Slot(channel).tag), Cp437ToUtf8(memory_.Slot(channel).tag))
        << channel;
  }
}

}  // namespace
}  // namespace korvan
