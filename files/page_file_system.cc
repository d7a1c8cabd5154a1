/*
 * Holds two sets of whole files in memory: finished ones, which Exists and ReadAll see, and ones
 * written beside, which wait under a temporary name. Rename moves a waiting file among the
 * finished; it and Append then hand the page the complete content.
 */
#include "files/page_file_system.h"

namespace korvan {
namespace {

const FileError kNoSuchFile{"No such file or directory"};

}  // namespace

PageFileSystem::PageFileSystem(std::map<std::string, std::string> files, PageStore& store)
    : files_(std::move(files)), store_(store) {}

FileResult<std::string> PageFileSystem::ReadAll(const std::string& name) {
  const auto found = files_.find(name);
  if (found == files_.end()) return kNoSuchFile;
  return found->second;
}

FileResult<std::string> PageFileSystem::WriteBeside(const std::string& name,
                                                    std::string_view bytes) {
  const std::string temporary = name + ".~new";
  beside_[temporary] = std::string(bytes);
  return temporary;
}

FileStatus PageFileSystem::Rename(const std::string& from, const std::string& to) {
  auto& source = beside_.count(from) != 0 ? beside_ : files_;
  const auto found = source.find(from);
  if (found == source.end()) return kNoSuchFile;
  // Inserting into a std::map leaves its iterators valid, so found still points at the entry to
  // erase even when source is files_ itself.
  files_[to] = std::move(found->second);
  source.erase(found);
  Finish(to);
  return Succeeded();
}

FileStatus PageFileSystem::Remove(const std::string& name) {
  if (beside_.erase(name) == 0) return kNoSuchFile;
  return Succeeded();
}

FileStatus PageFileSystem::Append(const std::string& name, std::string_view bytes) {
  files_[name].append(bytes);
  Finish(name);
  return Succeeded();
}

}  // namespace korvan
