#include "channels/csv_text.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace korvan {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Gathers the bytes of one field into `into` (nowhere when it is nullptr)
// up to CsvRecord::kKeptFieldBytes and one byte more; with `trims`, without
// the blanks at either end, those at its end held back until a byte that
// is no blank follows them.
class FieldBytes {
 public:
  FieldBytes(std::string* into, bool trims) : into_(into), trims_(trims) {}
  void Add(std::string_view bytes) {
    held_ = held_ || !bytes.empty();
    if (into_ == nullptr) return;
    if (trims_) {
      if (into_->empty()) bytes.remove_prefix(std::min(bytes.size(), bytes.find_first_not_of(' ')));
      const std::size_t last = bytes.find_last_not_of(' ');
      if (last == std::string_view::npos) {
        blanks_ += bytes.size();
        return;
      }
      Append(std::string_view(Blanks(), std::min(blanks_, kBlankRun)));
      blanks_ = bytes.size() - last - 1;
      bytes = bytes.substr(0, last + 1);
    }
    Append(bytes);
  }
  bool Held() const { return held_; }

 private:
  static constexpr std::size_t kBlankRun = CsvRecord::kKeptFieldBytes + 1;
  static const char* Blanks() {
    static const std::string blanks(kBlankRun, ' ');
    return blanks.data();
  }
  void Append(std::string_view bytes) {
    if (into_->size() > CsvRecord::kKeptFieldBytes) return;
    into_->append(bytes.substr(0, CsvRecord::kKeptFieldBytes + 1 - into_->size()));
  }
  std::string* into_;
  bool trims_;
  bool held_ = false;
  std::size_t blanks_ = 0;
};

}  // namespace

CsvReader::CsvReader(InputFile& input) : input_(input) {
#if KORVAN_COUNTS_BITS_AT_RUN_TIME
  hasBitCount_ = __builtin_cpu_supports("popcnt");
#endif
  UseSeparator(',');
  // The first piece holds the whole mark unless the file is shorter.
  while (piece_.size() < kByteOrderMark.size() && Fill()) {
  }
  if (std::string_view(piece_).substr(at_, kByteOrderMark.size()) == kByteOrderMark) {
    at_ += kByteOrderMark.size();
  }
}

void CsvReader::UseSeparator(char separator) {
  separator_ = separator;
  plainStops_.fill(false);
  quotedStops_.fill(false);
  for (const char c : {separator, '\r', '\n'}) plainStops_[static_cast<unsigned char>(c)] = true;
  for (const char c : {'"', '\r', '\n'}) quotedStops_[static_cast<unsigned char>(c)] = true;
  lastStop_ = std::max<unsigned char>(static_cast<unsigned char>(separator), '"');
}

std::optional<std::string_view> CsvReader::PeekLine(std::size_t limit) {
  for (;;) {
    const std::string_view ahead = std::string_view(piece_).substr(std::min(at_, piece_.size()));
    const std::size_t end = ahead.find_first_of("\r\n");
    if (end != std::string_view::npos || ahead.size() > limit) {
      if (std::min(end, ahead.size()) > limit) return std::nullopt;
      return ahead.substr(0, end);
    }
    if (!Fill()) return std::string_view(piece_).substr(std::min(at_, piece_.size()));
  }
}

// Takes the next piece, keeping what is still unread of this one.
bool CsvReader::Fill() {
  if (ended_) return false;
  std::string next;
  const FileStatus read = input_.Read(next);
  if (!read) failure_ = read.Reason();
  if (next.empty()) {
    ended_ = true;
    return at_ < piece_.size();
  }
  piece_.erase(0, at_);
  at_ = 0;
  piece_ += next;
  return true;
}

bool CsvReader::AtLineEnd() {
  return !AtEnd() && (piece_[at_] == '\r' || piece_[at_] == '\n');
}

bool CsvReader::SkipLineEnd() {
  if (!AtLineEnd()) return false;
  const bool cr = piece_[at_++] == '\r';
  if (cr && !AtEnd() && piece_[at_] == '\n') ++at_;
  ++line_;
  return true;
}

void CsvReader::SkipLinesStartingWith(char mark) {
  while (!AtEnd() && (piece_[at_] == mark || AtLineEnd())) {
    while (!AtEnd() && !AtLineEnd()) ++at_;
    SkipLineEnd();
  }
}

