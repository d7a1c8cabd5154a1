// What the native build shows for the browser test's scenario, as JSON on
// standard output: at each "screen" step the screen (rows of text, rows of
// attribute bytes, the cursor) and the length of each sound made since the
// step before; what each import and export reported; at the end the files,
// written into FILES. The browser test
// drives build-web/korvan.html through the same steps and waits for the page
// to show each of these screens and to offer these files.
//
//   korvan_web_reference SCENARIO FILES
//
// The scenario has one step a line: "type TEXT", "key NAME" (the browser's
// name of the key, as Playwright writes it), "click ROW COL" (the main
// button on that cell of the screen, 1-based), "screen NAME", "reload" (the
// page is loaded again while the program runs), "again" (the page's offer to
// start again is taken after the program ended), "load FILE" (a KORVAN.INI
// from disk, beside the scenario, replaces the kept one and the program
// starts again), "import FILE" (a CHIRP CSV list from disk, beside the
// scenario: the program is asked to end, "korvan /IMPORT FILE" runs on the
// kept files and the program starts again), "export" ("korvan /EXPORT" runs
// on the kept files while the program goes on) and "screenshot FILE" (for the
// browser alone). On a phone the same input comes another way, and reaches
// the program as the same keys and clicks: "tap ROW COL" (a finger on that
// cell), "soft TEXT" (the system's keyboard types into the page's text
// input), "touch NAME" (the touch key of that PC key, as the page labels
// it: "Enter", "CTRL+S", "Esc"...); "keyboard MODE" (the input mode the
// page asks the system's keyboard for) is for the browser alone. Lines
// starting with # are comments.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "modes/batch_mode.h"
#include "modes/main_loop.h"
#include "panel/program_state.h"
#include "pc/code_page_437.h"
#include "screen/console.h"
#include "screen/keys.h"
#include "testing/headless_backend.h"
#include "testing/memory_file_system.h"

namespace korvan {
namespace {

struct Step {
  enum class Kind { kInput, kScreen, kReload, kAgain, kLoad, kImport, kExport };
  Kind kind;
  InputEvent input;  // a key or a click
  std::string name;  // of the key, the screen or the file
};

// The keys the scenario may name, by the browser's names for them.
std::optional<Key> NamedKey(const std::string& name) {
  static const std::map<std::string, Key> kNames = {
      {"Enter", keys::kEnter},       {"Escape", keys::kEsc},       {"Backspace", keys::kBackspace},
      {"F1", keys::kF1},             {"Insert", keys::kIns},       {"Delete", keys::kDel},
      {"Home", keys::kHome},         {"End", keys::kEnd},          {"ArrowLeft", keys::kLeft},
      {"ArrowRight", keys::kRight},  {"ArrowUp", keys::kUp},       {"ArrowDown", keys::kDown},
      {"PageUp", keys::kPgUp},       {"PageDown", keys::kPgDn},    {"Control+S", keys::kCtrlS},
      {"Control+P", keys::kCtrlP},   {"Alt+R", keys::kAltR},       {"Alt+L", keys::kAltL},
      {"Alt+X", keys::kAltX},
  };
  const auto found = kNames.find(name);
  if (found == kNames.end()) return std::nullopt;
  return found->second;
}

// The touch keys, by the PC key's name on each.
std::optional<Key> TouchKey(const std::string& name) {
  static const std::map<std::string, std::string> kBrowserNames = {
      {"Esc", "Escape"},     {"F1", "F1"},         {"ALT+R", "Alt+R"},   {"CTRL+S", "Control+S"},
      {"CTRL+P", "Control+P"}, {"ALT+L", "Alt+L"}, {"ALT+X", "Alt+X"},   {"Ins", "Insert"},
      {"Backspace", "Backspace"}, {"Left", "ArrowLeft"}, {"Right", "ArrowRight"},
      {"Up", "ArrowUp"},     {"Down", "ArrowDown"}, {"Enter", "Enter"},
  };
  if (name == "Space") return Key::Char(' ');
  const auto found = kBrowserNames.find(name);
  if (found == kBrowserNames.end()) return std::nullopt;
  return NamedKey(found->second);
}

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<Step> ReadScenario(std::istream& in) {
  std::vector<Step> steps;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t blank = line.find(' ');
    const std::string verb = line.substr(0, blank);
    const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
    if (verb == "type" || verb == "soft") {
      for (char c : rest) steps.push_back({Step::Kind::kInput, Key::Char(static_cast<std::uint8_t>(c)), ""});
    } else if (verb == "key" || verb == "touch") {
      const std::optional<Key> key = verb == "key" ? NamedKey(rest) : TouchKey(rest);
      if (!key) throw std::runtime_error("no such key: " + rest);
      steps.push_back({Step::Kind::kInput, *key, rest});
    } else if (verb == "click" || verb == "tap") {
      Click click;
      std::istringstream cell(rest);
      if (!(cell >> click.row >> click.col)) throw std::runtime_error("no such cell: " + rest);
      steps.push_back({Step::Kind::kInput, click, rest});
    } else if (verb == "screen") {
      steps.push_back({Step::Kind::kScreen, {}, rest});
    } else if (verb == "reload") {
      steps.push_back({Step::Kind::kReload, {}, ""});
    } else if (verb == "again") {
      steps.push_back({Step::Kind::kAgain, {}, ""});
    } else if (verb == "load") {
      steps.push_back({Step::Kind::kLoad, {}, rest});
    } else if (verb == "import") {
      steps.push_back({Step::Kind::kImport, {}, rest});
    } else if (verb == "export") {
      steps.push_back({Step::Kind::kExport, {}, ""});
    } else if (verb != "screenshot" && verb != "keyboard") {
      throw std::runtime_error("no such step: " + line);
    }
  }
  return steps;
}

std::string JsonText(const std::string& text) {
  std::string json = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      json += escaped;
    } else {
      json += c;
    }
  }
  return json + "\"";
}

