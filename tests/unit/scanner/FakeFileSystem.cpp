/*
 * Implements the in-memory file system declared in FakeFileSystem.h. Paths are split on
 * backslashes into a drive and names, and those names are walked node by node, following links
 * through Resolved. A directory search builds all its matching entries at once, returns the first,
 * and hands the rest to a FakeListing that lowers OpenListings when destroyed. Streams and text
 * files read and write a node's Content directly. Counters and logs record the calls, and Faults
 * and per-node error numbers make chosen operations fail.
 */
#include "tests/unit/scanner/FakeFileSystem.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Splits a path into parts. For example, "C:\A\B" becomes {"C:", "A", "B"}, and "" becomes nothing
// once the trailing empty part is dropped. An empty part inside the path, as from "C:\A\\B", is
// kept so that Find can reject it. The loop runs while start <= size so that a final empty part is
// still pushed.
std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('\\', start), path.size());
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  if (!parts.empty() && parts.back().empty()) parts.pop_back();  // "C:\" is the drive itself
  return parts;
}

// A pattern with "*" and "?", letter case ignored.
bool Glob(const char* mask, const char* name) {
  // Recursive matching. A "*" first tries to match nothing, then consumes one name character and
  // tries again. For example, "a*c" against "ABC" matches "*" to "B".
  if (*mask == '\0') return *name == '\0';
  if (*mask == '*') return Glob(mask + 1, name) || (*name != '\0' && Glob(mask, name + 1));
  if (*name == '\0') return false;
  const bool same = *mask == '?' || UpperCase(std::string(1, *mask)) == UpperCase(std::string(1, *name));
  return same && Glob(mask + 1, name + 1);
}

// The directory search's matching: "*.*" is everything, and "name.*" also matches "name".
bool MatchesMask(const std::string& mask, const std::string& name) {
  // This shortcut also accepts names without a dot, such as "..".
  if (mask == "*.*") return true;
  if (Glob(mask.c_str(), name.c_str())) return true;
  return mask.size() >= 2 && mask.compare(mask.size() - 2, 2, ".*") == 0 &&
         Glob(mask.substr(0, mask.size() - 2).c_str(), name.c_str());
}

// An entry is dropped only for a hidden, system, volume or directory bit that the mask lacks.
// Other bits, such as faArchive or faReparsePoint, never exclude it. For example, a folder passes
// with attrMask faDirectory but fails with 0.
bool PassesAttrMask(int attr, int mask) {
  return (attr & (faHidden | faSysFile | faVolumeID | faDirectory) & ~mask) == 0;
}

// FindFirst has already handed out entry 0, so next_ starts at 0 and FindNext pre-increments. The
// destructor tells the file system that the listing has ended.
class FakeListing : public DirectoryListing {
public:
  FakeListing(FakeFileSystem& fs, std::vector<TSearchRec> entries)
      : fs_(fs), entries_(std::move(entries)) {}
  ~FakeListing() override { fs_.ListingEnded(); }
  bool FindNext(TSearchRec& entry) override {
    if (++next_ >= entries_.size()) return false;
    entry = entries_[next_];
    return true;
  }

private:
  FakeFileSystem& fs_;
  std::vector<TSearchRec> entries_;
  size_t next_ = 0;
};

