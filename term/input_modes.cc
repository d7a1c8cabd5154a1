#include "term/input_modes.h"

namespace korvan {
namespace {

constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1006h";  // clicks, in the SGR form
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1000l";
constexpr const char* kAskMetaSendsEscape = "\x1b[?1036$p";
constexpr const char* kAskKeyboardProtocol = "\x1b[?u";
constexpr const char* kAskModifyOtherKeys = "\x1b[?4m";
constexpr const char* kAskDeviceAttributes = "\x1b[c";
constexpr const char* kAskVersion = "\x1b[>0q";
constexpr const char* kAskCursorColor = "\x1b]12;?\x07";
constexpr const char* kMetaSendsEscapeOn = "\x1b[?1036h";
constexpr const char* kMetaSendsEscapeOff = "\x1b[?1036l";
// Flag 1 of the protocol: the keys that could be mistaken come as reports.
constexpr const char* kPushProtocol = "\x1b[>1u";
constexpr const char* kPopProtocol = "\x1b[<u";
constexpr const char* kModifyOtherKeysOn = "\x1b[>4;2m";
constexpr const char* kModifyOtherKeysReset = "\x1b[>4m";

constexpr int kModeReset = 2;  // the DECRQM answer for a mode that is off

// The terminals known to answer the key-mode queries, by the name they give
// for XTVERSION, and which queries each answers. Any other, also one that
// names itself, is asked nothing more: terminology reads "CSI ? 4 m" as an
// underline and "CSI ? u" as a cursor restore. tmux answers neither query
// but takes modifyOtherKeys and passes the keys on.
struct KnownTerminal {
  const char* namePrefix;
  InputModes::KeyModeQueries queries;
};
constexpr KnownTerminal kKnownTerminals[] = {
    {"XTerm(", {.modifyOtherKeys = true, .metaSendsEscape = true}},
    {"kitty(", {.keyboardProtocol = true}},
    {"foot(", {.keyboardProtocol = true, .modifyOtherKeys = true}},
    {"WezTerm ", {.keyboardProtocol = true, .modifyOtherKeys = true}},
    {"tmux ", {.keyboardProtocol = true, .modifyOtherKeys = true}},
};

}  // namespace

std::string InputModes::Take() {
  if (taken_) return "";
  taken_ = true;
  phase_ = Phase::kIdentifying;
  std::string bytes;
  if (options_.mouse) bytes += kMouseOn;
  if (options_.askCursorColor) bytes += kAskCursorColor;
  return bytes + kAskVersion + kAskDeviceAttributes;
}

InputModes::Reply InputModes::Answer(const TerminalReport& report) {
  if (!taken_) return {};
  const bool awaitingAttributes = phase_ != Phase::kSettled;
  switch (report.kind) {
    case TerminalReport::Kind::kMetaSendsEscape:
      if (report.value != kModeReset || metaSendsEscapeSet_) return {};
      metaSendsEscapeSet_ = true;
      return {kMetaSendsEscapeOn, std::nullopt};
    case TerminalReport::Kind::kKeyboardProtocol:
      protocolOffered_ = true;
      return awaitingAttributes ? Reply{} : UseProtocol();
    case TerminalReport::Kind::kModifyOtherKeys:
      if (!modifyOtherKeysSet_ && !modifyOtherKeysBefore_) modifyOtherKeysBefore_ = report.value;
      modifyOtherKeysOffered_ = true;
      return awaitingAttributes ? Reply{} : UseModifyOtherKeys();
    case TerminalReport::Kind::kVersion:
      if (!report.text.empty()) queries_ = KeyModeQueriesFor(report.text);
      return {};
    case TerminalReport::Kind::kCursorColor:
      return {};
    case TerminalReport::Kind::kDeviceAttributes:
      // Every answer to the queries before it has come.
      if (phase_ == Phase::kIdentifying) {
        if (queries_.keyboardProtocol || queries_.modifyOtherKeys) return Identified();
        phase_ = Phase::kSettled;
        Reply settled;
        settled.firstAnswersIn = true;
        return settled;
      }
      if (phase_ != Phase::kAsking) return {};
      phase_ = Phase::kSettled;
      return protocolOffered_ ? UseProtocol() : UseModifyOtherKeys();
  }
  return {};
}

InputModes::Reply InputModes::Identified() {
  phase_ = Phase::kAsking;
  std::string bytes;
  if (options_.askMetaSendsEscape && queries_.metaSendsEscape) bytes += kAskMetaSendsEscape;
  if (queries_.keyboardProtocol) bytes += kAskKeyboardProtocol;
  if (queries_.modifyOtherKeys) bytes += kAskModifyOtherKeys;
  return {bytes + kAskDeviceAttributes, std::nullopt, true};
}

InputModes::KeyModeQueries InputModes::KeyModeQueriesFor(const std::string& version) {
  for (const KnownTerminal& known : kKnownTerminals) {
    if (version.rfind(known.namePrefix, 0) == 0) return known.queries;
  }
  return {};
}

InputModes::Reply InputModes::UseProtocol() {
  if (protocolPushed_) return {};
  protocolPushed_ = true;
  return {std::string(kPushProtocol) + kAskDeviceAttributes, KeyReports::kKeyboardProtocol};
}

// Asked for from every terminal that said what it is and has no protocol:
// tmux, for one, takes it without answering the query. Only one that told of it is known to send
// Esc and Alt apart from then on.
InputModes::Reply InputModes::UseModifyOtherKeys() {
  if (protocolPushed_) return {};
  Reply reply;
  if (!modifyOtherKeysSet_) {
    modifyOtherKeysSet_ = true;
    reply.bytes = kModifyOtherKeysOn;
  }
  if (modifyOtherKeysOffered_ && !modifyOtherKeysInForce_) {
    modifyOtherKeysInForce_ = true;
    reply.bytes += kAskDeviceAttributes;
    reply.keyReports = KeyReports::kModifyOtherKeys;
  }
  return reply;
}

std::string InputModes::RestoreBytes() const {
  if (!taken_) return "";
  std::string bytes;
  if (modifyOtherKeysSet_) {
    bytes += modifyOtherKeysBefore_
                 ? "\x1b[>4;" + std::to_string(*modifyOtherKeysBefore_) + "m"
                 : std::string(kModifyOtherKeysReset);
  }
  if (protocolPushed_) bytes += kPopProtocol;
  if (metaSendsEscapeSet_) bytes += kMetaSendsEscapeOff;
  if (options_.mouse) bytes += kMouseOff;
  return bytes;
}

std::string InputModes::GiveBack() {
  const std::string bytes = RestoreBytes();
  *this = InputModes(options_);
  return bytes;
}

}  // namespace korvan
