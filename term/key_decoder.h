// Turns the bytes a terminal sends into PC keys.
// Each byte arrives with the time it was read, so that a lone Esc can be told
// from the start of an escape sequence by the pause that follows it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "screen/keys.h"

namespace korvan {

struct DecodedKey {
  enum class Kind { kKey, kInterrupt, kSuspend };
  Kind kind = Kind::kKey;
  Key key;  // for kKey
  bool operator==(const DecodedKey&) const = default;
};

class KeyDecoder {
 public:
  // A sequence still unfinished this long after its last byte is taken as
  // it stands: Esc alone is the Esc key. Terminals send a sequence in one
  // write, so its bytes come much closer together than this.
  static constexpr int kSettleMs = 40;

  // With `utf8`, bytes from 128 up are UTF-8; otherwise a high byte is a
  // letter typed with Alt by a terminal that sets the eighth bit for it.
  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  void Feed(std::uint8_t byte, std::int64_t nowMs);
  // The next decoded key, if one is ready at `nowMs`.
  std::optional<DecodedKey> Next(std::int64_t nowMs);
  // Milliseconds until an unfinished sequence settles by itself; -1 when
  // nothing waits.
  int MsUntilSettled(std::int64_t nowMs) const;

 private:
  enum class State { kGround, kEscape, kCsi, kSs3, kLinuxFunction, kUtf8 };

  void FeedGround(std::uint8_t byte);
  void FeedEscape(std::uint8_t byte);
  void FeedCsi(std::uint8_t byte);
  void FeedSs3(std::uint8_t byte);
  void FeedLinuxFunction(std::uint8_t byte);
  void FeedUtf8(std::uint8_t byte);
  void StartUtf8(std::uint8_t lead);
  void FinishCsi(char final);
  void FinishSs3(char final);
  // Gives up on an unfinished sequence: the byte that broke it is read anew.
  void Abandon(std::uint8_t byte);
  void Settle();
  void Emit(Key key);
  void EmitAltLetter(std::uint8_t letter);
  void Signal(DecodedKey::Kind kind) { ready_.push_back({kind, Key{}}); }

  bool utf8_;
  State state_ = State::kGround;
  std::string params_;
  bool paramsOverflow_ = false;
  char32_t codePoint_ = 0;
  char32_t codePointMin_ = 0;
  int utf8Left_ = 0;
  std::int64_t lastByteMs_ = 0;
  std::deque<DecodedKey> ready_;
};

}  // namespace korvan