// Thrown out of the program's wait for a key when the page is loaded again:
// the run is dropped where it stands, as the browser drops it.
struct Reloaded {};

// The scenario's keys for the program, and the screen as presented to it.
class ScenarioBackend : public HeadlessBackend {
 public:
  ScenarioBackend(std::vector<Step> steps, std::filesystem::path folder, MemoryFileSystem& files)
      : steps_(std::move(steps)), folder_(std::move(folder)), files_(files) {}

  void WriteCell(int row, int col, std::uint8_t ch, std::uint8_t attr) override {
    cells_[row - 1][col - 1] = {ch, attr};
  }
  void PlaceCursor(TextCursor cursor) override { cursor_ = cursor; }
  std::optional<InputEvent> ReadInput(int /*timeoutMs*/) override {
    TakeScreens();
    while (next_ < steps_.size() && steps_[next_].kind == Step::Kind::kExport) {
      ++next_;
      RunBatch({"/EXPORT"});
    }
    if (next_ == steps_.size()) throw ScriptExhausted();
    const Step& step = steps_[next_++];
    if (step.kind == Step::Kind::kReload) throw Reloaded();
    if (step.kind == Step::Kind::kLoad) {
      // The page asks the program to end, as the system would, and starts
      // it again on the new file.
      files_.SetFile("KORVAN.INI", FileBytes(folder_ / step.name));
      stopRequested_ = true;
      return std::nullopt;
    }
    if (step.kind == Step::Kind::kImport) {
      // The list goes into the files now, the import runs once the program
      // has ended.
      files_.SetFile(step.name, FileBytes(folder_ / step.name));
      importing_ = step.name;
      stopRequested_ = true;
      return std::nullopt;
    }
    if (step.kind != Step::Kind::kInput) {
      throw std::runtime_error("not a step while the program runs");
    }
    Advance(1);
    return step.input;
  }
  bool TerminationRequested() override { return stopRequested_; }
  void Tone(int pitchHz, double durationMs) override {
    HeadlessBackend::Tone(pitchHz, durationMs);
    soundsMs_.push_back(durationMs);
  }
  void PlayTones(const std::vector<ToneSpan>& tones) override {
    HeadlessBackend::PlayTones(tones);
    // Added up the way the square wave adds them, so that the browser can
    // tell the exact number of samples.
    double ms = 0;
    for (const ToneSpan& tone : tones) {
      ms += tone.soundMs;
      ms += tone.silenceMs;
    }
    soundsMs_.push_back(ms);
  }

  // After a run ended by itself: its last screens, then whether the page is
  // to start the program again.
  bool StartsAgain() {
    if (stopRequested_) {  // a file was loaded or a list is to be imported
      stopRequested_ = false;
      if (!importing_.empty()) RunBatch({"/IMPORT", importing_});
      importing_.clear();
      return true;
    }
    TakeScreens();
    if (next_ == steps_.size()) return false;
    const Step& step = steps_[next_++];
    if (step.kind != Step::Kind::kAgain) throw std::runtime_error("the program has ended here");
    return true;
  }

