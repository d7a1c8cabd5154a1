// The bytes of "101GUIDE.LST": every channel of the three bands with its
// switches, under a framed heading for each whole MHz.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/switch_setting.h"

namespace korvan {

inline const std::string kGuideFileName = "101GUIDE.LST";

// Hands the guide to `out` piece by piece and calls `progress` with each
// frequency as the guide prints it ("###.####") just before its line goes out. Stops at the first piece that
// `out` refuses and answers false then.
bool WriteGuide(const std::function<bool(std::string_view)>& out,
                const std::function<void(std::string_view)>& progress);

// The heading block of one whole MHz, without the form-feed line before it.
std::string GuideHeading(int wholeMhz);
// One frequency ("###.####") with its switches: 70 characters and CR LF.
std::string GuideLine(std::string_view picture, const SwitchSetting& setting);

}  // namespace korvan
