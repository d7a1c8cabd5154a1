// Comma-separated text as spreadsheet programs and CHIRP write and read it:
// fields separated by "," (or by ";" or a tab, as spreadsheets in many
// languages save them), a field in double quotes may hold separators, line
// ends and doubled quotes, records end with CR LF, LF or CR.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

// Where the processors the program is built for may lack an instruction
// that counts bits but the one it runs on has it, the pass over plain lines
// is chosen as it starts.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__POPCNT__)
#define KORVAN_COUNTS_BITS_AT_RUN_TIME 1
#else
#define KORVAN_COUNTS_BITS_AT_RUN_TIME 0
#endif

namespace korvan {

struct CsvRecord {
  int line = 0;                // the line of the file the record starts on, from 1
  std::size_t fieldCount = 0;  // 0 for an empty line
  // The fields up to the last one that holds anything: fewer than
  // fieldCount when the record ends in empty fields.
  std::size_t filledFields = 0;
  // The fields asked for. A field is kept up to kKeptFieldBytes and one byte
  // more, so that a longer one shows as cut: no record costs more memory
  // than that, however long its fields.
  std::vector<std::string> fields;
  static constexpr std::size_t kKeptFieldBytes = 1024;
  static bool IsCut(const std::string& field) { return field.size() > kKeptFieldBytes; }
};

// Hands out the records of a file one at a time as it reads it in pieces. A
// UTF-8 byte-order mark at the start is passed over.
class CsvReader {
 public:
  // The first fields of a record that Next keeps when it is not told which.
  static constexpr std::size_t kKeptFields = 1024;

  explicit CsvReader(InputFile& input);
  // From now on fields are separated by `separator` (",", ";" or a tab)
  // instead of ",".
  void UseSeparator(char separator);
  char Separator() const { return separator_; }
  // The line ahead as far as its first line end, quotes and all, when it
  // ends within `limit` bytes (or the text ends there); none when it is
  // longer. Nothing is consumed.
  std::optional<std::string_view> PeekLine(std::size_t limit);
  // Passes over the lines ahead that start with `mark` or are empty.
  void SkipLinesStartingWith(char mark);
  // From now on Next keeps the fields of these columns, in this order (empty
  // where a record is shorter), instead of the first kKeptFields, and as the
  // values they hold: without the blanks at either end, which neither count
  // towards kKeptFieldBytes.
  void KeepColumns(const std::vector<std::size_t>& columns);
  // The next record into `record`; false once the text has ended.
  bool Next(CsvRecord& record);
  // Reads to the end of the text, keeping nothing; answers how many records
  // that are not empty lines it passed.
  std::size_t SkipRecords();
  // Passes over the plain lines ahead (no quote in them) whose field count
  // is not `fieldCount`, those with it for which `skip(field)` holds, `field`
  // being the one in `column` ("" when the line is shorter), and empty
  // lines, as far as the text read so far reaches; answers how many records
  // it passed. A line whose fields beyond `fieldCount` are all empty counts
  // as one of `fieldCount` fields. It stops before any other line. `skip` must answer alike for
  // alike fields throughout: a field like the last one asked about is passed
  // without asking again.
  template <typename Skip>
  std::size_t SkipPlainLines(std::size_t fieldCount, std::size_t column, const Skip& skip) {
#if KORVAN_COUNTS_BITS_AT_RUN_TIME
    if (hasBitCount_) return SkipPlainLinesCountingBitsByInstruction(fieldCount, column, skip);
#endif
    return PassPlainLines<false>(fieldCount, column, skip);
  }
  // From now on bits are counted without the processor's instruction for
  // it, as on a processor that has none.
  void CountBitsWithoutInstruction() { hasBitCount_ = false; }
  // Whether reading stopped because a read of the file failed.
  bool Failed() const { return failure_.has_value(); }
  // Why, when it did.
  const std::string& FailureReason() const { return *failure_; }

