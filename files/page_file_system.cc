/*
 * Keeps finished files in one map and files awaiting a rename in another, answers reads from
 * memory, and hands a file's whole content to the page store after an append, a rename or the
 * close of an output file. An output file writes straight into the file system's map. The file
 * system must therefore outlive it, since even dropping it unclosed reaches back.
 */
#include "files/page_file_system.h"

namespace korvan {

class PageOutputFile : public OutputFile {
 public:
  PageOutputFile(PageFileSystem& files, std::string name)
      : files_(files), name_(std::move(name)) {}
  ~PageOutputFile() override { Close(); }

  bool Write(std::string_view bytes) override {
    // Looked up by name on each write, so no reference into the map is held between writes;
    // readers see the partial text at once.
    if (open_) files_.files_[name_].append(bytes);
    return open_;
  }
  bool Close() override {
    if (open_) files_.Finish(name_);
    // Makes the destructor's Close do nothing after an explicit one, so the page gets the file
    // once.
    open_ = false;
    return true;
  }

 private:
  PageFileSystem& files_;
  std::string name_;
  bool open_ = true;
};

PageFileSystem::PageFileSystem(std::map<std::string, std::string> files, PageStore& store)
    : files_(std::move(files)), store_(store) {}

std::optional<std::string> PageFileSystem::ReadAll(const std::string& name) {
  const auto found = files_.find(name);
  if (found == files_.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> PageFileSystem::WriteBeside(const std::string& name,
                                                       std::string_view bytes) {
  const std::string temporary = name + ".~new";
  beside_[temporary] = std::string(bytes);
  return temporary;
}

bool PageFileSystem::Rename(const std::string& from, const std::string& to) {
  // A file written beside is preferred over a finished one of the same name.
  auto& source = beside_.count(from) != 0 ? beside_ : files_;
  const auto found = source.find(from);
  if (found == source.end()) return false;
  files_[to] = std::move(found->second);
  source.erase(found);
  Finish(to);
  return true;
}

bool PageFileSystem::Remove(const std::string& name) { return beside_.erase(name) != 0; }

bool PageFileSystem::Append(const std::string& name, std::string_view bytes) {
  files_[name].append(bytes);
  Finish(name);
  return true;
}

std::unique_ptr<OutputFile> PageFileSystem::Create(const std::string& name) {
  files_[name].clear();
  return std::make_unique<PageOutputFile>(*this, name);
}

}  // namespace korvan
