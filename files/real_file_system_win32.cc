// The files of a real directory on Windows, through the wide-character file
// API, so that a directory of any name works.
#include "files/real_file_system.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <string>

#include "files/ignore_failure.h"
#include "files/wide_text.h"

namespace korvan {
namespace {

// WriteFile takes at most a DWORD at a time; a gigabyte a call is plenty.
constexpr std::size_t kMaxWrite = 1u << 30;
constexpr DWORD kReadChunk = 1 << 16;
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// The system's text for an error code, in UTF-8 as every text inside.
std::string MessageOf(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide = length > 0 && text != nullptr ? std::wstring(text, length) : L"";
  LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' '))
    wide.pop_back();
  if (wide.empty()) return "error " + std::to_string(code);
  return Utf8Of(wide);
}

FileError SystemError(DWORD code = GetLastError()) { return {MessageOf(code)}; }

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min(bytes.size(), kMaxWrite));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_WRITE_FAULT);
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

void CloseQuietly(HANDLE file) {
  const DWORD saved = GetLastError();
  IgnoreFailure(CloseHandle(file) != 0, "nothing was written through it, or the failure is told");
  SetLastError(saved);
}

HANDLE OpenFile(const std::wstring& path, DWORD access, DWORD share, DWORD disposition) {
  const HANDLE file = CreateFileW(path.c_str(), access, share, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

// Only a file on the disk is read: a folder or a device in its place is
// refused at once, with the same words for both ways in.
FileResult<HANDLE> OpenRegular(const std::wstring& path, DWORD access, DWORD disposition) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return FileError{MessageOf(ERROR_DIRECTORY), true};
  }
  const HANDLE file = OpenFile(path, access, kShareAll, disposition);
  if (file == nullptr) return SystemError();
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseQuietly(file);
    return FileError{"Not a regular file", true};
  }
  return file;
}

class RealInputFile : public InputFile {
 public:
  explicit RealInputFile(HANDLE file) : file_(file) {}
  ~RealInputFile() override { CloseQuietly(file_); }

  FileStatus Read(std::string& piece) override {
    piece.resize(kReadChunk);
    DWORD got = 0;
    if (!ReadFile(file_, piece.data(), kReadChunk, &got, nullptr)) {
      piece.clear();
      return SystemError();
    }
    piece.resize(got);
    return Succeeded();
  }

 private:
  HANDLE file_;
};

// Windows cannot rename a new file over one that is held open, so the lock
// is not on the file itself but on a mutex named after the file's full
// path: nothing is left in the folder, and the system lets go of it when
// the program that held it ends, however it ends.
std::wstring MutexNameOf(const std::wstring& path) {
  std::wstring full(MAX_PATH, L'\0');
  DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(),
                                  nullptr);
  if (length >= full.size()) {
    full.resize(length);
    length = GetFullPathNameW(path.c_str(), length, full.data(), nullptr);
  }
  full.resize(length);
  CharUpperBuffW(full.data(), static_cast<DWORD>(full.size()));
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (wchar_t c : full) hash = (hash ^ static_cast<std::uint64_t>(c)) * 1099511628211ull;
  wchar_t digits[17];
  swprintf(digits, 17, L"%016llx", static_cast<unsigned long long>(hash));
  return L"Local\\KORVAN-" + std::wstring(digits);
}

class WindowsLock : public FileLock {
 public:
  explicit WindowsLock(HANDLE mutex) : mutex_(mutex) {}
  ~WindowsLock() override {
    IgnoreFailure(ReleaseMutex(mutex_) != 0, "closing the mutex lets go of it too");
    CloseQuietly(mutex_);
  }

 private:
  HANDLE mutex_;
};

bool IsGone(unsigned long process) {
  const HANDLE handle =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
  if (handle == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool ended = GetExitCodeProcess(handle, &code) && code != STILL_ACTIVE;
  CloseQuietly(handle);
  return ended;
}

}  // namespace

RealFileSystem::RealFileSystem(std::string directory) : directory_(std::move(directory)) {}

std::string RealFileSystem::PathOf(const std::string& name) const {
  return directory_.empty() ? name : directory_ + "\\" + name;
}

// A link on Windows needs rights that KORVAN's users seldom have; the file
// replaced is the one named.
std::string RealFileSystem::TargetOf(const std::string& name) const { return PathOf(name); }