// Counts itself in OpenStreams while open. Close runs once, because it nulls file_, and the
// destructor calls it. A stream that is never closed therefore still decrements the count and
// still removes a file marked DeleteOnClose.
class FakeStream : public TStream {
public:
  FakeStream(FakeFileSystem& fs, FakeNode& file, std::string path)
      : fs_(fs), file_(&file), path_(std::move(path)) {
    ++fs_.OpenStreams;
  }
  ~FakeStream() override { Close(); }
  int32_t Read(void* buffer, int32_t count) override {
    if (!file_) return 0;
    const size_t remaining = file_->Content.size() > position_ ? file_->Content.size() - position_ : 0;
    const size_t n = std::min<size_t>(count > 0 ? static_cast<size_t>(count) : 0, remaining);
    std::copy_n(file_->Content.data() + position_, n, static_cast<char*>(buffer));
    position_ += n;
    return static_cast<int32_t>(n);
  }
  int32_t Write(const void* buffer, int32_t count) override {
    if (!file_ || count <= 0) return 0;
    // A FreeBytes of -1 means no limit. With FreeBytes 10, a 25-byte write stores 10 bytes, leaves
    // FreeBytes at 0 and returns 10, and the next write returns 0.
    auto& free = fs_.Faults.FreeBytes;
    if (free >= 0 && count > free) count = static_cast<int32_t>(free);  // as much as fits
    if (free >= 0) free -= count;
    // The content only grows here; bytes before the end are overwritten in place.
    file_->Content.resize(std::max(file_->Content.size(), position_ + count));
    std::copy_n(static_cast<const char*>(buffer), count, file_->Content.data() + position_);
    position_ += static_cast<size_t>(count);
    return count;
  }
  int64_t Position() override { return static_cast<int64_t>(position_); }
  int64_t Size() override { return file_ ? static_cast<int64_t>(file_->Content.size()) : 0; }
  bool DeleteOnClose() override {
    if (!file_ || fs_.Faults.DeleteRefused) return false;
    return deleteOnClose_ = true;
  }
  bool KeepOnClose() override {
    if (!file_ || fs_.Faults.KeepRefused) return false;
    deleteOnClose_ = false;
    return true;
  }
  bool Flush() override { return file_ && !fs_.Faults.FlushFails; }
  bool Close() override {
    if (!file_) return false;
    file_ = nullptr;
    --fs_.OpenStreams;
    // Remove skips the NameGone fault. The close reports CloseFails even though the stream is
    // already closed and the file already removed.
    if (deleteOnClose_) fs_.Remove(path_);
    return !fs_.Faults.CloseFails;
  }

private:
  FakeFileSystem& fs_;
  FakeNode* file_;  // null once closed
  std::string path_;
  size_t position_ = 0;
  bool deleteOnClose_ = false;
};

// A line ends at a CR or at 0x1A. A CR, or a CR followed by an LF, is consumed, while a lone LF
// stays in the line. At 0x1A the position stops, so every later call returns "", as it also does
// at the end of the text.
class FakeTextInput : public TextInput {
public:
  explicit FakeTextInput(FakeNode& file) : file_(file) {}
  std::string ReadLine() override {
    if (file_.ReadError) throw EInOutError(file_.ReadError);
    const std::string& text = file_.Content;
    const size_t end = std::min(text.find_first_of(std::string("\r\x1a", 2), position_), text.size());
    std::string line = text.substr(position_, end - position_);
    position_ = end;
    if (position_ < text.size() && text[position_] == '\r') {
      ++position_;
      if (position_ < text.size() && text[position_] == '\n') ++position_;
    }
    return line;
  }
  void Close() override {}

private:
  FakeNode& file_;
  size_t position_ = 0;
};

class FakeTextOutput : public TextOutput {
public:
  explicit FakeTextOutput(FakeNode& file) : file_(file) {}
  void Write(const char* data, size_t size) override {
    // WriteError throws before any byte is appended, on every write.
    if (file_.WriteError) throw EInOutError(file_.WriteError);
    file_.Content.append(data, size);
  }
  void Close() override {}

private:
  FakeNode& file_;
};

}  // namespace

FakeFileSystem::FakeFileSystem() = default;

// Drives are keyed by upper-cased name and are made as folders. Missing middle parts are made as
// folders, and only the last part takes attr. An existing node is returned with its attributes
// unchanged. New children go under Resolved(), so adding through a link adds to its target. An
// empty path throws from at(0).
FakeNode& FakeFileSystem::Add(const std::string& path, int attr) {
  const auto parts = SplitPath(path);
  auto& drive = drives_[UpperCase(parts.at(0))];
  if (!drive) {
    drive = std::make_unique<FakeNode>();
    drive->Name = parts[0];
    drive->Attr = faDirectory;
  }
  FakeNode* node = drive.get();
  for (size_t i = 1; i < parts.size(); ++i) {
    FakeNode* next = node->Find(parts[i]);
    if (!next) {
      auto& children = node->Resolved().Children;
      children.push_back(std::make_unique<FakeNode>());
      next = children.back().get();
      next->Name = parts[i];
      next->Attr = i + 1 == parts.size() ? attr : faDirectory;
    }
    node = next;
  }
  return *node;
}

FakeNode& FakeFileSystem::Folder(const std::string& path, int attr) { return Add(path, attr | faDirectory); }

// For an existing path, this replaces the content but keeps the old attributes.
FakeNode& FakeFileSystem::File(const std::string& path, const std::string& content, int attr) {
  FakeNode& file = Add(path, attr & ~faDirectory);
  file.Content = content;
  return file;
}

