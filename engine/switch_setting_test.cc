/*
 * Checks that switches move independently, and that switches 14 and 15 alone choose the band.
 */
#include "engine/switch_setting.h"

#include <string>

#include <gtest/gtest.h>

namespace korvan {
namespace {

TEST(SwitchSettingTest, EachSwitchFlipsAloneAndCodeSwitchesCarryTheirBit) {
  for (int n = 1; n <= SwitchSetting::kSwitches; ++n) {
    SwitchSetting setting;
    setting.Flip(n);
    for (int m = 1; m <= SwitchSetting::kSwitches; ++m) EXPECT_EQ(setting.IsUp(m), m == n) << n;
    // Switch 1 is worth 4096 and switch 13 is worth 1; 14 and 15 leave the code at 0.
    EXPECT_EQ(setting.ChannelCode(), n <= 13 ? 1 << (13 - n) : 0) << n;
    setting.Flip(n);
    EXPECT_EQ(setting, SwitchSetting()) << n;
  }
}

TEST(SwitchSettingTest, SwitchesFourteenAndFifteenSelectTheBand) {
  const struct {
    bool switch14Up, switch15Up;
    const char* band;
  } cases[] = {{true, true, "low band"},
               {false, true, "middle band"},
               {true, false, "high band"},
               {false, false, ""}};
  for (const auto& c : cases) {
    SwitchSetting setting(kMaxChannelCode, BandPlan()[0]);  // code switches must not matter
    // Flipping to DOWN works only because the first band in the plan sets both switches UP.
    if (!c.switch14Up) setting.Flip(14);
    if (!c.switch15Up) setting.Flip(15);
    const Band* band = setting.SelectedBand();
    // A null band is shown as an empty name.
    EXPECT_EQ(std::string(band != nullptr ? band->name : ""), c.band);
  }
}

}  // namespace
}  // namespace korvan
