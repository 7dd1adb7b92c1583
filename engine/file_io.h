// Whole-file reads and atomic rewrites of the program's data files.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace corvane {

enum class ReadStatus { Ok, Missing, Failed };

struct FileRead {
  ReadStatus status = ReadStatus::Missing;
  std::string bytes;  // the whole file when Ok
};

// The whole file, or whether it is absent or could not be read. A read that fails part-way is
// Failed, never a short file.
FileRead ReadFile(const std::string& path);

// The file's bytes, or nothing when it is absent or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes a temporary file of a unique name beside the target, flushes it to disk, renames it
// over the target and syncs the folder, so a crash, a full disk or a second writer never
// leaves half a file. A symbolic link is written through to its target, and the target keeps
// its mode. False (and the old file untouched) when any step before the rename fails.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);

// Removes the temporaries that rewrites in the folder left when the program was killed. Only
// for a folder no other writer is using.
void RemoveLeftTemporaries(const std::string& folder);

// Renames a file and syncs its folder. False (nothing moved) when the rename fails.
bool RenameFile(const std::string& from, const std::string& to);

// Whether the program may rewrite the file: it exists, is not marked read-only (no owner write
// bit) and this process can write it and its folder.
bool FileIsWritable(const std::string& path);

// The file exists but must not be rewritten (see FileIsWritable).
bool FileIsReadOnly(const std::string& path);

bool FileExists(const std::string& path);

// Creates the folder and any missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

// The system calls of the file layer, as the fault seam names them.
enum class FileCall { Open, Read, Write, Fsync, Rename, Close };

// For fault tests: called before each system call of the file layer with the call and its
// path; a non-zero answer makes the call fail with that errno instead of running. An empty
// hook (the default) lets every call run.
using FileCallHook = std::function<int(FileCall call, const std::string& path)>;
void SetFileCallHook(FileCallHook hook);

}  // namespace corvane
