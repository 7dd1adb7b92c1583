#include "engine/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <vector>

namespace corvane {
namespace {

FileCallHook& Hook() {
  static FileCallHook hook;
  return hook;
}

// The fault seam: false (with errno set) when a test makes this call fail.
bool Allowed(FileCall call, const std::string& path) {
  if (!Hook()) return true;
  const int error = Hook()(call, path);
  if (error == 0) return true;
  errno = error;
  return false;
}

int OpenFile(const std::string& path, int flags) {
  if (!Allowed(FileCall::Open, path)) return -1;
  int fd;
  do fd = ::open(path.c_str(), flags | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

bool CloseFile(int fd, const std::string& path) {
  if (!Allowed(FileCall::Close, path)) {
    ::close(fd);  // the descriptor must not leak even when the test fails the call
    return false;
  }
  return ::close(fd) == 0;
}

bool SyncFile(int fd, const std::string& path) { return Allowed(FileCall::Fsync, path) && ::fsync(fd) == 0; }

std::string FolderOf(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? std::string(".") : folder;
}

// Makes a rename durable: without it a power cut can bring the old file back. The rename has
// already happened, so a failure here cannot undo it and is not reported.
void SyncFolder(const std::string& folder) {
  const int fd = OpenFile(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  SyncFile(fd, folder);
  CloseFile(fd, folder);
}

// The file a path finally names, following symbolic links (relative ones from their folder).
std::string ResolveLinks(std::string path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
    std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<size_t>(length) >= target.size()) return path;
    const std::string link(target.data(), static_cast<size_t>(length));
    path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
  }
  return path;
}

bool WriteAll(int fd, const std::string& path, const std::string& bytes) {
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    if (!Allowed(FileCall::Write, path)) return false;
    const ssize_t written = ::write(fd, data, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

void SetFileCallHook(FileCallHook hook) { Hook() = std::move(hook); }

FileRead ReadFile(const std::string& path) {
  FileRead result;
  const int fd = OpenFile(path, O_RDONLY);
  if (fd < 0) {
    result.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::Missing : ReadStatus::Failed;
    return result;
  }
  std::string bytes;
  char buffer[65536];
  bool ok = true;
  for (;;) {
    if (!Allowed(FileCall::Read, path)) {
      ok = false;
      break;
    }
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  ok = CloseFile(fd, path) && ok;
  result.status = ok ? ReadStatus::Ok : ReadStatus::Failed;
  if (ok) result.bytes = std::move(bytes);
  return result;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  FileRead read = ReadFile(path);
  if (read.status != ReadStatus::Ok) return std::nullopt;
  return std::move(read.bytes);
}

bool WriteFileAtomic(const std::string& path, const std::string& bytes) {
  const std::string target = ResolveLinks(path);
  struct stat info {};
  const mode_t mode = ::stat(target.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
  // A unique temporary name: two writers of one folder never write into each other's file.
  std::string temporary = target + ".tmpXXXXXX";
  if (!Allowed(FileCall::Open, temporary)) return false;
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, mode) == 0;
  ok = ok && WriteAll(fd, temporary, bytes);
  ok = ok && SyncFile(fd, temporary);
  ok = CloseFile(fd, temporary) && ok;
  ok = ok && Allowed(FileCall::Rename, target) && ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(FolderOf(target));
  return true;
}

void RemoveLeftTemporaries(const std::string& folder) {
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(folder, error);
       !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::string name = it->path().filename().string();
    const size_t mark = name.rfind(".tmp");
    // The names WriteFileAtomic makes: the file's name, ".tmp" and six random characters.
    if (mark != std::string::npos && mark > 0 && name.size() == mark + 10 && it->is_regular_file(error)) {
      std::error_code ignored;
      std::filesystem::remove(it->path(), ignored);
    }
  }
}

bool RenameFile(const std::string& from, const std::string& to) {
  if (!Allowed(FileCall::Rename, from) || ::rename(from.c_str(), to.c_str()) != 0) return false;
  SyncFolder(FolderOf(to));
  return true;
}

bool FileIsWritable(const std::string& path) {
  // A file without its owner's write bit counts as read-only even for a process that could
  // write it anyway (root): that bit is the file's read-only attribute.
  const std::string target = ResolveLinks(path);
  struct stat info {};
  if (::stat(target.c_str(), &info) != 0 || !(info.st_mode & S_IWUSR)) return false;
  if (::access(target.c_str(), W_OK) != 0) return false;
  return ::access(FolderOf(target).c_str(), W_OK) == 0;
}

bool FileIsReadOnly(const std::string& path) { return FileExists(path) && !FileIsWritable(path); }

bool FileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool MakeFolders(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  return std::filesystem::is_directory(path, error);
}

}  // namespace corvane