bool RealFileSystem::Exists(const std::string& name) {
  return GetFileAttributesW(WideOf(PathOf(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

FileResult<std::string> RealFileSystem::ReadAll(const std::string& name) {
  const FileResult<HANDLE> file = OpenRegular(WideOf(PathOf(name)), GENERIC_READ, OPEN_EXISTING);
  if (!file) return file.Error();
  std::string bytes;
  char buffer[kReadChunk];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(*file, buffer, kReadChunk, &got, nullptr)) {
      const FileError error = SystemError();
      CloseQuietly(*file);
      return error;
    }
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  CloseQuietly(*file);
  return bytes;
}

FileResult<std::unique_ptr<InputFile>> RealFileSystem::Open(const std::string& name) {
  const FileResult<HANDLE> file = OpenRegular(WideOf(PathOf(name)), GENERIC_READ, OPEN_EXISTING);
  if (!file) return file.Error();
  return std::unique_ptr<InputFile>(std::make_unique<RealInputFile>(*file));
}

bool RealFileSystem::Holds(const std::string& name, std::string_view bytes) {
  const FileResult<HANDLE> file = OpenRegular(WideOf(PathOf(name)), GENERIC_READ, OPEN_EXISTING);
  if (!file) return false;
  LARGE_INTEGER size{};
  bool same = GetFileSizeEx(*file, &size) &&
              static_cast<unsigned long long>(size.QuadPart) == bytes.size();
  char piece[kReadChunk];
  while (same) {
    DWORD got = 0;
    if (!ReadFile(*file, piece, kReadChunk, &got, nullptr)) {
      same = false;
      break;
    }
    if (got == 0) {
      same = bytes.empty();  // the end: every byte matched, and none is missing
      break;
    }
    same = got <= bytes.size() && std::memcmp(piece, bytes.data(), got) == 0;
    bytes.remove_prefix(std::min<std::size_t>(got, bytes.size()));
  }
  CloseQuietly(*file);
  return same;
}

FileResult<std::string> RealFileSystem::WriteBeside(const std::string& name,
                                                    std::string_view bytes) {
  const std::wstring path = WideOf(PathOf(name));
  const DWORD old = GetFileAttributesW(path.c_str());
  const bool hadOld = old != INVALID_FILE_ATTRIBUTES;
  // A write-protected file stays as it is, as it would if written in place;
  // a folder cannot be renamed over, so it is refused before anything is
  // written rather than at the rename.
  if (hadOld && (old & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    return SystemError((old & FILE_ATTRIBUTE_DIRECTORY) ? ERROR_DIRECTORY : ERROR_ACCESS_DENIED);
  }
  // The file sits beside the old one, so that the rename stays on one
  // volume and either leaves the old file or puts the whole new one.
  std::string temporary;
  HANDLE file = nullptr;
  for (int attempt = 0; file == nullptr; ++attempt) {
    temporary = TemporaryName(name, GetCurrentProcessId(), attempt);
    file = OpenFile(WideOf(PathOf(temporary)), GENERIC_WRITE, 0, CREATE_NEW);
    if (file == nullptr && (GetLastError() != ERROR_FILE_EXISTS || attempt == 99)) {
      return SystemError();
    }
  }
  bool ok = WriteAll(file, bytes) && FlushFileBuffers(file);
  const DWORD saved = GetLastError();
  ok = CloseHandle(file) && ok;
  // The new file keeps the old one's attributes, as a file written in place would.
  if (ok && hadOld) {
    const DWORD kept = old & kKeptAttributes;
    ok = SetFileAttributesW(WideOf(PathOf(temporary)).c_str(),
                            kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
  }
  if (ok) return temporary;
  const FileError error = SystemError(saved != 0 ? saved : GetLastError());
  IgnoreFailure(DeleteFileW(WideOf(PathOf(temporary)).c_str()) != 0,
                "the failure told is the write's; a leftover goes at the next run");
  return error;
}

// One rename over the old file, flushed to the disk before it returns.
// ReplaceFileW would keep more of the old file, but where it fails it may
// already have moved the old file away.
FileStatus RealFileSystem::Rename(const std::string& from, const std::string& to) {
  constexpr DWORD kReplace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  if (!MoveFileExW(WideOf(PathOf(from)).c_str(), WideOf(PathOf(to)).c_str(), kReplace)) {
    return SystemError();
  }
  return Succeeded();
}

FileStatus RealFileSystem::Remove(const std::string& name) {
  if (!DeleteFileW(WideOf(PathOf(name)).c_str())) return SystemError();
  return Succeeded();
}

FileStatus RealFileSystem::Append(const std::string& name, std::string_view bytes) {
  const FileResult<HANDLE> file =
      OpenRegular(WideOf(PathOf(name)), FILE_APPEND_DATA, OPEN_ALWAYS);
  if (!file) return file.Error();
  const bool written = WriteAll(*file, bytes);
  const DWORD saved = GetLastError();
  const bool closed = CloseHandle(*file) != 0;
  if (!written) return SystemError(saved);
  if (!closed) return SystemError();
  return Succeeded();
}

FileResult<std::unique_ptr<FileLock>> RealFileSystem::Lock(const std::string& name) {
  const std::wstring path = WideOf(PathOf(name));
  // What cannot be read (a folder in the file's place) is refused here, as
  // the read that follows would refuse it.
  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    const FileResult<HANDLE> file = OpenRegular(path, GENERIC_READ, OPEN_EXISTING);
    if (!file) return file.Error();
    CloseQuietly(*file);
  }
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, MutexNameOf(path).c_str());
  if (mutex == nullptr) return SystemError();
  const DWORD waited = WaitForSingleObject(mutex, INFINITE);
  // An abandoned mutex is one whose holder died: it is ours now all the same.
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    const FileError error = SystemError();
    CloseQuietly(mutex);
    return error;
  }
  return std::unique_ptr<FileLock>(std::make_unique<WindowsLock>(mutex));
}

void RealFileSystem::RemoveLeftovers() {
  WIN32_FIND_DATAW found;
  const HANDLE search = FindFirstFileW(WideOf(PathOf("*.~*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = Utf8Of(found.cFileName);
    const unsigned long process = ProcessOfTemporary(name);
    if (process == 0 || process == GetCurrentProcessId() || !IsGone(process)) continue;
    IgnoreFailure(DeleteFileW(WideOf(PathOf(name)).c_str()) != 0,
                  "a leftover that stays harms no file and is tried again next run");
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

}  // namespace korvan