FakeNode& FakeFileSystem::Link(const std::string& path, const std::string& target, int extraAttr,
                               unsigned tag) {
  // A missing target fails the test but still makes a file-kind link with no LinkTarget.
  FakeNode* to = Find(target);
  EXPECT_NE(to, nullptr) << "no link target " << target;
  const int kind = to && to->IsFolder() ? faDirectory : faArchive;
  FakeNode& link = Add(path, kind | faReparsePoint | extraAttr);
  link.LinkTarget = to;
  link.ReparseTag = tag;
  return link;
}

FakeNode* FakeFileSystem::Find(const std::string& path) {
  const auto parts = SplitPath(path);
  if (parts.empty()) return nullptr;
  auto drive = drives_.find(UpperCase(parts[0]));
  if (drive == drives_.end()) return nullptr;
  FakeNode* node = drive->second.get();
  // An empty inner part yields null.
  for (size_t i = 1; i < parts.size() && node; ++i) node = parts[i].empty() ? nullptr : node->Find(parts[i]);
  return node;
}

// Splits at the last backslash. For example, "C:\A\*.txt" gives the leaf "*.txt" and the node A.
// It returns null when there is no backslash, when the parent is missing or is not a folder, or
// when the leaf is empty.
FakeNode* FakeFileSystem::Parent(const std::string& path, std::string& leaf) {
  const auto slash = path.rfind('\\');
  if (slash == std::string::npos) return nullptr;
  leaf = path.substr(slash + 1);
  FakeNode* parent = Find(path.substr(0, slash));
  return parent && parent->IsFolder() && !leaf.empty() ? parent : nullptr;
}

std::string FakeFileSystem::ContentOf(const std::string& path) {
  FakeNode* file = Find(path);
  EXPECT_TRUE(file && !file->IsFolder()) << "no file " << path;
  return file ? file->Content : std::string();
}

// Reads through links. A link to a file counts as a file, and a link to a folder does not.
std::vector<std::string> FakeFileSystem::FileNames(const std::string& folder) {
  std::vector<std::string> names;
  if (FakeNode* node = Find(folder))
    for (const auto& child : node->Resolved().Children)
      if (!child->IsFolder()) names.push_back(child->Name);
  return names;
}

std::unique_ptr<DirectoryListing> FakeFileSystem::FindFirst(const std::string& pattern, int attrMask,
                                                            TSearchRec& entry) {
  return List(pattern, MaxPath, attrMask, false, entry);
}

std::unique_ptr<DirectoryListing> FakeFileSystem::FindFirstUtf8(const std::string& pattern,
                                                                int attrMask, TSearchRec& entry) {
  // npos disables the MaxPath limit for UTF-8 searches.
  return List(pattern, std::string::npos, attrMask, true, entry);
}

std::string FakeFileSystem::AnsiName(const std::string& name) const {
  std::string ansi;
  for (size_t at = 0; at < name.size();) {
    const auto lead = static_cast<unsigned char>(name[at]);
    // The byte length comes from the UTF-8 lead byte. For example, 0xC3 gives 2 and 0xE2 gives 3.
    // A character that AnsiForms lacks becomes "?".
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string character = name.substr(at, length);
    const auto form = AnsiForms.find(character);
    ansi += length == 1 ? character : form != AnsiForms.end() ? form->second : "?";
    at += length;
  }
  return ansi;
}

std::unique_ptr<DirectoryListing> FakeFileSystem::List(const std::string& pattern, size_t maxPath,
                                                       int attrMask, bool utf8Names,
                                                       TSearchRec& entry) {
  // Counted even when the listing cannot start.
  ++Listings;
  std::string mask;
  FakeNode* parent = Parent(pattern, mask);
  if (!parent || pattern.size() > maxPath) return nullptr;
  // A link's listing shows its target's children.
  FakeNode* folder = &parent->Resolved();
  if (folder->Unreadable) return nullptr;
  std::vector<TSearchRec> entries;
  const auto add = [&](const std::string& name, int attr, unsigned tag) {
    entries.push_back({AnsiName(name), attr, tag, utf8Names ? name : std::string()});
  };
  // "C:\*" has one backslash, so it gets no dots. "C:\A\*" has two, so it does.
  if (pattern.find('\\') != pattern.rfind('\\')) {  // not a drive's root
    add(".", faDirectory, 0);
    add("..", faDirectory, 0);
  }
  for (const auto& child : folder->Children)
    add(child->Name, child->Attr, child->Attr & faReparsePoint ? child->ReparseTag : 0);
  std::erase_if(entries, [&](const TSearchRec& e) {
    // The mask is matched against the ANSI name, in both search modes.
    return !MatchesMask(mask, e.Name) || !PassesAttrMask(e.Attr, attrMask);
  });
  // An empty result returns null without touching OpenListings.
  if (entries.empty()) return nullptr;
  entry = entries.front();
  // MaxOpenListings keeps the peak number of listings open at once.
  MaxOpenListings = std::max(MaxOpenListings, ++OpenListings);
  return std::make_unique<FakeListing>(*this, std::move(entries));
}

