// The files of KORVAN running in a browser page: held in memory for the run
// and handed to the page whole each time one is complete, so that the page
// can keep them for the next visit and offer them as downloads.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "files/file_system.h"

namespace korvan {

// Where the page takes a file's new content. Keeping happens behind the
// program's back, so it has nothing to answer.
class PageStore {
 public:
  virtual ~PageStore() = default;
  virtual void Keep(const std::string& name, std::string_view bytes) = 0;
};

class PageFileSystem : public FileSystem {
 public:
  // `files` are the ones the page kept from earlier visits.
  PageFileSystem(std::map<std::string, std::string> files, PageStore& store);

  bool Exists(const std::string& name) override { return files_.count(name) != 0; }
  FileResult<std::string> ReadAll(const std::string& name) override;
  // A file written beside stays out of the page's sight until it is renamed
  // into place; only such a file can be removed, since the page keeps every
  // file it has been given.
  FileResult<std::string> WriteBeside(const std::string& name, std::string_view bytes) override;
  FileStatus Rename(const std::string& from, const std::string& to) override;
  FileStatus Remove(const std::string& name) override;
  FileStatus Append(const std::string& name, std::string_view bytes) override;

 private:
  void Finish(const std::string& name) { store_.Keep(name, files_[name]); }

  std::map<std::string, std::string> files_;
  std::map<std::string, std::string> beside_;
  PageStore& store_;
};

}  // namespace korvan
