// Files and folders of a test's fixtures, made and read through plain Win32 calls. Each
// function that can fail returns false or an empty text; none raises.
#pragma once

#include <windows.h>

#include <string>

namespace wt {

// Creates a folder and every missing folder above it.
bool MakeFolders(const std::string& path);
// Removes a folder with everything below it (read-only, hidden and system entries included,
// names in any script, at any depth); true when nothing of it remains. A folder link (see
// FolderLink.h) is removed itself, never followed.
bool RemoveTree(const std::string& path);
// Removes everything inside a folder, keeping the folder (used for the shared test drives);
// folder links inside it are removed themselves, never followed.
bool EmptyFolder(const std::string& path);
// Writes bytes to a file, creating the folders above it; replaces an existing file.
bool WriteFile(const std::string& path, const std::string& bytes);
// The same two for a path in UTF-8, through the wide functions with the extended-length prefix:
// names the ANSI code page can't hold, paths longer than 260 characters.
bool MakeFoldersUtf8(const std::string& path);
bool WriteFileUtf8(const std::string& path, const std::string& bytes);
// The whole content of a file; "" when it cannot be read (see FileExists).
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);    // a file, not a folder
bool FolderExists(const std::string& path);  // a folder
// Sets attributes (FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM, ...).
bool SetAttributes(const std::string& path, DWORD attributes);

}  // namespace wt
