// Turns the bytes a terminal sends into PC keys and clicks, and picks out the
// terminal's answers to the backend's queries.
// Each byte arrives with the time it was read, so that a lone Esc can be told
// from the start of an escape sequence by the pause that follows it, as long
// as the terminal reports keys in the ways where the two share bytes.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "screen/input_event.h"
#include "screen/keys.h"

namespace korvan {

struct DecodedKey {
  enum class Kind { kKey, kClick, kInterrupt, kSuspend };
  Kind kind = Kind::kKey;
  Key key;      // for kKey
  Click click;  // for kClick, in the terminal's own rows and columns
  bool operator==(const DecodedKey&) const = default;
};

// An answer of the terminal to a query.
struct TerminalReport {
  enum class Kind {
    kKeyboardProtocol,  // CSI ? flags u: it speaks the progressive keyboard protocol
    kModifyOtherKeys,   // CSI > 4 ; level m: xterm's modifyOtherKeys, and its level
    kMetaSendsEscape,   // CSI ? 1036 ; state $ y: xterm's mode 1036 (1 set, 2 reset)
    kVersion,           // DCS > | name ST: the terminal's name and version (XTVERSION)
    kCursorColor,       // OSC 12 ; colour: the cursor colour, as the terminal writes it
    kDeviceAttributes,  // CSI ? level ; ... c: every terminal answers this, and last
  };
  TerminalReport(Kind kind = Kind::kDeviceAttributes, int value = 0, std::string text = "")
      : kind(kind), value(value), text(std::move(text)) {}
  Kind kind;
  int value;         // the number answered; for the attributes the conformance level
  std::string text;  // for the version and the cursor colour
  bool operator==(const TerminalReport&) const = default;
};

// How the terminal reports keys.
enum class KeyReports {
  // No answer: Alt+letter comes as Esc and the letter, or as the letter with
  // its eighth bit set, and a pause tells a lone Esc from Alt. Modifiers on
  // the cursor and function keys are not looked at.
  kLegacy,
  // xterm's modifyOtherKeys: Alt and Ctrl combinations come as reports of
  // their own, and the Esc key as the bare byte, never with a letter.
  kModifyOtherKeys,
  // The progressive keyboard protocol: Esc too comes as a report.
  kKeyboardProtocol,
};

class KeyDecoder {
 public:
  // A sequence still unfinished this long after its last byte is taken as
  // it stands: Esc alone is the Esc key. Terminals send a sequence in one
  // write, so its bytes come much closer together than this.
  static constexpr int kSettleMs = 40;

  // With `utf8`, bytes from 128 up are UTF-8; otherwise a high byte is a
  // letter typed with Alt by a terminal that sets the eighth bit for it. In
  // UTF-8 such a terminal sends the letter with the eighth bit as a character
  // (ALT+R as "ò"); only the letters of `eighthBitAltKeys` are taken as Alt
  // then, so that the other accented letters can still be typed.
  explicit KeyDecoder(bool utf8, std::vector<Key> eighthBitAltKeys = {})
      : utf8_(utf8), eighthBitAltKeys_(std::move(eighthBitAltKeys)) {}

  void Feed(std::uint8_t byte, std::int64_t nowMs);
  // The next decoded key, if one is ready at `nowMs`. With modifyOtherKeys
  // an Esc that ends the bytes fed so far is ready at once: the terminal
  // sends the Esc key as the bare byte and every sequence in one write.
  std::optional<DecodedKey> Next(std::int64_t nowMs);
  // The terminal's next answer, in the order they came.
  std::optional<TerminalReport> NextReport();
  // Milliseconds until an unfinished sequence settles by itself; -1 when
  // nothing waits.
  int MsUntilSettled(std::int64_t nowMs) const;
  // The terminal was asked to report keys as `reports`, and then for its
  // device attributes: the bytes behind that answer are read that way. Keys
  // typed before the terminal took the request come before the answer.
  void SwitchAtNextAttributes(KeyReports reports) { pendingReports_ = reports; }
  KeyReports Reports() const { return reports_; }

 private:
  enum class State {
    kGround, kEscape, kCsi, kSs3, kLinuxFunction, kUtf8, kMouseX10,
    kCommandString,  // after ESC ] (OSC) or ESC P (DCS), up to BEL or ESC \ (ST)
  };

  void FeedGround(std::uint8_t byte);
  void FeedEscape(std::uint8_t byte);
  void FeedCsi(std::uint8_t byte);
  void FeedSs3(std::uint8_t byte);
  void FeedLinuxFunction(std::uint8_t byte);
  void FeedUtf8(std::uint8_t byte);
  void FeedMouseX10(std::uint8_t byte);
  void FeedCommandString(std::uint8_t byte);
  void FinishCommandString();
  // Esc and `byte` as typed keys: Alt and a letter, or Esc and a key.
  void EscapeAsKeys(std::uint8_t byte);
  void StartUtf8(std::uint8_t lead);
  void FinishCsi(char final);
  void FinishSs3(char final);
  // Gives up on an unfinished sequence: the byte that broke it is read anew.
  void Abandon(std::uint8_t byte);
  void Settle();
  void Emit(std::optional<Key> key);
  void EmitClick(int button, int col, int row);
  void Report(TerminalReport report);
  bool Unambiguous() const { return reports_ != KeyReports::kLegacy; }
  bool IsEighthBitAlt(char32_t codePoint) const;

  bool utf8_;
  std::vector<Key> eighthBitAltKeys_;
  KeyReports reports_ = KeyReports::kLegacy;
  std::optional<KeyReports> pendingReports_;
  State state_ = State::kGround;
  std::string params_;
  bool paramsOverflow_ = false;
  char stringIntroducer_ = 0;  // ']' or 'P'
  bool stringEscape_ = false;  // an Esc inside the string: ST if '\\' follows
  char32_t codePoint_ = 0;
  char32_t codePointMin_ = 0;
  int utf8Left_ = 0;
  std::int64_t lastByteMs_ = 0;
  std::deque<DecodedKey> ready_;
  std::deque<TerminalReport> answers_;
};

}  // namespace korvan
