// Whole-file reads and atomic rewrites of the program's data files.
#pragma once

#include <optional>
#include <string>

namespace corvane {

// The file's bytes, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes a temporary file beside the target, flushes it to disk and renames it over the
// target, so a crash or a full disk never leaves half a file. False (and the old file
// untouched) when any step fails.
bool WriteFileAtomic(const std::string& path, const std::string& bytes);

// Whether the program may rewrite the file: it exists, is not marked read-only (no owner write
// bit) and this process can write it and its folder.
bool FileIsWritable(const std::string& path);

bool FileExists(const std::string& path);

// Creates the folder and any missing parents; true when it exists afterwards.
bool MakeFolders(const std::string& path);

}  // namespace corvane
