/*
 * Hands the command tail to the batch mode check and, if it matches, runs the batch on real files
 * and an empty channel memory.
 */
#include <cstdio>
#include <iostream>

#include "channels/channel_memory.h"
#include "console/console.h"
#include "console/real_file_system.h"
#include "panel/batch_mode.h"

int main(int argc, char** argv) {
  if (korvan::IsBatchModeRequested(korvan::MakeCommandTail(argc, argv))) {
    korvan::RealFileSystem files;
    korvan::ChannelMemory memory;
    return korvan::RunBatchMode(files, memory, std::cout, std::cerr);
  }
  std::puts("KORVAN: the interactive mode is not built yet.");
  return 0;
}
