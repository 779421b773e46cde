// An in-memory file system of drives, folders and files with attributes, kept in listing
// order. Names are the file system's own, in UTF-8; FindFirst reaches a folder by its name's
// bytes and lists names in their ANSI form (AnsiForms), FindFirstUtf8 reaches and lists every
// name as it is, at any depth. Listings follow FindFirst's attribute-mask rule and give "." and
// ".." in every folder but a drive's root; file streams and text files write into the tree. A link (a junction or
// symbolic link) is an entry of its own that stands for another node: paths through it reach
// the target's content, as on a real disk. An exclusive create finds a name taken by a file or
// a folder, as the real file system does. Nodes can be made to fail on purpose: unreadable
// folders, files that cannot be created, opened, read or written; and the streams through
// StreamFaults: a disk that fills up, a flush or a close that fails, a file system that refuses
// to delete. A stream marked DeleteOnClose removes its file when it is closed or destroyed. It
// counts listings, so tests can check how many were open at once and whether any disk was read
// at all.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/AnsiText.h"
#include "common/StringList.h"
#include "ports/Exceptions.h"
#include "ports/FileSystem.h"

// Reparse tags of links, as Windows numbers them.
constexpr unsigned kReparseTagMountPoint = 0xA0000003;  // IO_REPARSE_TAG_MOUNT_POINT: junctions too
constexpr unsigned kReparseTagSymlink = 0xA000000C;     // IO_REPARSE_TAG_SYMLINK

struct FakeNode {
  std::string Name;  // in UTF-8
  int Attr = 0;
  std::string Content;
  std::vector<std::unique_ptr<FakeNode>> Children;
  bool Unreadable = false;  // a listing of this folder cannot start
  int CreateError = 0;      // creating or emptying this file fails (the system's error number)
  int OpenError = 0;        // opening this text file for reading fails
  int ReadError = 0;        // reading a line of this text file fails
  int WriteError = 0;       // writing this text file fails
  FakeNode* LinkTarget = nullptr;  // a link: the node it stands for
  unsigned ReparseTag = 0;         // listed with an entry that has faReparsePoint

  bool IsFolder() const { return (Attr & faDirectory) != 0; }
  // The node whose content this entry shows: the target of a link, else the node itself.
  FakeNode& Resolved() { return LinkTarget ? LinkTarget->Resolved() : *this; }
  FakeNode* Find(const std::string& name) {
    for (auto& child : Resolved().Children)
      if (SameText(child->Name, name)) return child.get();
    return nullptr;
  }
};

class FakeFileSystem : public FileSystem {
public:
  FakeFileSystem();

  // Adds a folder (and its parents) or a file (in existing or new parent folders).
  FakeNode& Folder(const std::string& path, int attr = faDirectory);
  FakeNode& File(const std::string& path, const std::string& content = "", int attr = faArchive);
  // Adds a link at path to an existing node; it is listed with the target's kind (folder or
  // file) and faReparsePoint, plus extra attributes, and with the link's reparse tag.
  FakeNode& Link(const std::string& path, const std::string& target, int extraAttr = 0,
                 unsigned tag = kReparseTagMountPoint);
  FakeNode* Find(const std::string& path);
  // The content of an existing file; fails the test otherwise.
  std::string ContentOf(const std::string& path);
  // The files of a folder, by name.
  std::vector<std::string> FileNames(const std::string& folder);

  std::unique_ptr<DirectoryListing> FindFirst(const std::string& pattern, int attrMask,
                                              TSearchRec& entry) override;
  std::unique_ptr<DirectoryListing> FindFirstUtf8(const std::string& pattern, int attrMask,
                                                  TSearchRec& entry) override;
  // A name as the system converts it to the ANSI code page: ASCII stays, a character that
  // AnsiForms holds becomes its form there, any other one the default character "?".
  std::string AnsiName(const std::string& name) const;
  bool FileExists(const std::string& path) override;
  // Names are held as the tests write them; a UTF-8 path finds the node of the same bytes.
  bool FileExistsUtf8(const std::string& path) override { return FileExists(path); }
  unsigned GetDriveType(const std::string& root) override;
  bool DeleteFile(const std::string& path) override;
  std::string GetCurrentDir() override { return CurrentDir; }
  std::unique_ptr<TStream> OpenStream(const std::string& path, FileMode mode) override;
  int OpenTextInput(const std::string& path, std::unique_ptr<TextInput>& file) override;
  std::unique_ptr<TextOutput> RewriteText(const std::string& path) override;

  std::map<char, unsigned> DriveTypes;  // by upper-case letter; absent: no such drive (1)
  std::string CurrentDir;
  // An exclusive create of one of these paths finds the file made by someone else just now,
  // although FileExists said the name was free.
  std::set<std::string> TakenAtCreate;
  size_t MaxPath = 259;                 // longer FindFirst patterns cannot start
  // Characters (UTF-8) outside ASCII that the ANSI code page holds, or best-fits to a similar
  // one, with their ANSI bytes.
  std::map<std::string, std::string> AnsiForms;

  int Listings = 0;                     // FindFirst and FindFirstUtf8 calls
  int OpenListings = 0;
  int MaxOpenListings = 0;
  std::vector<std::string> DriveTypeQueries;
  std::vector<std::string> StreamsCreated;  // "<mode> <path>" of every successful create
  std::vector<std::string> FilesOpened;     // paths of every stream and text file opened to read
  int OpenStreams = 0;                      // streams not yet closed or destroyed

  struct StreamFaults {
    int64_t FreeBytes = -1;      // what the disk still takes from stream writes; -1: no end
    bool FlushFails = false;     // a write the system had only buffered fails at the flush
    bool CloseFails = false;
    bool DeleteRefused = false;  // DeleteOnClose fails (no right to delete)
    bool KeepRefused = false;    // KeepOnClose fails: the file still goes at the close
    bool NameGone = false;       // DeleteFile by name fails: the share is out of reach; a
                                 // stream marked DeleteOnClose still takes its file with it
  } Faults;

  // Called when a text file is rewritten, with its path, before anything is written to it.
  std::function<void(const std::string&)> OnRewriteText;

  void ListingEnded() { --OpenListings; }
  // DeleteFile without its faults: a marked stream's file going at the close.
  bool Remove(const std::string& path);

private:
  FakeNode* Parent(const std::string& path, std::string& leaf);
  FakeNode& Add(const std::string& path, int attr);
  std::unique_ptr<DirectoryListing> List(const std::string& pattern, size_t maxPath, int attrMask,
                                         bool utf8Names, TSearchRec& entry);
  std::map<std::string, std::unique_ptr<FakeNode>> drives_;  // "C:" upper-cased
};
