// Key texts as the console hands them out: one character for ordinary keys,
// character 0 followed by the PC scan code for extended keys.
#pragma once

#include <string>

namespace korvan::keys {

inline std::string Extended(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

inline const std::string kBackspace(1, '\x08');
inline const std::string kEnter(1, '\r');
inline const std::string kEsc(1, '\x1b');
inline const std::string kCtrlP(1, '\x10');
inline const std::string kCtrlS(1, '\x13');
inline const std::string kSpace(1, ' ');

inline const std::string kF1 = Extended(59);
inline const std::string kHome = Extended(71);
inline const std::string kUp = Extended(72);
inline const std::string kPgUp = Extended(73);
inline const std::string kLeft = Extended(75);
inline const std::string kRight = Extended(77);
inline const std::string kEnd = Extended(79);
inline const std::string kDown = Extended(80);
inline const std::string kPgDn = Extended(81);
inline const std::string kIns = Extended(82);
inline const std::string kDel = Extended(83);
inline const std::string kAltR = Extended(19);
inline const std::string kAltL = Extended(38);
inline const std::string kAltX = Extended(45);

}  // namespace korvan::keys
