#include "channels/settings_file.h"

#include <optional>

#include "channels/channel_frequency.h"
#include "engine/codec.h"
#include "files/ignore_failure.h"
#include "files/text_lines.h"

namespace korvan {
namespace {

constexpr std::string_view kSection = "[KORVAN]";
constexpr std::size_t kMaxFrequencyText = 8;

// Tags may hold ';', '"' and '=', which the line grammar would take for a
// comment, the end of a value or a key with blanks to drop. Only the bytes it
// would lose are put down as DEL and two upper-case hex digits: ';', '"', an
// '=' with a blank beside it, and a DEL that would itself read as the start of
// one of these escapes. Every other tag, and every other DEL, is written byte
// for byte, so that files written to the fixed layout read the same in any
// reader and come back unchanged.
constexpr char kEscape = '\x7F';
constexpr std::string_view kEscapedBytes = ";\"=\x7F";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string EscapeCode(char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const auto value = static_cast<unsigned char>(byte);
  return {kHex[value >> 4], kHex[value & 15]};
}

// The byte that `code` (two characters) stands for after a DEL, if the
// reader decodes it.
std::optional<char> EscapedByte(std::string_view code) {
  for (char byte : kEscapedBytes) {
    if (code == EscapeCode(byte)) return byte;
  }
  return std::nullopt;
}

bool NeedsEscape(std::string_view tag, std::size_t i) {
  switch (tag[i]) {
    case ';':
    case '"':
      return true;
    case '=':
      return (i > 0 && tag[i - 1] == ' ') || (i + 1 < tag.size() && tag[i + 1] == ' ');
    case kEscape:
      // What follows an escaped byte starts with DEL, so the tag's own next
      // two bytes are what the reader sees here.
      return EscapedByte(tag.substr(i + 1, 2)).has_value();
    default:
      return false;
  }
}

std::string EscapedTag(std::string_view tag) {
  std::string text;
  for (std::size_t i = 0; i < tag.size(); ++i) {
    if (NeedsEscape(tag, i)) {
      text += kEscape + EscapeCode(tag[i]);
    } else {
      text += tag[i];
    }
  }
  return text;
}

std::string_view CutAtComment(std::string_view line) { return line.substr(0, line.find(';')); }

// Before the section: the comment goes first, then the blanks around it.
std::string CleanedHeaderLine(std::string_view line) {
  return TrimBlanks(CutAtComment(ReplaceTabs(line)));
}

// Inside the section the blanks go first, so those before a ';' stay.
std::string CleanedEntryLine(std::string_view line) {
  return std::string(CutAtComment(TrimBlanks(ReplaceTabs(line))));
}

bool StartsSection(std::string_view line) {
  return !line.empty() && line.front() == '[' && line.find(']') != std::string_view::npos;
}

// Deletes every blank run that stands directly before an "=", then every one
// directly after an "=", over the whole line.
std::string WithoutBlanksAroundEquals(std::string_view line) {
  std::string before;
  for (char c : line) {
    if (c == '=') {
      while (!before.empty() && before.back() == ' ') before.pop_back();
    }
    before += c;
  }
  std::string after;
  for (char c : before) {
    if (c == ' ' && !after.empty() && after.back() == '=') continue;
    after += c;
  }
  return after;
}

std::string UpperAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The text after `key` (which ends with the opening quote), provided a
// closing quote follows somewhere.
std::optional<std::string_view> ValueOf(std::string_view line, std::string_view upper,
                                        std::string_view key) {
  const auto found = upper.find(key);
  if (found == std::string_view::npos) return std::nullopt;
  const std::string_view value = line.substr(found + key.size());
  if (value.find('"') == std::string_view::npos) return std::nullopt;
  return value;
}

std::optional<int> ChannelOf(std::string_view value) {
  std::string digits;
  for (char c : value) {
    if (c == '"') break;
    if (c == ' ') continue;
    if (!IsDigit(c)) return std::nullopt;
    digits += c;
  }
  if (digits.empty() || digits.size() > 2) return std::nullopt;
  const int channel = std::stoi(digits);
  if (channel < 1 || channel > ChannelMemory::kChannels) return std::nullopt;
  return channel;
}

// The channel frequency that the written number lands on.
std::optional<double> FrequencyOf(std::string_view value) {
  std::string text;
  bool point = false;
  for (char c : value) {
    if (c == '"') break;
    if (c == ' ') continue;
    if (c == '.' && point) return std::nullopt;
    if (c != '.' && !IsDigit(c)) return std::nullopt;
    point = point || c == '.';
    text += c;
  }
  if (!point) text += ".0";
  if (text.size() < 2 || text.size() > kMaxFrequencyText) return std::nullopt;
  const ChannelFrequency channel = ChannelFrequencyOf(text);
  if (channel.verdict != ChannelVerdict::kUsable) return std::nullopt;
  return channel.frequency;
}

std::string TagOf(std::string_view value) {
  std::string tag;
  for (std::size_t i = 0; i < value.size() && tag.size() < ChannelSlot::kTagWidth; ++i) {
    char c = value[i];
    if (c == '"') break;
    if (c == kEscape) {
      if (const auto byte = EscapedByte(value.substr(i + 1, 2))) {
        c = *byte;
        i += 2;
      }
    }
    if (static_cast<unsigned char>(c) >= 32) tag += c;
  }
  return tag;
}

// Stores the entry a cleaned section line holds, if it holds a valid one.
bool ApplyEntry(std::string_view cleaned, ChannelMemory& memory) {
  const std::string line = WithoutBlanksAroundEquals(cleaned);
  const std::string upper = UpperAscii(line);
  const auto chan = ValueOf(line, upper, "CHAN=\"");
  const auto freq = ValueOf(line, upper, "FREQ=\"");
  const auto tag = ValueOf(line, upper, "TAG=\"");
  if (!chan || !freq || !tag) return false;
  const auto channel = ChannelOf(*chan);
  // An empty channel, as the written form puts it, is read as one.
  if (channel && TrimBlanks(freq->substr(0, freq->find('"'))).empty()) return true;
  const auto frequency = FrequencyOf(*freq);
  if (!channel || !frequency) return false;
  ChannelSlot& slot = memory.Slot(*channel);
  slot.frequency = *frequency;
  slot.SetTag(TagOf(*tag));
  return true;
}

bool IsBlank(std::string_view line) { return TrimBlanks(ReplaceTabs(line)).empty(); }

// The lines named, and the bytes of each: enough to find them in the file.
constexpr std::size_t kUnreadNamed = 20;
constexpr std::size_t kUnreadBytes = 60;

// A control byte from the file would act on the terminal that shows the
// message; it is shown as \xHH instead, as the import's report shows them.
std::string Shown(std::string_view bytes) {
  std::string shown;
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    shown += byte >= 32 && byte != 127 ? std::string(1, c) : "\\x" + EscapeCode(c);
  }
  return shown;
}

// "line 3: TAG=..." for the message that names what the rewrite would lose.
std::string NumberedLine(int number, std::string_view line) {
  return "line " + std::to_string(number) + ": " + Shown(line.substr(0, kUnreadBytes)) +
         (line.size() > kUnreadBytes ? "..." : "");
}

void NoteUnread(int number, std::string_view line, SettingsLoad& load) {
  if (load.unreadLines.size() < kUnreadNamed) {
    load.unreadLines.push_back(NumberedLine(number, line));
  } else {
    ++load.moreUnread;
  }
}

// Line by line, so that a file of millions of short lines needs no more
// memory than its bytes. Every line that is not blank and gives no channel
// (a comment, a tag cut short by a ';', a line outside the section) is
// named in `load`.
void ApplySettings(std::string_view bytes, ChannelMemory& memory, SettingsLoad& load) {
  TextLineReader lines(bytes);
  std::optional<std::string_view> line;
  int number = 0;
  bool inSection = false;
  bool sectionEnded = false;
  while ((line = lines.Next())) {
    ++number;
    if (!inSection && !sectionEnded && CleanedHeaderLine(*line) == kSection) {
      inSection = true;
      continue;
    }
    if (inSection) {
      const std::string cleaned = CleanedEntryLine(*line);
      sectionEnded = StartsSection(cleaned);
      inSection = !sectionEnded;
      if (inSection && ApplyEntry(cleaned, memory)) continue;
    }
    if (!IsBlank(*line)) NoteUnread(number, *line, load);
  }
}

FileStatus WriteSettings(FileSystem& files, const ChannelMemory& memory,
                         const std::string& fileName) {
  return files.ReplaceWhole(fileName, SettingsFileText(memory));
}

FileFailure ReadFailure(const std::string& fileName, const std::string& reason) {
  return {fileName, reason, FileFailure::Step::kRead};
}

// Before the loader puts a file into the written form, the file as it was
// goes beside it, so that lines the reader could not take stay somewhere.
void RewriteKeepingTheOld(FileSystem& files, const std::string& fileName,
                          const std::string& old, const std::string& text, SettingsLoad& load) {
  const FileStatus kept = files.ReplaceWhole(kSettingsKeptFileName, old);
  if (!kept) {
    load.notKept = FileFailure{kSettingsKeptFileName, kept.Reason()};
    return;
  }
  IgnoreFailure(files.ReplaceWhole(fileName, text).Ok(),
                "the channels are loaded either way; the file only misses its written form");
}

}  // namespace

