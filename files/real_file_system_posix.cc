#include "files/real_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "files/ignore_failure.h"

namespace korvan {
namespace {

// What one read takes: a settings file or a sheet in a few.
constexpr std::size_t kReadPiece = 16 * 1024;

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Closes `fd` and keeps the errno of an earlier failure when there was one.
[[nodiscard]] bool CloseKeepingErrno(int fd, bool ok) {
  const int saved = errno;
  const bool closed = ::close(fd) == 0;
  if (!ok) errno = saved;
  return ok && closed;
}

class RealOutputFile : public OutputFile {
 public:
  RealOutputFile(int fd, std::string& lastError) : fd_(fd), lastError_(lastError) {}
  ~RealOutputFile() override {
    IgnoreFailure(Close(), "a file given up without Close has nobody left to tell");
  }

  bool Write(std::string_view bytes) override {
    if (fd_ < 0 || failed_) return false;
    if (!WriteAll(fd_, bytes)) Fail();
    return !failed_;
  }

  bool Close() override {
    if (fd_ < 0) return !failed_;
    if (::close(fd_) != 0 && !failed_) Fail();
    fd_ = -1;
    return !failed_;
  }

 private:
  void Fail() {
    failed_ = true;
    lastError_ = std::strerror(errno);
  }

  int fd_;
  std::string& lastError_;
  bool failed_ = false;
};

class RealInputFile : public InputFile {
 public:
  RealInputFile(int fd, std::string& lastError) : fd_(fd), lastError_(lastError) {}
  ~RealInputFile() override {
    IgnoreFailure(::close(fd_) == 0, "closing a file read from loses nothing");
  }

  bool Read(std::string& piece) override {
    piece.resize(kInputPiece);
    for (;;) {
      const ssize_t got = ::read(fd_, piece.data(), piece.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        lastError_ = std::strerror(errno);
        piece.clear();
        return false;
      }
      piece.resize(static_cast<std::size_t>(got));
      return true;
    }
  }

 private:
  // Large enough that a read costs little beside the bytes, small enough
  // that a file of any size costs no memory to speak of.
  static constexpr std::size_t kInputPiece = 256 * 1024;

  int fd_;
  std::string& lastError_;
};

}  // namespace

RealFileSystem::RealFileSystem(std::string directory) : directory_(std::move(directory)) {}

std::string RealFileSystem::PathOf(const std::string& name) const {
  return directory_.empty() ? name : directory_ + "/" + name;
}

bool RealFileSystem::Failed() {
  lastError_ = std::strerror(errno);
  return false;
}

bool RealFileSystem::Exists(const std::string& name) {
  struct stat info;
  return ::stat(PathOf(name).c_str(), &info) == 0;
}

std::optional<std::string> RealFileSystem::ReadAll(const std::string& name) {
  const int fd = ::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Failed();
    return std::nullopt;
  }
  // Read straight into the text, sized to the file and a byte more so that
  // the read that meets the end needs no room of its own.
  struct stat info;
  const bool sized = ::fstat(fd, &info) == 0 && info.st_size > 0;
  std::string bytes(sized ? static_cast<std::size_t>(info.st_size) + 1 : kReadPiece, '\0');
  std::size_t held = 0;
  for (;;) {
    if (held == bytes.size()) bytes.resize(2 * bytes.size());
    const ssize_t got = ::read(fd, bytes.data() + held, bytes.size() - held);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      IgnoreFailure(CloseKeepingErrno(fd, false), "the read has failed already");
      Failed();
      return std::nullopt;
    }
    held += static_cast<std::size_t>(got);
  }
  IgnoreFailure(::close(fd) == 0, "every byte is read; closing a file read from loses nothing");
  bytes.resize(held);
  return bytes;
}

std::unique_ptr<InputFile> RealFileSystem::Open(const std::string& name) {
  const int fd = ::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Failed();
    return nullptr;
  }
  return std::make_unique<RealInputFile>(fd, lastError_);
}

bool RealFileSystem::Holds(const std::string& name, std::string_view bytes) {
  const int fd = ::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info;
  bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::uintmax_t>(info.st_size) == bytes.size();
  char piece[kReadPiece];
  while (same) {
    const ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // The end, where every byte has matched, or a failed read.
      same = got == 0 && bytes.empty();
      break;
    }
    const auto length = static_cast<std::size_t>(got);
    same = length <= bytes.size() && std::memcmp(piece, bytes.data(), length) == 0;
    bytes.remove_prefix(std::min(length, bytes.size()));
  }
  IgnoreFailure(::close(fd) == 0, "closing a file read from loses nothing");
  return same;
}

std::optional<std::string> RealFileSystem::WriteBeside(const std::string& name,
                                                       std::string_view bytes) {
  const std::string path = PathOf(name);
  struct stat old;
  const bool hadOld = ::stat(path.c_str(), &old) == 0;
  // A write-protected file stays as it is, as it would if written in place;
  // a folder cannot be renamed over, so it is refused before anything is
  // written rather than at the rename.
  if (hadOld && S_ISDIR(old.st_mode)) errno = EISDIR;
  if (hadOld && (S_ISDIR(old.st_mode) || ::access(path.c_str(), W_OK) != 0)) {
    Failed();
    return std::nullopt;
  }
  // The file sits beside the old one, so the rename cannot cross file
  // systems and either leaves the old file or puts the whole new one.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = name + ".~" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    fd = ::open(PathOf(temporary).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt == 99)) {
      Failed();
      return std::nullopt;
    }
  }
  const bool ok = (!hadOld || ::fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, bytes) &&
                  ::fsync(fd) == 0;
  if (CloseKeepingErrno(fd, ok)) return temporary;
  Failed();
  IgnoreFailure(Remove(temporary), "the failure told is the write's; a leftover harms no file");
  return std::nullopt;
}

bool RealFileSystem::Rename(const std::string& from, const std::string& to) {
  return ::rename(PathOf(from).c_str(), PathOf(to).c_str()) == 0 || Failed();
}

bool RealFileSystem::Remove(const std::string& name) {
  return ::unlink(PathOf(name).c_str()) == 0 || Failed();
}

bool RealFileSystem::Append(const std::string& name, std::string_view bytes) {
  const int fd = ::open(PathOf(name).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return Failed();
  if (!CloseKeepingErrno(fd, WriteAll(fd, bytes))) return Failed();
  return true;
}

std::unique_ptr<OutputFile> RealFileSystem::Create(const std::string& name) {
  const int fd = ::open(PathOf(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    Failed();
    return nullptr;
  }
  return std::make_unique<RealOutputFile>(fd, lastError_);
}

}  // namespace korvan
