// Hand-edited or damaged settings files of odd shapes: huge lines, NUL bytes,
// many megabytes, no line ends. The start-up loads every valid entry in them,
// rewrites the file in the written form and the program goes on.
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "channels/settings_file.h"
#include "engine/frequency_text.h"
#include "testing/panel_rig.h"

namespace korvan {
namespace {

using ::testing::Optional;

constexpr std::size_t kMegabyte = 1 << 20;

using namespace std::string_literals;

struct Entry {
  int channel;
  double frequency;
  std::string tag;
};

ChannelMemory Table(const std::vector<Entry>& entries) {
  ChannelMemory memory;
  for (const Entry& entry : entries) {
    memory.Slot(entry.channel).frequency = entry.frequency;
    memory.Slot(entry.channel).SetTag(entry.tag);
  }
  return memory;
}

std::string Line(const Entry& entry) {
  return "CHAN=\"" + std::to_string(entry.channel) + "\" FREQ=\"" +
         FrequencyText(entry.frequency) + "\" TAG=\"" + entry.tag + "\"\r\n";
}

// Text of `size` bytes that holds no line end, no byte 26 and no "[", so that
// it neither ends the file nor a section, nor forms an entry by chance.
std::string Filler(std::size_t size, std::mt19937& random) {
  static const std::string kPieces[] = {
      "x", " ", "\t", "=", "\"", ";", "CHAN=", "FREQ=\"", "TAG=\"", "\x01", "\0"s,
      "\xC9\xCD", "\r", "]", "146.52", "CHAN=\"17\""};
  std::uniform_int_distribution<std::size_t> pick(0, std::size(kPieces) - 1);
  std::string text;
  text.reserve(size);
  while (text.size() < size) text += kPieces[pick(random)];
  text.resize(size);
  return text;
}

// About `size` bytes of junk, comments, invalid entries and, every few
// hundred lines, a valid entry; `expected` ends up with the last valid entry
// of each channel.
std::string ManyMegabytes(std::size_t size, ChannelMemory& expected) {
  const Entry kValid[] = {
      {1, 146.52, "Police"}, {2, 30.5, "Low"}, {9, 409.6625, "High bottom"},
      {16, 460.0125, "Taxi"}, {1, 155.25, "Fire"}, {5, 51.7, "Low top"}};
  std::mt19937 random(7);
  std::uniform_int_distribution<int> kind(0, 99);
  std::uniform_int_distribution<std::size_t> length(0, 300);
  std::string text = "; settings\r\n[KORVAN]\r\n";
  std::size_t next = 0;
  while (text.size() < size) {
    const int roll = kind(random);
    if (roll < 2) {
      const Entry& entry = kValid[next++ % std::size(kValid)];
      text += Line(entry);
      expected.Slot(entry.channel).frequency = entry.frequency;
      expected.Slot(entry.channel).SetTag(entry.tag);
    } else if (roll < 10) {
      text += "CHAN=\"17\" FREQ=\"146.52\" TAG=\"no such channel\"\r\n";
    } else if (roll < 20) {
      text += "; " + Filler(length(random), random) + "\n";
    } else if (roll < 22) {
      text += Filler(64 * 1024, random) + "\r\n";
    } else {
      text += Filler(length(random), random) + "\r\n";
    }
  }
  return text;
}

struct OddFile {
  const char* name;
  std::string bytes;
  ChannelMemory expected;
};

std::vector<OddFile> OddFiles() {
  std::mt19937 random(1);
  std::vector<OddFile> files;
  files.push_back({"megabyte lines",
                   "[KORVAN]\r\n" + Filler(kMegabyte, random) + "\r\n" +
                       Line({1, 146.52, "after"}) + "CHAN=\"" + std::string(kMegabyte, ' ') +
                       "7\" FREQ=\"" + std::string(kMegabyte, ' ') + "155.25\" TAG=\"" +
                       std::string(kMegabyte, 'x') + "\"\r\n" + Line({2, 30.5, "last"}),
                   Table({{1, 146.52, "after"}, {7, 155.25, std::string(50, 'x')},
                          {2, 30.5, "last"}})});
  files.push_back({"NUL bytes",
                   "\0\0\r\n[KORVAN]\r\n"s + "CHAN=\"2\" FREQ=\"30.5\" TAG=\"a\0b\"\r\n"s +
                       std::string(kMegabyte, '\0') + "\r\n" +
                       "CHAN=\"\0" "3\" FREQ=\"146.52\" TAG=\"\"\r\n"s +
                       "CHAN=\"4\" FREQ=\"14\0" "6.52\" TAG=\"\"\r\n"s +
                       Line({5, 155.25, "after the NULs"}),
                   Table({{2, 30.5, "ab"}, {5, 155.25, "after the NULs"}})});
  OddFile large{"twenty megabytes", "", {}};
  large.bytes = ManyMegabytes(20 * kMegabyte, large.expected);
  files.push_back(std::move(large));
  files.push_back({"millions of empty lines",
                   "[KORVAN]\n" + std::string(2 * kMegabyte, '\n') + Line({4, 146.52, "end"}),
                   Table({{4, 146.52, "end"}})});
  files.push_back({"no line end after the section line", "[KORVAN]", {}});
  files.push_back({"no line end after the last entry",
                   "[KORVAN]\r\nCHAN=\"5\" FREQ=\"155.25\" TAG=\"Last\"",
                   Table({{5, 155.25, "Last"}})});
  // Lines ended by CR alone are one long line, which is not the section line.
  std::string crOnly = "[KORVAN]\r";
  while (crOnly.size() < 4 * kMegabyte) crOnly += "CHAN=\"1\" FREQ=\"146.52\" TAG=\"cr\"\r";
  files.push_back({"megabytes without any line end", crOnly, {}});
  return files;
}

TEST(LargeSettingsTest, OddFilesLoadWhatTheyHoldAndTheProgramGoesOn) {
  for (const OddFile& file : OddFiles()) {
    SCOPED_TRACE(file.name);
    PanelRig rig;
    rig.files.SetFile(kSettingsFileName, file.bytes);
    // Lines the reader could not take are told in a box first, which ESC closes.
    MemoryFileSystem scratch;
    scratch.SetFile(kSettingsFileName, file.bytes);
    ChannelMemory loaded;
    if (!LoadSettings(scratch, loaded, kSettingsFileName).unreadLines.empty()) {
      rig.backend.AddKey(keys::kEsc);
    }
    rig.Enter("146.52");
    rig.Run();
    EXPECT_EQ(rig.Led(), "146.5200");
    for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
      const ChannelSlot& slot = rig.state.channelMemory.Slot(channel);
      EXPECT_EQ(slot.frequency, file.expected.Slot(channel).frequency) << channel;
      EXPECT_EQ(slot.tag, file.expected.Slot(channel).tag) << channel;
    }
    EXPECT_THAT(rig.files.FileBytes(kSettingsFileName),
                Optional(SettingsFileText(file.expected)));
  }
}

}  // namespace
}  // namespace korvan
