// Local wall-clock time as the clock services hand it out, and the two texts
// that the files and the screen write of it.
#pragma once

#include <string>

namespace korvan {

struct WallTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// "MM-DD-YYYY", the date as the PC's clock writes it.
std::string DateText(const WallTime& t);
// "HH:MM:SS".
std::string TimeText(const WallTime& t);

}  // namespace korvan
