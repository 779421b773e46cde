// An in-memory file system for the merge and export tests: files and folders with attributes,
// listings in creation order with the directory search's attribute filter and wildcards (also
// matched against each entry's 8.3 short name, as Windows and Wine match them), files
// that another program holds open, streams that hold their file without sharing, deletion
// through a stream, and text output that can be refused or fail.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ports/FileSystem.h"

class FakeFileSystem : public FileSystem {
public:
  struct Node {
    std::string Bytes;
    int Attr = faArchive;  // faDirectory for a folder
    bool HeldByOther = false;  // another program has it open without sharing
  };

  void AddFolder(const std::string& path, int attr = faDirectory);
  void AddFile(const std::string& path, std::string bytes, int attr = faArchive);
  bool Exists(const std::string& path) const { return nodes_.count(Key(path)) != 0; }
  Node& At(const std::string& path) { return nodes_.at(Key(path)); }
  std::string Bytes(const std::string& path) const { return nodes_.at(Key(path)).Bytes; }
  bool IsOpen(const std::string& path) const { return open_.count(Key(path)) != 0; }

  // Called at a stream's DeleteOnClose with the file's name, before the mark.
  std::function<void(const std::string&)> onDeleteOnClose;
  std::vector<std::string> deletedByPath;    // DeleteFile calls that deleted
  std::vector<std::string> deletedOnClose;   // files that went with their stream
  int failWriteAfterBytes = -1;              // text output: EInOutError 112 after this many

  std::unique_ptr<DirectoryListing> FindFirst(const std::string& pattern, int attrMask,
                                              TSearchRec& entry) override;
  // The merge and the export list through FindFirst only.
  std::unique_ptr<DirectoryListing> FindFirstUtf8(const std::string&, int, TSearchRec&) override {
    ADD_FAILURE() << "a listing by UTF-8 names";
    return nullptr;
  }
  bool FileExists(const std::string& path) override;
  // The merge tests name their files in ASCII, the same in both encodings.
  bool FileExistsUtf8(const std::string& path) override { return FileExists(path); }
  unsigned GetDriveType(const std::string&) override { return DRIVE_KIND_FIXED; }
  bool DeleteFile(const std::string& path) override;
  std::string GetCurrentDir() override { return "C:\\base"; }
  std::unique_ptr<TStream> OpenStream(const std::string& path, FileMode mode) override;
  int OpenTextInput(const std::string&, std::unique_ptr<TextInput>&) override { return 2; }
  std::unique_ptr<TextOutput> RewriteText(const std::string& path) override;

private:
  class Stream;
  class Output;
  class Listing;
  static std::string Key(const std::string& path);
  void Close(const std::string& key, bool deleteIt);
  bool MarkForDeletion(const std::string& key);

  std::map<std::string, Node> nodes_;
  std::vector<std::string> order_;  // creation order of the keys, for listings
  std::map<std::string, std::string> names_;  // key -> the name as created
  std::set<std::string> open_;
};
