/*
 * Builds the names of temporary files and reads the process id back out of them, so that
 * RemoveLeftovers can tell whose they are.
 */
#include <string>
#include <string_view>

#include "files/real_file_system.h"

namespace korvan {
namespace {

constexpr std::string_view kMark = ".~";

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string TemporaryName(const std::string& target, unsigned long process, int attempt) {
  return target + std::string(kMark) + std::to_string(process) + "-" + std::to_string(attempt);
}

// Gives 4242 for KORVAN.INI.~4242-0, and 0 for a name of another form. The last mark counts, as
// the target may contain one itself.
unsigned long ProcessOfTemporary(std::string_view name) {
  const std::size_t mark = name.rfind(kMark);
  if (mark == std::string_view::npos || mark == 0) return 0;
  const std::string_view rest = name.substr(mark + kMark.size());
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return 0;
  const std::string_view process = rest.substr(0, dash);
  // Nine digits always fit an unsigned long, so stoul cannot throw.
  if (!AllDigits(process) || !AllDigits(rest.substr(dash + 1)) || process.size() > 9) return 0;
  return std::stoul(std::string(process));
}

}  // namespace korvan
