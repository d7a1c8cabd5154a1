// Any bytes from a terminal, in any of its ways of reporting keys and with
// any pauses between them: decoding must neither crash nor hang, no key or
// click may come without a byte behind it, and once the bytes stop every
// unfinished sequence must settle, leaving nothing waiting.
#include <cstddef>
#include <cstdint>

#include "term/key_decoder.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korvan;
  if (size == 0) return 0;
  // The first byte picks UTF-8, the way keys are reported after the next
  // device attributes, and whether the bytes come far apart.
  const std::uint8_t mode = data[0];
  KeyDecoder decoder((mode & 1) != 0, {keys::kAltR, keys::kAltX});
  decoder.SwitchAtNextAttributes(static_cast<KeyReports>((mode >> 1) % 3));
  const std::int64_t gapMs = (mode & 8) != 0 ? KeyDecoder::kSettleMs + 1 : 1;
  FuzzCheck(!decoder.Next(0).has_value());

  std::size_t decoded = 0;
  std::int64_t now = 0;
  for (std::size_t i = 1; i < size; ++i) {
    now += gapMs;
    decoder.Feed(data[i], now);
    while (decoder.Next(now)) ++decoded;
    while (decoder.NextReport()) ++decoded;
    FuzzCheck(decoded <= i);
  }
  now += KeyDecoder::kSettleMs + 1;
  while (decoder.Next(now)) ++decoded;
  while (decoder.NextReport()) ++decoded;
  FuzzCheck(decoded <= size - 1);
  FuzzCheck(decoder.MsUntilSettled(now) == -1);
  FuzzCheck(!decoder.Next(now + 1000).has_value());
  return 0;
}
