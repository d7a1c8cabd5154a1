// The files of a real directory on Windows, through the wide-character file
// API, so that a directory of any name works.
#include "files/real_file_system.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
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

// Closes `file` and keeps the error of an earlier failure when there was one.
bool CloseKeepingError(HANDLE file, bool ok) {
  const DWORD saved = GetLastError();
  const bool closed = CloseHandle(file) != 0;
  if (!ok) SetLastError(saved);
  return ok && closed;
}

class RealOutputFile : public OutputFile {
 public:
  RealOutputFile(HANDLE file, std::string& lastError) : file_(file), lastError_(lastError) {}
  ~RealOutputFile() override { Close(); }

  bool Write(std::string_view bytes) override {
    if (file_ == nullptr || failed_) return false;
    if (!WriteAll(file_, bytes)) Fail();
    return !failed_;
  }

  bool Close() override {
    if (file_ == nullptr) return !failed_;
    if (!CloseHandle(file_) && !failed_) Fail();
    file_ = nullptr;
    return !failed_;
  }

 private:
  void Fail() {
    failed_ = true;
    lastError_ = MessageOf(GetLastError());
  }

  HANDLE file_;
  std::string& lastError_;
  bool failed_ = false;
};

HANDLE OpenFile(const std::wstring& path, DWORD access, DWORD share, DWORD disposition) {
  const HANDLE file = CreateFileW(path.c_str(), access, share, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

class RealInputFile : public InputFile {
 public:
  RealInputFile(HANDLE file, std::string& lastError) : file_(file), lastError_(lastError) {}
  ~RealInputFile() override { CloseHandle(file_); }

  bool Read(std::string& piece) override {
    piece.resize(kReadChunk);
    DWORD got = 0;
    if (!ReadFile(file_, piece.data(), kReadChunk, &got, nullptr)) {
      lastError_ = MessageOf(GetLastError());
      piece.clear();
      return false;
    }
    piece.resize(got);
    return true;
  }

 private:
  HANDLE file_;
  std::string& lastError_;
};

}  // namespace

RealFileSystem::RealFileSystem(std::string directory) : directory_(std::move(directory)) {}

std::string RealFileSystem::PathOf(const std::string& name) const {
  return directory_.empty() ? name : directory_ + "\\" + name;
}

bool RealFileSystem::Failed() {
  lastError_ = MessageOf(GetLastError());
  return false;
}

bool RealFileSystem::Exists(const std::string& name) {
  return GetFileAttributesW(WideOf(PathOf(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<std::string> RealFileSystem::ReadAll(const std::string& name) {
  const HANDLE file = OpenFile(WideOf(PathOf(name)), GENERIC_READ, kShareAll, OPEN_EXISTING);
  if (file == nullptr) {
    Failed();
    return std::nullopt;
  }
  std::string bytes;
  char buffer[kReadChunk];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file, buffer, kReadChunk, &got, nullptr)) {
      CloseKeepingError(file, false);
      Failed();
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(buffer, got);
  }
  CloseHandle(file);
  return bytes;
}

std::unique_ptr<InputFile> RealFileSystem::Open(const std::string& name) {
  const HANDLE file = OpenFile(WideOf(PathOf(name)), GENERIC_READ, kShareAll, OPEN_EXISTING);
  if (file == nullptr) {
    Failed();
    return nullptr;
  }
  return std::make_unique<RealInputFile>(file, lastError_);
}

bool RealFileSystem::Holds(const std::string& name, std::string_view bytes) {
  const HANDLE file = OpenFile(WideOf(PathOf(name)), GENERIC_READ, kShareAll, OPEN_EXISTING);
  if (file == nullptr) return false;
  LARGE_INTEGER size{};
  bool same = GetFileSizeEx(file, &size) &&
              static_cast<unsigned long long>(size.QuadPart) == bytes.size();
  char piece[kReadChunk];
  while (same) {
    DWORD got = 0;
    if (!ReadFile(file, piece, kReadChunk, &got, nullptr)) {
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
  CloseHandle(file);
  return same;
}

std::optional<std::string> RealFileSystem::WriteBeside(const std::string& name,
                                                       std::string_view bytes) {
  const std::wstring path = WideOf(PathOf(name));
  const DWORD old = GetFileAttributesW(path.c_str());
  const bool hadOld = old != INVALID_FILE_ATTRIBUTES;
  // A write-protected file stays as it is, as it would if written in place;
  // a folder cannot be renamed over, so it is refused before anything is
  // written rather than at the rename.
  if (hadOld && (old & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    SetLastError((old & FILE_ATTRIBUTE_DIRECTORY) ? ERROR_DIRECTORY : ERROR_ACCESS_DENIED);
    Failed();
    return std::nullopt;
  }
  // The file sits beside the old one, so that the rename stays on one
  // volume and either leaves the old file or puts the whole new one.
  std::string temporary;
  HANDLE file = nullptr;
  for (int attempt = 0; file == nullptr; ++attempt) {
    temporary =
        name + ".~" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(attempt);
    file = OpenFile(WideOf(PathOf(temporary)), GENERIC_WRITE, 0, CREATE_NEW);
    if (file == nullptr && (GetLastError() != ERROR_FILE_EXISTS || attempt == 99)) {
      Failed();
      return std::nullopt;
    }
  }
  bool ok = WriteAll(file, bytes) && FlushFileBuffers(file);
  ok = CloseKeepingError(file, ok);
  // The new file keeps the old one's attributes, as a file written in place would.
  if (ok && hadOld) {
    const DWORD kept = old & kKeptAttributes;
    ok = SetFileAttributesW(WideOf(PathOf(temporary)).c_str(),
                            kept != 0 ? kept : FILE_ATTRIBUTE_NORMAL);
  }
  if (ok) return temporary;
  Failed();
  IgnoreFailure(Remove(temporary), "the failure told is the write's; a leftover harms no file");
  return std::nullopt;
}

// One rename over the old file, flushed to the disk before it returns.
// ReplaceFileW would keep more of the old file, but where it fails it may
// already have moved the old file away.
bool RealFileSystem::Rename(const std::string& from, const std::string& to) {
  constexpr DWORD kReplace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  return MoveFileExW(WideOf(PathOf(from)).c_str(), WideOf(PathOf(to)).c_str(), kReplace) || Failed();
}

bool RealFileSystem::Remove(const std::string& name) {
  return DeleteFileW(WideOf(PathOf(name)).c_str()) || Failed();
}

bool RealFileSystem::Append(const std::string& name, std::string_view bytes) {
  const HANDLE file = OpenFile(WideOf(PathOf(name)), FILE_APPEND_DATA, FILE_SHARE_READ, OPEN_ALWAYS);
  if (file == nullptr) return Failed();
  if (!CloseKeepingError(file, WriteAll(file, bytes))) return Failed();
  return true;
}

std::unique_ptr<OutputFile> RealFileSystem::Create(const std::string& name) {
  // Opened and then emptied: CREATE_ALWAYS would refuse a hidden file.
  const HANDLE file = OpenFile(WideOf(PathOf(name)), GENERIC_WRITE, FILE_SHARE_READ, OPEN_ALWAYS);
  if (file == nullptr || !SetEndOfFile(file)) {
    if (file != nullptr) CloseKeepingError(file, false);
    Failed();
    return nullptr;
  }
  return std::make_unique<RealOutputFile>(file, lastError_);
}

}  // namespace korvan