SettingsLoad LoadSettings(FileSystem& files, ChannelMemory& memory, const std::string& fileName) {
  SettingsLoad load;
  std::optional<std::string> bytes;
  if (files.Exists(fileName)) {
    FileResult<std::string> read = files.ReadAll(fileName);
    // Writing the table back over a file that could not be read would lose
    // every channel it holds; it stays as it is.
    if (!read) {
      load.unreadable = ReadFailure(fileName, read.Reason());
      return load;
    }
    bytes = std::move(*read);
    ApplySettings(*bytes, memory, load);
  }
  // A file already in the written form ends the same without a rewrite, and
  // without the wait for the disk that a rewrite costs.
  const std::string text = SettingsFileText(memory);
  if (bytes == text) return load;
  if (bytes) {
    RewriteKeepingTheOld(files, fileName, *bytes, text, load);
  } else {
    IgnoreFailure(files.ReplaceWhole(fileName, text).Ok(),
                  "a missing file is written at the first save or the exit");
  }
  return load;
}

std::vector<std::string> SettingsLoadLines(const SettingsLoad& load) {
  std::vector<std::string> lines;
  if (load.unreadable) {
    lines.push_back(FailureText(*load.unreadable) +
                    "; the channels start empty, and no sheet is written over them.");
  }
  if (load.unreadLines.empty()) return lines;
  const std::string these = "These lines of " + kSettingsFileName + " could not be read; ";
  lines.push_back(load.notKept ? these + "the file is left as it was (" +
                                     FailureText(*load.notKept) + "):"
                               : these + "the file as it was is kept in " +
                                     kSettingsKeptFileName + ":");
  for (const std::string& line : load.unreadLines) lines.push_back("  " + line);
  if (load.moreUnread > 0) {
    lines.push_back("  ... and " + std::to_string(load.moreUnread) + " more lines");
  }
  return lines;
}

