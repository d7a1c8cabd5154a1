#include "files/real_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "files/ignore_failure.h"

namespace korvan {
namespace {

// What one read takes: a settings file or a sheet in a few.
constexpr std::size_t kReadPiece = 16 * 1024;
constexpr const char* kNotRegular = "Not a regular file";

FileError ErrnoError(int code = errno) { return {std::strerror(code)}; }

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

void CloseQuietly(int fd) {
  const int saved = errno;
  IgnoreFailure(::close(fd) == 0, "nothing was written through it, or the failure is told already");
  errno = saved;
}

// Why a file of this kind is no place for KORVAN's bytes, if it is none.
std::optional<FileError> RefusalOf(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return std::nullopt;
  if (S_ISDIR(info.st_mode)) return FileError{std::strerror(EISDIR), true};
  return FileError{kNotRegular, true};
}

// Opens a regular file. Opened without waiting, so that a FIFO or a device
// in its place is refused at once instead of blocking the program; the file
// then reads as any other.
FileResult<int> OpenRegular(const std::string& path, int flags, struct stat& info) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  // A FIFO nobody reads refuses a writer with "No such device or address".
  if (fd < 0 && errno == ENXIO) return FileError{kNotRegular, true};
  if (fd < 0 && errno == EISDIR) return FileError{std::strerror(EISDIR), true};
  if (fd < 0) return ErrnoError();
  if (::fstat(fd, &info) != 0) {
    const FileError error = ErrnoError();
    CloseQuietly(fd);
    return error;
  }
  if (const std::optional<FileError> refusal = RefusalOf(info)) {
    CloseQuietly(fd);
    return *refusal;
  }
  const int status = ::fcntl(fd, F_GETFL);
  IgnoreFailure(status >= 0 && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == 0,
                "a regular file never waits, with the flag or without");
  return fd;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is on the disk only once the folder that holds the name is:
// without this, a power cut soon after a save reported done could bring
// back the old file.
void SyncFolderOf(const std::string& path) {
  const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  IgnoreFailure(::fsync(fd) == 0, "some file systems cannot sync a folder; the rename is made");
  CloseQuietly(fd);
}

class RealInputFile : public InputFile {
 public:
  explicit RealInputFile(int fd) : fd_(fd) {}
  ~RealInputFile() override { CloseQuietly(fd_); }

  FileStatus Read(std::string& piece) override {
    piece.resize(kInputPiece);
    for (;;) {
      const ssize_t got = ::read(fd_, piece.data(), piece.size());
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        piece.clear();
        return ErrnoError();
      }
      piece.resize(static_cast<std::size_t>(got));
      return Succeeded();
    }
  }

 private:
  // Large enough that a read costs little beside the bytes, small enough
  // that a file of any size costs no memory to speak of.
  static constexpr std::size_t kInputPiece = 256 * 1024;

  int fd_;
};

// An advisory lock on the file itself, so that no lock file is left in the
// folder. A file the lock had to create for want of one is removed again
// when nothing was put in its place.
class PosixLock : public FileLock {
 public:
  PosixLock(int fd, std::string createdPath) : fd_(fd), createdPath_(std::move(createdPath)) {}
  ~PosixLock() override {
    struct stat held;
    struct stat now;
    if (!createdPath_.empty() && ::fstat(fd_, &held) == 0 &&
        ::stat(createdPath_.c_str(), &now) == 0 && now.st_ino == held.st_ino &&
        now.st_dev == held.st_dev && now.st_size == 0) {
      IgnoreFailure(::unlink(createdPath_.c_str()) == 0, "an empty file reads as no channels");
    }
    CloseQuietly(fd_);
  }

