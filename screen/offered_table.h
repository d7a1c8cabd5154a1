// A table offered beside the screen for as long as this lives, so that it is
// withdrawn on every way the screen that shows it ends (ESC, or ALT+X on the
// way out). What the table is, its caption, is said as it opens, as a box's
// words are.
#pragma once

#include "screen/console.h"
#include "screen/narration.h"

namespace korvan {

class OfferedTable {
 public:
  OfferedTable(Console& console, TextTable table) : console_(console) {
    Sentences caption{{table.caption}};
    console_.Narrate(std::move(table));
    console_.Narrate(std::move(caption));
  }
  ~OfferedTable() { console_.Narrate(TableClosed{}); }
  OfferedTable(const OfferedTable&) = delete;
  OfferedTable& operator=(const OfferedTable&) = delete;

 private:
  Console& console_;
};

}  // namespace korvan