bool FakeFileSystem::FileExists(const std::string& path) {
  FakeNode* node = Find(path);
  return node && !node->IsFolder();
}

unsigned FakeFileSystem::GetDriveType(const std::string& root) {
  DriveTypeQueries.push_back(root);
  // Looks up only the first character, upper-cased, and logs every query first.
  const auto found = DriveTypes.find(UpperCase(root.substr(0, 1))[0]);
  return found == DriveTypes.end() ? 1u : found->second;
}

bool FakeFileSystem::DeleteFile(const std::string& path) { return !Faults.NameGone && Remove(path); }

// Removes the first non-folder child of that name. A link entry is removed itself; its target
// stays.
bool FakeFileSystem::Remove(const std::string& path) {
  std::string leaf;
  FakeNode* parent = Parent(path, leaf);
  if (!parent) return false;
  auto& children = parent->Resolved().Children;
  const auto it = std::find_if(children.begin(), children.end(),
                               [&](const auto& c) { return SameText(c->Name, leaf) && !c->IsFolder(); });
  if (it == children.end()) return false;
  children.erase(it);
  return true;
}

std::unique_ptr<TStream> FakeFileSystem::OpenStream(const std::string& path, FileMode mode) {
  std::string leaf;
  FakeNode* parent = Parent(path, leaf);
  FakeNode* node = parent ? parent->Find(leaf) : nullptr;
  if (mode == FileMode::OpenRead) {
    // Reads need an existing non-folder and are logged in FilesOpened.
    if (!node || node->IsFolder()) throw EFOpenError("Cannot open file " + path);
    FilesOpened.push_back(path);
    return std::make_unique<FakeStream>(*this, *node, path);
  }
  if (!parent) throw EFCreateError("Cannot create file " + path);
  // The erase succeeds only once per exact path string. So only the first exclusive create of that
  // path meets the other file, which it makes, and then it returns null.
  if (mode == FileMode::CreateNew && TakenAtCreate.erase(path)) {
    File(path, "another scanner's file");
    return nullptr;
  }
  // The exclusive create finds the name taken, whatever bears it: a file or a folder.
  if (node && mode == FileMode::CreateNew) return nullptr;
  // A replace fails on a folder or on a node with CreateError. Otherwise a new or existing file is
  // emptied and logged, as in "new C:\x" or "replace C:\x".
  if (node && (node->IsFolder() || node->CreateError)) throw EFCreateError("Cannot create file " + path);
  if (!node) node = &File(path);
  node->Content.clear();
  StreamsCreated.push_back((mode == FileMode::CreateNew ? "new " : "replace ") + path);
  return std::make_unique<FakeStream>(*this, *node, path);
}

// Checks in order and returns the first code that applies: 3 when the parent path is missing, 2
// when the file is missing, 5 for a folder, then the node's OpenError. It returns 0 only after
// setting file.
int FakeFileSystem::OpenTextInput(const std::string& path, std::unique_ptr<TextInput>& file) {
  std::string leaf;
  FakeNode* parent = Parent(path, leaf);
  if (!parent) return 3;
  FakeNode* node = parent->Find(leaf);
  if (!node) return 2;
  if (node->IsFolder()) return 5;
  if (node->OpenError) return node->OpenError;
  FilesOpened.push_back(path);
  file = std::make_unique<FakeTextInput>(*node);
  return 0;
}

std::unique_ptr<TextOutput> FakeFileSystem::RewriteText(const std::string& path) {
  std::string leaf;
  FakeNode* parent = Parent(path, leaf);
  if (!parent) throw EInOutError(3);
  FakeNode* node = parent->Find(leaf);
  if (node && node->IsFolder()) throw EInOutError(5);
  if (node && node->CreateError) throw EInOutError(node->CreateError);
  // Runs after the error checks but before the file is made or emptied, so the hook still sees any
  // old content.
  if (OnRewriteText) OnRewriteText(path);
  if (!node) node = &File(path);
  node->Content.clear();
  return std::make_unique<FakeTextOutput>(*node);
}
