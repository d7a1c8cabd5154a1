#include "files/page_file_system.h"

namespace korvan {

class PageOutputFile : public OutputFile {
 public:
  PageOutputFile(PageFileSystem& files, std::string name)
      : files_(files), name_(std::move(name)) {}
  ~PageOutputFile() override { Close(); }

  bool Write(std::string_view bytes) override {
    if (open_) files_.files_[name_].append(bytes);
    return open_;
  }
  bool Close() override {
    if (open_) files_.Finish(name_);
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

bool PageFileSystem::ReplaceWhole(const std::string& name, std::string_view bytes) {
  files_[name] = std::string(bytes);
  Finish(name);
  return true;
}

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