// A quoted field runs to the quote that is not doubled; whatever stands
// between that quote and the next comma or line end is kept as it is, as
// lenient readers do.
bool CsvReader::ReadField(std::string* into) {
  FieldBytes bytes(into, keepsColumns_);
  bool quoted = !AtEnd() && piece_[at_] == '"';
  if (quoted) ++at_;
  while (!AtEnd()) {
    const auto& stops = quoted ? quotedStops_ : plainStops_;
    const char* const data = piece_.data();
    const char* const end = data + piece_.size();
    const char* stop = data + at_;
    while (stop != end && !stops[static_cast<unsigned char>(*stop)]) ++stop;
    bytes.Add(std::string_view(data + at_, static_cast<std::size_t>(stop - (data + at_))));
    at_ = static_cast<std::size_t>(stop - data);
    if (stop == end) continue;
    const char c = *stop;
    if (!quoted) return bytes.Held();
    if (c == '"') {
      ++at_;
      if (!AtEnd() && piece_[at_] == '"') {
        bytes.Add("\"");
        ++at_;
      } else {
        quoted = false;
      }
    } else {
      // Line ends inside quotes belong to the field, and still count as lines.
      const bool cr = c == '\r';
      ++at_;
      const bool crlf = cr && !AtEnd() && piece_[at_] == '\n';
      if (crlf) ++at_;
      bytes.Add(crlf ? "\r\n" : cr ? "\r" : "\n");
      ++line_;
    }
  }
  return bytes.Held();
}

void CsvReader::KeepColumns(const std::vector<std::size_t>& columns) {
  slotOf_.assign(columns.empty() ? 0 : *std::max_element(columns.begin(), columns.end()) + 1,
                 kNoSlot);
  for (std::size_t i = columns.size(); i-- > 0;) slotOf_[columns[i]] = i;
  keptColumns_ = columns.size();
  keepsColumns_ = true;
}

void CsvReader::ReadRecord(CsvRecord& record) {
  record.line = line_;
  record.fieldCount = 0;
  record.filledFields = 0;
  if (keepsColumns_) {
    record.fields.resize(keptColumns_);
    for (std::string& field : record.fields) field.clear();
  } else {
    record.fields.clear();
  }
  if (SkipLineEnd()) return;
  while (true) {
    std::string* into = nullptr;
    if (!keepsColumns_ && record.fieldCount < kKeptFields) {
      into = &record.fields.emplace_back();
    } else if (keepsColumns_ && record.fieldCount < slotOf_.size() &&
               slotOf_[record.fieldCount] != kNoSlot) {
      into = &record.fields[slotOf_[record.fieldCount]];
    }
    const bool held = ReadField(into);
    ++record.fieldCount;
    if (held) record.filledFields = record.fieldCount;
    if (!AtEnd() && piece_[at_] == separator_) {
      ++at_;
      continue;
    }
    SkipLineEnd();
    return;
  }
}

CsvReader::BlockMasks CsvReader::BlockMasksOf(const char* block) const {
  std::uint64_t lf = 0, cr = 0, quote = 0, comma = 0;
#if defined(__SSE2__)
  for (unsigned i = 0; i < kBlockBytes; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i));
    const auto bitsOf = [&](char c) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(
                 _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)))))
             << i;
    };
    lf |= bitsOf('\n');
    cr |= bitsOf('\r');
    quote |= bitsOf('"');
    comma |= bitsOf(separator_);
  }
#else
  for (unsigned i = 0; i < kBlockBytes; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    lf |= block[i] == '\n' ? bit : 0;
    cr |= block[i] == '\r' ? bit : 0;
    quote |= block[i] == '"' ? bit : 0;
    comma |= block[i] == separator_ ? bit : 0;
  }
#endif
  const std::uint64_t crlf = cr & (lf >> 1);
  const std::uint64_t others = quote | (cr & ~crlf);
  return {lf, lf | others, others, crlf, comma};
}

// The same rules as ReadField's, byte by byte, without keeping a field.
std::size_t CsvReader::SkipRecords() {
  std::size_t records = 0;
  bool quoted = false;
  bool fieldStart = true;  // a quote here opens a quoted field
  bool justClosed = false;  // a quote here is the second of a doubled one
  bool inRecord = false;    // a byte of the record has been passed
  // No line has no field: each plain line is passed without asking.
  const auto any = [](std::string_view) { return true; };
  while (!AtEnd()) {
    for (; at_ < piece_.size(); ++at_) {
      // Most lines hold no quote and no CR but the one before their LF: such
      // lines are passed over a block at a time.
      if (!quoted && !justClosed && fieldStart && !inRecord) {
        const std::size_t from = at_;
        records += SkipPlainLines(0, 0, any);
        if (at_ != from) {
          --at_;  // the loop steps to the line after
          continue;
        }
      }
      const char c = piece_[at_];
      if (quoted) {
        quoted = c != '"';
        justClosed = !quoted;
        if (c == '\n' || c == '\r') ++line_;
        continue;
      }
      const bool opens = c == '"' && (fieldStart || justClosed);
      justClosed = false;
      if (opens) {
        quoted = true;
        inRecord = true;
        fieldStart = false;
      } else if (c == '\n' || c == '\r') {
        const bool crlf = c == '\r' && at_ + 1 < piece_.size() && piece_[at_ + 1] == '\n';
        if (!crlf) ++line_;
        records += inRecord ? 1 : 0;
        inRecord = false;
        fieldStart = true;
      } else {
        fieldStart = c == separator_;
        inRecord = true;
      }
    }
  }
  return records + (inRecord ? 1 : 0);
}

bool CsvReader::Next(CsvRecord& record) {
  if (AtEnd()) return false;
  ReadRecord(record);
  return true;
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",;\t\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\r\n";
}

}  // namespace korvan
