// The bytes of "101GUIDE.LST": every channel of the three bands with its
// switches, under a framed heading for each whole MHz.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace korvan {

inline const std::string kGuideFileName = "101GUIDE.LST";

// The whole guide, built in one buffer straight from the channel codes of
// each band. Now and then, and always at the top of each band, `progress`
// hears the frequency ("###.####") of the line just put, so that a screen can
// count up while the guide grows.
std::string GuideText(const std::function<void(std::string_view)>& progress);

}  // namespace korvan