  std::string Json() const {
    return "{\"screens\": [" + screens_ + "],\n\"reports\": [" + reports_ + "]}\n";
  }

 private:
  struct ShownCell {
    std::uint8_t ch = ' ';
    std::uint8_t attr = 0x07;
  };

  // As the page runs a batch mode: on the kept files, its output and then its
  // errors as one report.
  void RunBatch(const std::vector<std::string>& arguments) {
    KeptText out, err;
    ChannelMemory memory;
    BatchContext context{files_, memory, LocalTime(), out, err};
    const int status = RunBatchCommand(ReadCommandLine(arguments), context);
    reports_ += (reports_.empty() ? "" : ",\n") +
                ("{\"status\": " + std::to_string(status) +
                 ", \"text\": " + JsonText(out.Text() + err.Text()) + "}");
  }

  void TakeScreens() {
    while (next_ < steps_.size() && steps_[next_].kind == Step::Kind::kScreen) {
      TakeScreen(steps_[next_++].name);
    }
  }

  void TakeScreen(const std::string& name) {
    std::string rows, attrs;
    for (int r = 0; r < Console::kRows; ++r) {
      std::string text, bytes;
      for (int c = 0; c < Console::kColumns; ++c) {
        text += static_cast<char>(cells_[r][c].ch);
        bytes += (c ? "," : "") + std::to_string(cells_[r][c].attr);
      }
      rows += (r ? ",\n  " : "") + JsonText(Cp437ToUtf8(text));
      attrs += (r ? ",\n  " : "") + ("[" + bytes + "]");
    }
    std::string sounds;
    for (double ms : soundsMs_) {
      char number[32];
      std::snprintf(number, sizeof number, "%.17g", ms);
      sounds += (sounds.empty() ? "" : ", ") + std::string(number);
    }
    soundsMs_.clear();
    char cursor[128];
    std::snprintf(cursor, sizeof cursor,
                  "{\"row\": %d, \"col\": %d, \"visible\": %s, \"start\": %d, \"stop\": %d}",
                  cursor_.row, cursor_.col, cursor_.visible ? "true" : "false",
                  cursor_.startLine, cursor_.stopLine);
    screens_ += (screens_.empty() ? "" : ",\n") + ("{\"name\": " + JsonText(name) +
                ",\n \"rows\": [" + rows + "],\n \"attrs\": [" + attrs + "],\n \"cursor\": " +
                cursor + ",\n \"soundsMs\": [" + sounds + "]}");
  }

  std::vector<Step> steps_;
  std::filesystem::path folder_;
  MemoryFileSystem& files_;
  std::size_t next_ = 0;
  bool stopRequested_ = false;
  ShownCell cells_[Console::kRows][Console::kColumns];
  TextCursor cursor_;
  std::string screens_;
  std::string reports_;
  std::string importing_;  // the list to import once the program has ended
  std::vector<double> soundsMs_;
};

// One visit to the page after the other, on the same kept files.
void RunScenario(ScenarioBackend& backend, MemoryFileSystem& files) {
  for (bool running = true; running;) {
    ProgramState state = MakeProgramState();
    Console console(backend);
    Program program{console, files, state};
    try {
      MainLoop(program);
      running = backend.StartsAgain();
    } catch (const Reloaded&) {
    }
  }
}

}  // namespace
}  // namespace korvan

int main(int argc, char** argv) {
  using namespace korvan;
  if (argc != 3) {
    std::cerr << "usage: korvan_web_reference SCENARIO FILES\n";
    return 2;
  }
  try {
    const std::filesystem::path scenario = argv[1];
    const std::filesystem::path output = argv[2];
    std::istringstream in(FileBytes(scenario));
    MemoryFileSystem files;
    ScenarioBackend backend(ReadScenario(in), scenario.parent_path(), files);
    RunScenario(backend, files);
    std::filesystem::create_directories(output);
    for (const std::string& name : files.FileNames()) {
      std::ofstream(output / name, std::ios::binary) << *files.FileBytes(name);
    }
    std::cout << backend.Json();
  } catch (const std::exception& error) {
    std::cerr << "korvan_web_reference: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