FileStatus SaveSettings(FileSystem& files, const ChannelMemory& memory,
                        const std::string& fileName) {
  // A file that is there but cannot be read may hold channels this run never
  // loaded; the table written over it would lose them.
  if (files.Exists(fileName)) {
    const FileResult<std::string> read = files.ReadAll(fileName);
    if (!read) return read.Error();
  }
  return WriteSettings(files, memory, fileName);
}

SettingsMerge MergeIntoSettings(FileSystem& files, ChannelMemory& memory,
                                const std::string& fileName) {
  SettingsMerge merge;
  // A file that is gone holds nothing to take in: the table is written
  // whole. Asked before the lock, which may create the file to lock it.
  const bool existed = files.Exists(fileName);
  const FileResult<std::unique_ptr<FileLock>> lock = files.Lock(fileName);
  if (!lock) {
    // The lock opens the file for reading, or creates it where it is missing.
    merge.failure = existed ? ReadFailure(fileName, lock.Reason())
                            : FileFailure{fileName, lock.Reason()};
    return merge;
  }
  if (existed) {
    const FileResult<std::string> read = files.ReadAll(fileName);
    if (!read) {
      merge.failure = ReadFailure(fileName, read.Reason());
      return merge;
    }
    ChannelMemory onDisk;
    SettingsLoad unread;
    ApplySettings(*read, onDisk, unread);
    for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
      if (memory.IsUnsaved(channel) || onDisk.Slot(channel) == memory.Slot(channel)) continue;
      memory.Slot(channel) = onDisk.Slot(channel);
      merge.changedElsewhere = true;
    }
  }
  const FileStatus written = WriteSettings(files, memory, fileName);
  if (!written) {
    merge.failure = FileFailure{fileName, written.Reason()};
    return merge;
  }
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    memory.SetUnsaved(channel, false);
  }
  return merge;
}

std::string SettingsFileText(const ChannelMemory& memory) {
  std::string text = std::string(kSection) + "\r\n";
  for (int channel = 1; channel <= ChannelMemory::kChannels; ++channel) {
    const ChannelSlot& slot = memory.Slot(channel);
    text += "CHAN=\"" + FormatTwoColumns(channel) + "\" FREQ=\"";
    if (slot.IsProgrammed()) text += FormatFrequency(slot.frequency.Mhz());
    text += "\" TAG=\"" + EscapedTag(TrimBlanks(slot.tag)) + "\"\r\n";
  }
  return text;
}

std::string ReplaceTabs(std::string_view text) {
  std::string replaced(text);
  for (char& c : replaced) {
    if (c == '\t') c = ' ';
  }
  return replaced;
}

}  // namespace korvan