 private:
#if KORVAN_COUNTS_BITS_AT_RUN_TIME
  // The pass compiled once more for processors that count bits in one
  // instruction, which most do: a line of the header's length costs a count
  // of its separators.
  template <typename Skip>
  __attribute__((target("popcnt"))) std::size_t SkipPlainLinesCountingBitsByInstruction(
      std::size_t fieldCount, std::size_t column, const Skip& skip) {
    return PassPlainLines<true>(fieldCount, column, skip);
  }
#endif
  // SkipPlainLines, counting bits by instruction when `byInstruction`;
  // inlined where it is called so that it is compiled for its caller's
  // processor.
  template <bool byInstruction, typename Skip>
  [[gnu::always_inline]] std::size_t PassPlainLines(std::size_t fieldCount, std::size_t column,
                                                    const Skip& skip) {
    const char* const data = piece_.data();
    const char* const stop = data + piece_.size();
    const char* lineStart = data + at_;
    std::size_t records = 0;
    int lines = 0;
    std::string_view asked;
    bool hasAsked = false;
    // The line's separators so far, and where the field in `column` starts
    // and ends among them.
    std::size_t commas = 0;
    const char* fieldStart = column == 0 ? lineStart : nullptr;
    const char* fieldEnd = nullptr;
    const auto comma = [&](const char* at) {
      ++commas;
      if (commas == column) fieldStart = at + 1;
      if (commas == column + 1) fieldEnd = at;
    };
    // Ends the line at lineStart before `end`, the next one starting at
    // `next`; false when the line is to be read.
    const auto endLine = [&](const char* end, const char* next) __attribute__((always_inline)) {
      if (end > lineStart && HasFieldCount(fieldCount, commas, end)) {
        const std::string_view field =
            commas < column ? std::string_view()
                            : std::string_view(fieldStart, (commas == column ? end : fieldEnd) -
                                                               fieldStart);
        // Byte by byte: a Location is a few bytes, shorter than a call.
        bool same = hasAsked && field.size() == asked.size();
        for (std::size_t i = 0; same && i < field.size(); ++i) same = field[i] == asked[i];
        if (!same && !skip(field)) return false;
        asked = field;
        hasAsked = true;
      }
      records += end > lineStart ? 1 : 0;
      ++lines;
      lineStart = next;
      commas = 0;
      fieldStart = column == 0 ? lineStart : nullptr;
      return true;
    };
    for (bool more = true; more;) {
      more = false;
      // Whole blocks of lines, their ends and separators found a block at a
      // time.
      const char* at = lineStart;
      bool refused = false;
      for (; stop - at >= static_cast<std::ptrdiff_t>(kBlockBytes) && !refused;
           at += kBlockBytes) {
        const BlockMasks block = BlockMasksOf(at);
        if (PassesWholeBlock(block, fieldCount, commas)) {
          const std::size_t ends = Popcount<byInstruction>(block.lf);
          if (ends == 0) continue;
          records += ends - Popcount<byInstruction>(block.EmptyLines(lineStart == at));
          lines += static_cast<int>(ends);
          const unsigned from = kBlockBytes - static_cast<unsigned>(std::countl_zero(block.lf));
          lineStart = at + from;
          commas = 0;
          fieldStart = column == 0 ? lineStart : nullptr;
          TakeCommas(block.commas & ~BitsBelow(from), at, comma);
          continue;
        }
        // The line ends, quotes and CRs of the block in turn, each line's
        // separators taken from the mask as far as they matter.
        std::uint64_t marks = block.stops;
        unsigned from = lineStart > at ? static_cast<unsigned>(lineStart - at) : 0;
        for (; marks != 0 && !refused; marks &= marks - 1) {
          const unsigned bit = static_cast<unsigned>(std::countr_zero(marks));
          if (((block.others >> bit) & 1) != 0) break;  // read byte by byte
          const std::uint64_t lineCommas = block.commas & BitsBelow(bit) & ~BitsBelow(from);
          if (commas + (bit - from) + 1 < fieldCount) {
            // Too short to hold the separators of `fieldCount` fields: not
            // asked about, whatever its bytes.
            commas = 0;
          } else if (const std::size_t count = Popcount<byInstruction>(lineCommas);
                     commas + count + 1 < fieldCount) {
            // Too few fields to be asked about: only their number matters.
            commas += count;
          } else if (column == 0 && commas == 0) {
            // The field is the line's first: it ends at its first separator.
            if (lineCommas != 0) fieldEnd = at + std::countr_zero(lineCommas);
            commas = count;
          } else {
            TakeCommas(lineCommas, at, comma);
          }
          const bool crlf = bit > 0 && ((block.crs >> (bit - 1)) & 1) != 0;
          refused = !endLine(at + bit - (crlf ? 1 : 0), at + bit + 1);
          from = bit + 1;
        }
        if (marks != 0) break;
        TakeCommas(block.commas & ~BitsBelow(from), at, comma);
      }
      if (refused) break;
      // The line at lineStart byte by byte, as far as its end.
      commas = 0;
      fieldStart = column == 0 ? lineStart : nullptr;
      for (at = lineStart; at != stop; ++at) {
        const char c = *at;
        if (static_cast<unsigned char>(c) > lastStop_) continue;
        if (c == separator_) {
          comma(at);
          continue;
        }
        if (c == '"') break;
        if (c != '\n' && c != '\r') continue;
        // A line end not yet read whole: a CR whose LF may come in the next piece.
        if (c == '\r' && at + 1 == stop) break;
        more = endLine(at, at + (c == '\r' && at[1] == '\n' ? 2 : 1));
        break;
      }
    }
    at_ = static_cast<std::size_t>(lineStart - data);
    line_ += lines;
    return records;
  }
  static constexpr std::size_t kBlockBytes = 64;
  // Bit i of each mask stands for byte i of a block.
  struct BlockMasks {
    std::uint64_t lf = 0;
    std::uint64_t stops = 0;   // LFs and others
    std::uint64_t others = 0;  // quotes, and CRs not followed by LF within the block
    std::uint64_t crs = 0;     // CRs followed by LF
    std::uint64_t commas = 0;  // separators
    // The empty lines ending in the block, one bit each where its text would
    // end; `startsLine` when its first byte starts a line.
    std::uint64_t EmptyLines(bool startsLine) const {
      const std::uint64_t textEnds = (lf & ~(crs << 1)) | crs;
      return textEnds & ((lf << 1) | (startsLine ? 1 : 0));
    }
  };
  BlockMasks BlockMasksOf(const char* block) const;
  static std::uint64_t BitsBelow(unsigned bit) {
    return bit >= kBlockBytes ? ~std::uint64_t{0} : (std::uint64_t{1} << bit) - 1;
  }
  // The bits set, counted in a few instructions: the processors the program
  // is built for need not have one that counts bits, and std::popcount is
  // then a call into the compiler's library for every line.
  template <bool byInstruction = false>
  [[gnu::always_inline]] static std::size_t Popcount(std::uint64_t bits) {
    if constexpr (byInstruction) return static_cast<std::size_t>(__builtin_popcountll(bits));
    bits -= (bits >> 1) & 0x5555555555555555;
    bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<std::size_t>((bits * 0x0101010101010101) >> 56);
  }
  // Hands `comma` the commas of the block at `at` in the mask, in turn.
  template <typename Comma>
  static void TakeCommas(std::uint64_t commas, const char* at, const Comma& comma) {
    for (; commas != 0; commas &= commas - 1) comma(at + std::countr_zero(commas));
  }
  // Whether a plain line with `commas` separators that ends at `end` counts
  // as one of `fieldCount` fields: it has that many, or more whose last ones
  // are all empty, which leaves the line ending in as many separators.
  bool HasFieldCount(std::size_t fieldCount, std::size_t commas, const char* end) const {
    if (fieldCount == 0 || commas + 1 < fieldCount) return false;
    const char* const extra = end - (commas + 1 - fieldCount);
    return std::all_of(extra, end, [this](char c) { return c == separator_; });
  }
  // Whether every line ending in a block is passed without asking: the
  // block holds no quote or lone CR, and no line of it has `fieldCount`
  // fields (0 asks about none), nor the one it continues, which has
  // `commas` so far: without a separator in the block, when it asks, and
  // with the line it continues either short of `fieldCount` fields or
  // past them and not ending at the block's first byte, so that its extra
  // fields are not all empty.
  static bool PassesWholeBlock(const BlockMasks& block, std::size_t fieldCount,
                               std::size_t commas) {
    if (block.others != 0) return false;
    if (fieldCount == 0) return true;
    if (fieldCount == 1) return false;
    if (block.commas != 0) return HoldsOnlyShortLines(block, fieldCount, commas);
    return commas + 1 < fieldCount ||
           (commas + 1 > fieldCount && ((block.lf | block.crs) & 1) == 0);
  }
  // Whether a line ends in the block, the one it continues (`commas` so
  // far) ends short of `fieldCount` fields, and every line between its
  // first and last line end is shorter than the `fieldCount` - 1
  // separators it would need: a list of empty rows under a wide header.
  static bool HoldsOnlyShortLines(const BlockMasks& block, std::size_t fieldCount,
                                  std::size_t commas) {
    if (block.lf == 0) return false;
    const unsigned first = static_cast<unsigned>(std::countr_zero(block.lf));
    if (commas + Popcount(block.commas & BitsBelow(first)) + 1 >= fieldCount) return false;
    const std::size_t needed = fieldCount - 1;
    if (needed >= kBlockBytes) return true;
    // Each line end marks itself and the bytes after it up to `needed` in
    // all: a byte left unmarked before the last line end starts a line's
    // `needed`-th byte.
    std::uint64_t marked = block.lf;
    std::size_t width = 1;
    for (; width * 2 <= needed; width *= 2) marked |= marked << width;
    marked |= marked << (needed - width);
    const unsigned last = kBlockBytes - 1 - static_cast<unsigned>(std::countl_zero(block.lf));
    const std::uint64_t between = BitsBelow(last) & ~BitsBelow(first + 1);
    return (marked & between) == between;
  }
  bool Fill();
  bool AtEnd() { return at_ >= piece_.size() && !Fill(); }
  // Consumes a line end at the reading position, if one stands there.
  bool SkipLineEnd();
  bool AtLineEnd();
  // Reads one field into `into`, or past it when `into` is nullptr;
  // answers whether it held anything.
  bool ReadField(std::string* into);
  void ReadRecord(CsvRecord& record);

  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

  InputFile& input_;
  char separator_ = ',';
  // The highest byte that ends a run of plain field bytes.
  unsigned char lastStop_ = ',';
  // The bytes that end a run of field bytes: outside quotes a separator or
  // a line end, inside quotes a quote or a line end.
  std::array<bool, 256> plainStops_{};
  std::array<bool, 256> quotedStops_{};
  // For each column up to the last one asked for, its place among the fields
  // kept, or kNoSlot.
  std::vector<std::size_t> slotOf_;
  std::size_t keptColumns_ = 0;
  bool keepsColumns_ = false;
  // Whether the processor counts bits in one instruction.
  bool hasBitCount_ = false;
  std::string piece_;
  std::size_t at_ = 0;
  bool ended_ = false;
  std::optional<std::string> failure_;
  int line_ = 1;
};

// The field as it must be written: in double quotes, with its own quotes
// doubled, only when it holds a comma, a quote or a line end, or a ";" or
// tab, which a spreadsheet that splits on those too would cut it at.
std::string CsvField(std::string_view text);
// The fields joined by commas, with CR LF after them.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace korvan
