// The box that tells of a file KORVAN could not read or write, or of lines
// it could not take: the words wrapped to the box, the box closed with ESC.
#pragma once

#include <string>
#include <vector>

#include "screen/console.h"

namespace korvan {

// `lines` are code page 437 text as they came, a file's bytes among them;
// each is wrapped to the box, and only so many are shown that the box fits
// the screen.
std::string FileNoticeText(const std::vector<std::string>& lines);
// Beeps, shows the box and returns after ESC with the screen as it was.
void ShowFileNotice(Console& console, const std::vector<std::string>& lines);

}  // namespace korvan
