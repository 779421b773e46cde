// A FileSystem over POSIX files for the native benchmarks: paths written with "\" are used with
// "/", the directory search matches "*" patterns with the attribute filter, streams read with
// read(2), and text output goes through stdio. Only what the merge and the export call.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fnmatch.h>
#include <memory>
#include <string>
#include <vector>

#include "ports/Exceptions.h"
#include "ports/FileSystem.h"

namespace bench {

// Returns a copy of path with each backslash turned into a slash, so "work\BENCH.zvd" becomes
// "work/BENCH.zvd"; every other byte, a drive prefix included, is kept as it stands.
inline std::string Native(std::string path) {
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}

class PosixStream : public TStream {
public:
  // The size is taken once, when the stream is built, so Size reports the length the file had at
  // open even if it grows later.
  PosixStream(int fd, std::string path) : fd_(fd), path_(std::move(path)) {
    struct stat st {};
    fstat(fd_, &st);
    size_ = st.st_size;
  }
  ~PosixStream() override {
    // POSIX has no delete through a handle: the path is unlinked while the file is still open,
    // which on POSIX removes this very file (no other program could replace it meanwhile).
    if (deleteOnClose) unlink(path_.c_str());
    close(fd_);
  }
  // End of file and a failed read both report 0. position_ advances only by the bytes actually
  // delivered. count must not be negative, because it is converted to size_t.
  int32_t Read(void* buffer, int32_t count) override {
    const ssize_t got = read(fd_, buffer, static_cast<size_t>(count));
    if (got <= 0) return 0;
    position_ += got;
    return static_cast<int32_t>(got);
  }
  // The stream is read-only: every write reports zero bytes written.
  int32_t Write(const void*, int32_t) override { return 0; }
  int64_t Position() override { return position_; }
  int64_t Size() override { return size_; }
  // Only marks the file; the unlink happens in the destructor, before the descriptor is closed.
  // Always returns true.
  bool DeleteOnClose() override { return deleteOnClose = true; }
  bool deleteOnClose = false;

private:
  int fd_;
  std::string path_;
  int64_t position_ = 0;
  int64_t size_ = 0;
};

class PosixListing : public DirectoryListing {
public:
  explicit PosixListing(std::vector<TSearchRec> entries) : entries_(std::move(entries)) {}
  bool FindNext(TSearchRec& entry) override {
    if (next_ >= entries_.size()) return false;
    entry = entries_[next_++];
    return true;
  }

private:
  std::vector<TSearchRec> entries_;
  // Starts at 1 because FindFirst already hands out entry 0. The first FindNext therefore yields
  // the second match, and each match is seen once.
  size_t next_ = 1;
};

class PosixTextOutput : public TextOutput {
public:
  explicit PosixTextOutput(FILE* file) : file_(file) {}
  ~PosixTextOutput() override {
    if (file_) fclose(file_);
  }
  // A short fwrite raises EInOutError rather than reporting fewer bytes.
  void Write(const char* data, size_t size) override {
    if (fwrite(data, 1, size, file_) != size) throw EInOutError(112);
  }
  // file_ is cleared before the error is raised, so the destructor never closes the same FILE
  // twice, even when fclose failed.
  void Close() override {
    const int rc = fclose(file_);
    file_ = nullptr;
    if (rc != 0) throw EInOutError(112);
  }

private:
  FILE* file_;
};

class PosixFileSystem : public FileSystem {
public:
  std::unique_ptr<DirectoryListing> FindFirst(const std::string& pattern, int attrMask,
                                              TSearchRec& entry) override {
    // The text after the last slash is the pattern; the text before it is the folder that gets
    // listed.
    const std::string path = Native(pattern);
    const auto slash = path.find_last_of('/');
    const std::string folder = path.substr(0, slash);
    const std::string wanted = path.substr(slash + 1);
    std::vector<TSearchRec> entries;
    if (DIR* dir = opendir(folder.c_str())) {
      while (dirent* d = readdir(dir)) {
        const std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        // Besides fnmatch, a pattern ending in ".*" also matches the bare name with no extension:
        // "BENCH.*" matches "BENCH" as well as "BENCH.zvd".
        const bool matches = fnmatch(wanted.c_str(), name.c_str(), 0) == 0 ||
                             (wanted.size() > 2 && wanted.ends_with(".*") &&
                              name == wanted.substr(0, wanted.size() - 2));
        if (!matches) continue;
        struct stat st {};
        // If stat fails, st stays zeroed and the entry is classed as faArchive.
        stat((folder + "/" + name).c_str(), &st);
        const int attr = S_ISDIR(st.st_mode) ? faDirectory : faArchive;
        // Directories are dropped unless attrMask asks for faDirectory; non-directories are kept
        // whatever the mask. Matches come in readdir order, unsorted.
        if ((attr & faDirectory) && !(attrMask & faDirectory)) continue;
        entries.push_back({name, attr});
      }
      closedir(dir);
    }
    // With no match, or a folder that cannot be opened, entry is left untouched and null is
    // returned.
    if (entries.empty()) return nullptr;
    entry = entries.front();
    return std::make_unique<PosixListing>(std::move(entries));
  }
  bool FileExists(const std::string& path) override {
    struct stat st {};
    // Only a regular file counts; a directory of that name gives false.
    return stat(Native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
  }
  // The merge lists through FindFirst alone; its names here are ASCII, the same in both forms.
  std::unique_ptr<DirectoryListing> FindFirstUtf8(const std::string& pattern, int attrMask,
                                                  TSearchRec& entry) override {
    return FindFirst(pattern, attrMask, entry);
  }
  bool FileExistsUtf8(const std::string& path) override { return FileExists(path); }
  unsigned GetDriveType(const std::string&) override { return DRIVE_KIND_FIXED; }
  bool DeleteFile(const std::string& path) override { return unlink(Native(path).c_str()) == 0; }
  std::string GetCurrentDir() override {
    char buffer[4096];
    // Returns an empty string when getcwd fails, for example for a path longer than the 4096-byte
    // buffer.
    return getcwd(buffer, sizeof buffer) ? buffer : "";
  }
  std::unique_ptr<TStream> OpenStream(const std::string& path, FileMode mode) override {
    // Only reading is supported; any other mode raises EFCreateError naming the path as given.
    if (mode != FileMode::OpenRead) throw EFCreateError("Cannot create file " + path);
    const int fd = open(Native(path).c_str(), O_RDONLY);
    struct stat st {};
    // open succeeds on a directory, so the S_ISREG test is what refuses it. The descriptor is
    // closed before the throw so that it is not leaked.
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      if (fd >= 0) close(fd);
      throw EFOpenError("Cannot open file " + path);
    }
    return std::make_unique<PosixStream>(fd, Native(path));
  }
  int OpenTextInput(const std::string&, std::unique_ptr<TextInput>&) override { return 2; }
  std::unique_ptr<TextOutput> RewriteText(const std::string& path) override {
    // "wb" creates the file, or truncates an existing one to zero bytes.
    FILE* file = fopen(Native(path).c_str(), "wb");
    if (!file) throw EInOutError(5);
    return std::make_unique<PosixTextOutput>(file);
  }
};

}  // namespace bench
