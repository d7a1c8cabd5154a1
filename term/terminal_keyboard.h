// The bytes the terminal sends, read from standard input as they come and
// decoded into keys, clicks and the terminal's answers. A wait ends at a byte
// or at a signal (through the signals' wake pipe).
#pragma once

#include <cstdint>
#include <vector>

#include "screen/input_event.h"
#include "term/key_decoder.h"
#include "term/terminal_signals.h"

namespace korvan {

class TerminalKeyboard {
 public:
  TerminalKeyboard(bool utf8, std::vector<Key> altKeys);

  KeyDecoder& Decoder() { return decoder_; }
  // Forgets any half-read key: the terminal was away, the bytes begin anew.
  void Restart();
  // Waits up to `waitMs` (-1: without end) for bytes or a signal, and decodes
  // the bytes that came; false when the time ran out.
  bool Wait(int waitMs, TerminalSignals& signals);
  // True once the terminal hung up or its input ended.
  bool Gone() const { return gone_; }

 private:
  void ReadBytes();

  const bool utf8_;
  const std::vector<Key> altKeys_;
  KeyDecoder decoder_;
  bool gone_ = false;
};

}  // namespace korvan
