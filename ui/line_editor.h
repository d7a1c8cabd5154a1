// The one-row input field through which every typed text is read.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "screen/console.h"
#include "screen/input_event.h"

namespace korvan {

// What the caller made of a key or click that the field has no use for.
enum class HookAnswer {
  kNotMine,     // dropped; the field goes on as it was
  kUsed,        // acted on; the field is redrawn over whatever the action left
  kLeaveField,  // the field ends at once, as left
};

// Offered every key and click the field does not handle itself, and Enter on
// a blank field. An empty hook takes nothing.
using FieldHook = std::function<HookAnswer(const InputEvent&)>;

struct FieldResult {
  enum class Ending {
    kFinished,  // Enter; `text` holds the content without its surrounding blanks
    kLeft,      // the hook asked to leave, or the program to end; `text` is empty
  };
  Ending ending = Ending::kFinished;
  std::string text;
  bool operator==(const FieldResult&) const = default;
};

// Edits a field of `width` cells at row, col (0 = the cursor's row or column)
// that takes only the characters in `allowed`. The field's own keys are the
// editing keys, Enter and the allowed characters; whatever else comes is
// offered to `hook`, so that no key is both typed and acted on. Enter on a
// blank field that the hook does not take finishes the field with "".
FieldResult EditField(Console& console, int row, int col, int width, std::string_view allowed,
                      std::string_view initial, const FieldHook& hook = {});

}  // namespace korvan
