// KORVSET.HTML as /COMPILE writes it for 16 channels with the longest tags,
// printed by headless Chromium on Letter and on A4: one portrait page each,
// with the channels' text on it; and a screenshot of the page on screen.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "channels/settings_file.h"
#include "testing/child_process.h"
#include "testing/scratch_directory.h"

namespace korvan::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::seconds kPatience(120);
const std::string kKorvan = std::string(KORVAN_BINARY_DIR) + "/korvan";

// The widest tags there are, one that HTML would take for markup, and a
// letter from beyond ASCII.
ChannelMemory FullTable() {
  const double frequencies[] = {146.52, 10.745, 51.7,     143.745, 184.7, 409.6625,
                                512.05, 30.005, 146.0,    155.25,  460.0125, 27.1,
                                162.55, 453.3,  154.43,   151.82};
  ChannelMemory memory;
  for (int channel = 1; channel <= 16; ++channel) {
    memory.Slot(channel).frequency = frequencies[channel - 1];
    memory.Slot(channel).SetTag(std::string(50, channel % 2 ? 'W' : 'M'));
  }
  memory.Slot(2).SetTag("<b>&\" Fire");
  memory.Slot(3).SetTag("Polizei S\x81" "d");
  return memory;
}

bool IsCompletePdf(const std::string& path) {
  const std::string bytes = FileBytes(path);
  const std::size_t tail = bytes.size() - std::min<std::size_t>(bytes.size(), 32);
  return bytes.rfind("%PDF-", 0) == 0 && bytes.find("%%EOF", tail) != std::string::npos;
}

bool IsCompletePng(const std::string& path) {
  const std::string bytes = FileBytes(path);
  const std::string end("IEND\xAE\x42\x60\x82", 8);
  return bytes.rfind("\x89PNG\r\n\x1A\n", 0) == 0 && bytes.size() > end.size() &&
         bytes.compare(bytes.size() - end.size(), end.size(), end) == 0;
}

class SheetPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The configure adds this test only where it found Chromium.
    const auto chromium = FindOnPath("chromium");
    ASSERT_TRUE(chromium) << "chromium is not on PATH";
    chromium_ = *chromium;
    output_ = KORVAN_OUTPUT_DIR;
    fs::create_directories(output_);
  }

  // Runs Chromium on `page` until `output` is complete, with a profile and a
  // home of its own (it keeps its crash reports and settings there, not in
  // the user's) and no extensions (as root it would make their folder beside
  // its program); without the sandbox, as the page's tests run it: the
  // sandbox needs a user other than root and user namespaces, which a chroot
  // does not give, and the page printed is KORVAN's own.
  void RunChromium(const std::string& page, const std::string& outputFlag,
                   const std::string& output, bool (*complete)(const std::string&),
                   const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {
        chromium_, "--headless", "--disable-gpu", "--no-first-run", "--disable-extensions",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--no-pdf-header-footer", "--user-data-dir=" + directory_ + "/profile-" + outputFlag,
        "--no-sandbox", outputFlag + "=" + output};
    arguments.insert(arguments.end(), more.begin(), more.end());
    arguments.push_back("file://" + page);
    const std::string log = directory_ + "/chromium" + outputFlag + ".log";
    const std::string home = directory_ + "/home";
    const std::vector<std::string> environment = EnvironmentWith(
        {"HOME=", "XDG_CONFIG_HOME=", "XDG_CACHE_HOME=", "XDG_DATA_HOME="},
        {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/.config",
         "XDG_CACHE_HOME=" + home + "/.cache", "XDG_DATA_HOME=" + home + "/.local/share"});
    ChildProcess browser(arguments, {.directory = directory_,
                                     .environment = environment,
                                     .output = log,
                                     .ownGroup = true});
    ASSERT_TRUE(browser.WaitUntil([&] { return complete(output); }, kPatience))
        << "no " << output << " from Chromium:\n" << FileBytes(log);
  }

  std::string PdfInfo(const std::string& pdf) {
    return OutputOf({"pdfinfo", pdf}, directory_).value_or("pdfinfo failed");
  }

  std::string chromium_;
  ScratchDirectory scratch_;
  const std::string directory_ = scratch_.path().string();
  std::string output_;
};

TEST_F(SheetPrintTest, SixteenChannelsPrintOnOnePortraitPageOfLetterAndOfA4) {
  std::ofstream(directory_ + "/" + kSettingsFileName, std::ios::binary)
      << SettingsFileText(FullTable());
  ChildProcess korvan({kKorvan, "/COMPILE"},
                      {.directory = directory_, .output = directory_ + "/korvan.log"});
  ASSERT_EQ(korvan.WaitForExit(kPatience), 0) << FileBytes(directory_ + "/korvan.log");
  const std::string page = directory_ + "/KORVSET.HTML";
  const std::string html = FileBytes(page);
  ASSERT_NE(html.find("size: portrait;"), std::string::npos);

  // The page leaves the paper to the printer; Chromium's own is Letter. For
  // A4 the same page names it.
  const std::string a4Page = directory_ + "/KORVSET-A4.html";
  std::string a4 = html;
  a4.replace(a4.find("size: portrait;"), 15, "size: A4 portrait;");
  std::ofstream(a4Page, std::ios::binary) << a4;

  struct Paper {
    std::string page, pdf, size;
  };
  const Paper papers[] = {
      {page, output_ + "/KORVSET-letter.pdf", "612 x 792 pts (letter)"},
      {a4Page, output_ + "/KORVSET-a4.pdf", "594.96 x 841.92 pts (A4)"},
  };
  for (const Paper& paper : papers) {
    SCOPED_TRACE(paper.size);
    fs::remove(paper.pdf);
    RunChromium(paper.page, "--print-to-pdf", paper.pdf, IsCompletePdf);
    const std::string info = PdfInfo(paper.pdf);
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Page size:       " + paper.size), std::string::npos) << info;
    const std::string text =
        OutputOf({"pdftotext", "-layout", paper.pdf, "-"}, directory_).value_or("");
    for (const char* shown : {"146.5200", "10.7450", "512.0500", "151.8200", "<b>&\" Fire",
                              "Polizei Süd", "scan delay, either way"}) {
      EXPECT_NE(text.find(shown), std::string::npos) << shown << " not in\n" << text;
    }
  }
  // What it looks like printed, in grey, for a person to check.
  OutputOf({"pdftoppm", "-r", "80", "-gray", "-png", "-singlefile", papers[0].pdf,
            output_ + "/KORVSET-letter-print"},
           directory_);

  const std::string screenshot = output_ + "/KORVSET-screen.png";
  fs::remove(screenshot);
  RunChromium(page, "--screenshot", screenshot, IsCompletePng, {"--window-size=1000,1300"});
  const std::string png = FileBytes(screenshot);
  // The picture is as large as the window asked for: width and height in the
  // PNG header, big-endian.
  auto number = [&](std::size_t at) {
    long value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
      value = value * 256 + static_cast<unsigned char>(png[i]);
    }
    return value;
  };
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(number(16), 1000);
  EXPECT_EQ(number(20), 1300);
}

}  // namespace
}  // namespace korvan::testing
