/*
 * Cuts the column picture's leading blanks and adds the unit; needs one non-blank character.
 */
#include "views/megahertz_words.h"

#include "engine/codec.h"

namespace korvan {

std::string MegahertzWords(double frequency) {
  const std::string picture = FormatFrequency(frequency);
  return picture.substr(picture.find_first_not_of(' ')) + " MHz";
}

}  // namespace korvan
