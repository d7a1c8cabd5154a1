// What every FileSystem must do, whatever keeps its files (the disk through
// POSIX or Win32, memory, the browser page). The cases are in
// file_system_contract_test.cc; the test of each file system runs them on
// fresh, empty instances of its own:
//   INSTANTIATE_TEST_SUITE_P(Name, FileSystemContract, ::testing::Values(&MakeMine));
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "files/file_system.h"

namespace korvan::testing {

// A file system under test with whatever it needs kept alive beside it (a
// scratch directory, a page), gone with it.
class FileSystemUnderTest {
 public:
  virtual ~FileSystemUnderTest() = default;
  virtual FileSystem& Files() = 0;
};

using FileSystemMaker = std::unique_ptr<FileSystemUnderTest> (*)();

class FileSystemContract : public ::testing::TestWithParam<FileSystemMaker> {
 protected:
  void SetUp() override { subject_ = GetParam()(); }
  FileSystem& files() { return subject_->Files(); }

 private:
  std::unique_ptr<FileSystemUnderTest> subject_;
};

}  // namespace korvan::testing
