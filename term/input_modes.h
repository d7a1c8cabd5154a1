// The modes KORVAN sets on the terminal for its input, asked for and put back
// as the terminal answers: mouse reports, xterm's Esc-prefixed Alt, and the
// unambiguous key reports (the progressive keyboard protocol, else xterm's
// modifyOtherKeys). Only the bytes are worked out here; the backend sends them.
//
// Terminals that do not know a query may misread it: st and terminology take
// xterm's "CSI ? 4 m" for an underline and "CSI ? u" for a cursor restore.
// So at first only what every terminal answers or passes over goes out: the
// device attributes and XTVERSION (and, where asked, the cursor colour). The
// queries of the modes follow only once the terminal has given a name for
// XTVERSION that is known to answer them, and only the ones it answers.
#pragma once

#include <optional>
#include <string>

#include "term/key_decoder.h"

namespace korvan {

class InputModes {
 public:
  struct Options {
    bool mouse = true;
    // Whether the terminal type has xterm's 8-bit meta mode, and so
    // possibly xterm's mode 1036, which sends Alt+letter as Esc and the letter.
    bool askMetaSendsEscape = false;
    // Whether to ask for the cursor colour (OSC 12), to put it back later.
    bool askCursorColor = false;
  };

  // The key-mode queries a terminal is known to answer.
  struct KeyModeQueries {
    bool keyboardProtocol = false;  // CSI ? u
    bool modifyOtherKeys = false;   // CSI ? 4 m, and the mode set
    bool metaSendsEscape = false;   // xterm's mode 1036, where its terminfo has meta
  };
  // By the terminal's answer to XTVERSION ("XTerm(379)", "kitty(0.26.5)").
  static KeyModeQueries KeyModeQueriesFor(const std::string& version);

  // What an answer of the terminal calls for.
  struct Reply {
    std::string bytes;  // to send
    // How keys come once the terminal has answered the device attributes
    // query at the end of `bytes`: it takes its requests in order.
    std::optional<KeyReports> keyReports;
    // The answers to Take's queries are all in: what the terminal has not
    // answered by now it does not know.
    bool firstAnswersIn = false;
    bool operator==(const Reply&) const = default;
  };

  explicit InputModes(Options options) : options_(options) {}

  // What to send when the program takes the terminal: the mouse reports on
  // and the first queries, the device attributes last. Nothing while it is
  // still the program's (continued after a stop it could not answer).
  std::string Take();
  Reply Answer(const TerminalReport& report);
  // What puts back every mode set since Take, the last set first.
  std::string RestoreBytes() const;
  // The same, and the terminal is no longer the program's.
  std::string GiveBack();

 private:
  enum class Phase {
    kIdentifying,  // Take's queries are out
    kAsking,       // the terminal said what it is; the queries of the modes are out
    kSettled,
  };

  Reply Identified();
  Reply UseProtocol();
  Reply UseModifyOtherKeys();

  Options options_;
  bool taken_ = false;
  Phase phase_ = Phase::kIdentifying;
  KeyModeQueries queries_;  // by the terminal's answer to XTVERSION
  bool metaSendsEscapeSet_ = false;
  bool protocolOffered_ = false;
  bool protocolPushed_ = false;
  bool modifyOtherKeysOffered_ = false;  // the terminal told its level
  bool modifyOtherKeysSet_ = false;
  bool modifyOtherKeysInForce_ = false;
  std::optional<int> modifyOtherKeysBefore_;  // the level the terminal had, if it told
};

}  // namespace korvan
