// What the global keys of the frequency field do on the panel.
#pragma once

#include "panel/program.h"
#include "ui/line_editor.h"

namespace korvan {

class PanelHotKeys : public HotKeyTargets {
 public:
  explicit PanelHotKeys(Program& program) : program_(program) {}

  void ShowHelp() override;
  void ShowRanges() override;
  // A session header each time logging goes on; nothing when it goes off.
  void ToggleLogging() override;
  void ReverseLookup() override;
  // ALT+X in the viewer leaves the program.
  void ViewProgramming() override;
  void SaveFrequency() override;
  double LastFrequency() const override { return program_.state.lastFrequency; }

 private:
  Program& program_;
};

}  // namespace korvan
