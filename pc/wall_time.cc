#include "pc/wall_time.h"

#include <cstdio>

namespace korvan {
namespace {

// A field of the clock in two places with a leading zero: month, day, hour,
// minute, second.
std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n % 100);
  return text;
}

}  // namespace

std::string DateText(const WallTime& t) {
  char year[8];
  std::snprintf(year, sizeof year, "%04d", t.year % 10000);
  return TwoDigits(t.month) + "-" + TwoDigits(t.day) + "-" + year;
}

std::string TimeText(const WallTime& t) {
  return TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

}  // namespace korvan