 private:
  int fd_;
  std::string createdPath_;
};

bool IsGone(unsigned long process) {
  return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

}  // namespace

RealFileSystem::RealFileSystem(std::string directory) : directory_(std::move(directory)) {}

std::string RealFileSystem::PathOf(const std::string& name) const {
  if (directory_.empty() || (!name.empty() && name.front() == '/')) return name;
  return directory_ + "/" + name;
}

std::string RealFileSystem::TargetOf(const std::string& name) const {
  const std::string path = PathOf(name);
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

bool RealFileSystem::Exists(const std::string& name) {
  struct stat info;
  return ::stat(PathOf(name).c_str(), &info) == 0;
}

FileResult<std::string> RealFileSystem::ReadAll(const std::string& name) {
  struct stat info;
  const FileResult<int> fd = OpenRegular(PathOf(name), O_RDONLY, info);
  if (!fd) return fd.Error();
  // Read straight into the text, sized to the file and a byte more so that
  // the read that meets the end needs no room of its own.
  const bool sized = info.st_size > 0;
  std::string bytes(sized ? static_cast<std::size_t>(info.st_size) + 1 : kReadPiece, '\0');
  std::size_t held = 0;
  for (;;) {
    if (held == bytes.size()) bytes.resize(2 * bytes.size());
    const ssize_t got = ::read(*fd, bytes.data() + held, bytes.size() - held);
    if (got == 0) break;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const FileError error = ErrnoError();
      CloseQuietly(*fd);
      return error;
    }
    held += static_cast<std::size_t>(got);
  }
  CloseQuietly(*fd);
  bytes.resize(held);
  return bytes;
}

FileResult<std::unique_ptr<InputFile>> RealFileSystem::Open(const std::string& name) {
  struct stat info;
  const FileResult<int> fd = OpenRegular(PathOf(name), O_RDONLY, info);
  if (!fd) return fd.Error();
  return std::unique_ptr<InputFile>(std::make_unique<RealInputFile>(*fd));
}

bool RealFileSystem::Holds(const std::string& name, std::string_view bytes) {
  struct stat info;
  const FileResult<int> fd = OpenRegular(PathOf(name), O_RDONLY, info);
  if (!fd) return false;
  bool same = static_cast<std::uintmax_t>(info.st_size) == bytes.size();
  char piece[kReadPiece];
  while (same) {
    const ssize_t got = ::read(*fd, piece, sizeof piece);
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
  CloseQuietly(*fd);
  return same;
}

FileResult<std::string> RealFileSystem::WriteBeside(const std::string& name,
                                                    std::string_view bytes) {
  const std::string target = TargetOf(name);
  struct stat old;
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  // A write-protected file stays as it is, as it would if written in place;
  // a folder cannot be renamed over, nor should a FIFO or a device be, so
  // they are refused before anything is written rather than at the rename.
  if (hadOld) {
    if (const std::optional<FileError> refusal = RefusalOf(old)) return *refusal;
    if (::access(target.c_str(), W_OK) != 0) return ErrnoError();
  }
  // The file sits beside the one it replaces, so the rename cannot cross
  // file systems and either leaves the old file or puts the whole new one.
  const std::string base = target == PathOf(name) ? name : target;
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    temporary = TemporaryName(base, static_cast<unsigned long>(::getpid()), attempt);
    fd = ::open(PathOf(temporary).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || attempt == 99)) return ErrnoError();
  }
  bool ok = (!hadOld || ::fchmod(fd, old.st_mode & 07777) == 0) && WriteAll(fd, bytes) &&
            ::fsync(fd) == 0;
  const int saved = errno;
  ok = ::close(fd) == 0 && ok;
  if (ok) return temporary;
  const FileError error = ErrnoError(saved != 0 ? saved : errno);
  IgnoreFailure(::unlink(PathOf(temporary).c_str()) == 0,
                "the failure told is the write's; a leftover goes at the next run");
  return error;
}

FileStatus RealFileSystem::Rename(const std::string& from, const std::string& to) {
  const std::string target = TargetOf(to);
  if (::rename(PathOf(from).c_str(), target.c_str()) != 0) return ErrnoError();
  SyncFolderOf(target);
  return Succeeded();
}

FileStatus RealFileSystem::Remove(const std::string& name) {
  if (::unlink(PathOf(name).c_str()) != 0) return ErrnoError();
  return Succeeded();
}

FileStatus RealFileSystem::Append(const std::string& name, std::string_view bytes) {
  struct stat info;
  const FileResult<int> fd = OpenRegular(PathOf(name), O_WRONLY | O_APPEND | O_CREAT, info);
  if (!fd) return fd.Error();
  const bool written = WriteAll(*fd, bytes);
  const int saved = errno;
  const bool closed = ::close(*fd) == 0;
  if (!written) return ErrnoError(saved);
  if (!closed) return ErrnoError();
  return Succeeded();
}

FileResult<std::unique_ptr<FileLock>> RealFileSystem::Lock(const std::string& name) {
  const std::string path = PathOf(name);
  for (;;) {
    bool created = false;
    struct stat info;
    FileResult<int> fd = OpenRegular(path, O_RDONLY, info);
    if (!fd && errno == ENOENT) {
      fd = OpenRegular(path, O_RDONLY | O_CREAT | O_EXCL, info);
      if (!fd && errno == EEXIST) continue;
      created = fd.Ok();
    }
    if (!fd) return fd.Error();
    while (::flock(*fd, LOCK_EX) != 0) {
      if (errno == EINTR) continue;
      const FileError error = ErrnoError();
      CloseQuietly(*fd);
      return error;
    }
    // The program that held the lock may have renamed a new file into place
    // meanwhile; the lock on the file it replaced guards nothing.
    struct stat now;
    if (::stat(path.c_str(), &now) == 0 && now.st_ino == info.st_ino &&
        now.st_dev == info.st_dev) {
      return std::unique_ptr<FileLock>(std::make_unique<PosixLock>(*fd, created ? path : ""));
    }
    CloseQuietly(*fd);
  }
}

void RealFileSystem::RemoveLeftovers() {
  DIR* folder = ::opendir(directory_.empty() ? "." : directory_.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = ::readdir(folder)) {
    const unsigned long process = ProcessOfTemporary(entry->d_name);
    if (process == 0 || process == static_cast<unsigned long>(::getpid()) || !IsGone(process)) {
      continue;
    }
    IgnoreFailure(::unlink(PathOf(entry->d_name).c_str()) == 0,
                  "a leftover that stays harms no file and is tried again next run");
  }
  ::closedir(folder);
}

}  // namespace korvan
