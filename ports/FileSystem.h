// The file system as the logic sees it: directory search, file tests, file streams and text
// files. One implementation runs over Win32; tests use fakes that can also fail on purpose.
#pragma once

#include <memory>
#include <string>

#include "ports/Stream.h"

// <windows.h>, where some file of the Win32 layer includes it first, makes these two names
// macros for their "A"/"W" functions; they would rename the methods below.
#undef GetDriveType
#undef DeleteFile

// Attribute bits of a directory entry, as the directory search reports and filters them.
constexpr int faReadOnly = 0x01;
constexpr int faHidden = 0x02;
constexpr int faSysFile = 0x04;
constexpr int faVolumeID = 0x08;
constexpr int faDirectory = 0x10;
constexpr int faArchive = 0x20;
constexpr int faAnyFile = 0x3F;
// A reparse point (FILE_ATTRIBUTE_REPARSE_POINT): a junction, a mount point, a symbolic link, or
// a folder or file that a file system filter keeps (cloud files, projected file systems,
// containers); the entry's reparse tag tells which. No attribute mask filters it.
constexpr int faReparsePoint = 0x400;

// The name-surrogate bit of a reparse tag (IsReparseTagNameSurrogate): the reparse point stands
// for another named entry of the file system, as junctions, mount points and symbolic links do.
// https://learn.microsoft.com/windows/win32/fileio/reparse-point-tags
constexpr unsigned kReparseTagNameSurrogate = 0x20000000;

// Kinds of drive, as GetDriveTypeA answers.
constexpr unsigned DRIVE_KIND_FIXED = 3;

struct TSearchRec {
  std::string Name;  // long name as stored, letter case kept, in the ANSI code page
  int Attr = 0;
  unsigned ReparseTag = 0;  // the listing's reparse tag when Attr has faReparsePoint, else 0
  // The same name in UTF-8, exactly as the file system holds it; given by FindFirstUtf8's
  // listings only (empty in FindFirst's).
  std::string Utf8Name = {};
};

// One running directory listing; destroying it ends the listing (FindClose).
class DirectoryListing {
public:
  virtual ~DirectoryListing() = default;
  // The next entry that passes the attribute mask; false at the end.
  virtual bool FindNext(TSearchRec& entry) = 0;
};

enum class FileMode {
  Create,     // fmCreate: create or replace with an empty file; read/write; no sharing
  CreateNew,  // like Create, but only when no file of that name exists yet
  OpenRead,   // fmOpenRead: an existing file, reading only; no sharing
};

// A text file open for reading, as the run-time library's text files read it.
class TextInput {
public:
  virtual ~TextInput() = default;
  // The next line: bytes up to (not including) CR or 1A hex, or to the end. An LF alone stays
  // in the line. Raises EInOutError on a read failure.
  virtual std::string ReadLine() = 0;
  // Raises EInOutError when closing fails. Destroying an unclosed file closes it silently.
  virtual void Close() = 0;
};

// A text file open for output (created or emptied; others may read it meanwhile).
class TextOutput {
public:
  virtual ~TextOutput() = default;
  // Buffered writes; a failure raises EInOutError with the system's error number.
  virtual void Write(const char* data, size_t size) = 0;
  void Write(const std::string& text) { Write(text.data(), text.size()); }
  void WriteLine(const std::string& text) { Write(text); Write("\r\n", 2); }
  // Flushes and closes; raises EInOutError on failure.
  virtual void Close() = 0;
};

class FileSystem {
public:
  virtual ~FileSystem() = default;

  // FindFirst: starts a listing of pattern; entries with the hidden, system, volume-label or
  // directory attribute are skipped unless attrMask names that attribute. Returns null (and
  // leaves entry alone) when the listing cannot start or finds no entry.
  virtual std::unique_ptr<DirectoryListing> FindFirst(const std::string& pattern, int attrMask,
                                                      TSearchRec& entry) = 0;
  // The same listing of a pattern in UTF-8, whose folders are reached by the file system's own
  // names whatever the ANSI code page holds, at any depth. Each entry carries Utf8Name, and in
  // Name that name as the system converts it to the ANSI code page (a character the code page
  // lacks becomes a similar one or its default character, so two names can meet in one).
  virtual std::unique_ptr<DirectoryListing> FindFirstUtf8(const std::string& pattern,
                                                          int attrMask, TSearchRec& entry) = 0;
  // True only for an existing file (not a folder, not an empty path).
  virtual bool FileExists(const std::string& path) = 0;
  // The same test for a path in UTF-8, the file system's own names whatever the ANSI code page
  // holds, of any length (a relative path is taken from the current directory).
  virtual bool FileExistsUtf8(const std::string& path) = 0;
  // GetDriveTypeA on a root such as "C:/".
  virtual unsigned GetDriveType(const std::string& root) = 0;
  // Deletes a file; false on failure, raising nothing.
  virtual bool DeleteFile(const std::string& path) = 0;
  // The process's current directory exactly as the system reports it.
  virtual std::string GetCurrentDir() = 0;

  // TFileStream.Create: raises EFCreateError "Cannot create file %s" or EFOpenError
  // "Cannot open file %s". With CreateNew, returns null when the name is taken already, by a
  // file or a folder.
  virtual std::unique_ptr<TStream> OpenStream(const std::string& path, FileMode mode) = 0;

  // Text file opened for reading: returns the system's error number (0 when it opened) and
  // raises nothing.
  virtual int OpenTextInput(const std::string& path, std::unique_ptr<TextInput>& file) = 0;
  // Text file rewritten for output: CreateFileA with GENERIC_WRITE, FILE_SHARE_READ,
  // CREATE_ALWAYS. Raises EInOutError.
  virtual std::unique_ptr<TextOutput> RewriteText(const std::string& path) = 0;
};
