/*
 * Keeps every file and folder as a Node in nodes_, keyed by the upper-cased path, while order_
 * keeps those keys in creation order and names_ the spelling each was created with. FindFirst
 * gathers all matching entries of one folder up front and hands all but the first to a Listing.
 * OpenStream and RewriteText hand out a Stream or an Output that work on the same maps. A Stream's
 * key sits in open_ from OpenStream until the stream is destroyed; while it is there the file can
 * be neither opened again nor deleted, and a successful DeleteOnClose removes the file at that
 * destruction.
 */
#include "FakeFileSystem.h"

#include <algorithm>
#include <cstring>

#include "common/AnsiText.h"
#include "ports/Exceptions.h"

namespace {

// The Windows wildcard match as the tests need it: "*" and "?", letter case ignored, and a
// pattern ending in ".*" also matching the name without any extension.
bool Match(const char* p, const char* n) {
  // Match compares bytes exactly; letter case is ignored only because FindFirst hands it an
  // upper-cased pattern and upper-cased names.
  if (*p == '\0') return *n == '\0';
  // A star first matches nothing, then one more character at a time. For "*.*" against "README",
  // every split fails until the star has taken the whole name, and then the ".*" rule below
  // matches.
  if (*p == '*') return Match(p + 1, n) || (*n && Match(p, n + 1));
  // Only a trailing ".*" is met here with the name used up, so "*.*" also lists names without a
  // dot.
  if (std::strcmp(p, ".*") == 0 && *n == '\0') return true;
  if (*n == '\0') return false;
  if (*p == '?' || *p == *n) return Match(p + 1, n + 1);
  return false;
}

// The 8.3 short name that a volume with short names (and Wine, for every name) gives an entry
// whose name does not fit 8.3 itself, upper case: at most six characters of the name before
// its last dot, "~1", and the first three characters of its extension. Empty when the name
// fits 8.3 and so is its own short name.
std::string ShortName(const std::string& name) {
  // Example: "Program Files" has no dot, so the base is the whole name and fits fails on its
  // length. Dropping the blank and keeping six characters gives "PROGRA~1". For "datadump.csv",
  // the base of 8 and the extension of 3 fit, so the result is empty.
  const auto dot = name.find_last_of('.');
  const std::string base = name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
  // The base must not be empty, so a name such as ".profile" never counts as its own short name.
  const bool fits = !base.empty() && base.size() <= 8 && extension.size() <= 3 &&
                    base.find_first_of(". ") == std::string::npos &&
                    extension.find(' ') == std::string::npos;
  if (fits) return "";
  std::string shortBase;
  // Dots and blanks are dropped before the six-character cut, so they never use up one of the six
  // places.
  for (char c : base)
    if (c != '.' && c != ' ' && shortBase.size() < 6) shortBase += c;
  std::string shortName = UpperCase(shortBase) + "~1";
  if (!extension.empty()) shortName += "." + UpperCase(extension.substr(0, 3));
  return shortName;
}

// FindFirstFile matches the pattern against the long name and against the short name.
bool MatchesEntry(const std::string& pattern, const std::string& name) {
  // The long name is tried first; the short name counts only when it differs, because an empty
  // result means the name fits 8.3.
  if (Match(pattern.c_str(), name.c_str())) return true;
  const std::string shortName = ShortName(name);
  return !shortName.empty() && Match(pattern.c_str(), shortName.c_str());
}

// A path without a backslash has an empty folder, which is also what FindFirst compares for a
// pattern without one.
std::string Folder(const std::string& path) {
  const auto slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The part after the last backslash, or the whole path when there is none.
std::string Name(const std::string& path) {
  const auto slash = path.find_last_of('\\');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Upper-casing makes every lookup ignore letter case, so "C:\base\x" and "c:\BASE\X" name the same
// node.
std::string FakeFileSystem::Key(const std::string& path) { return UpperCase(path); }

class FakeFileSystem::Listing : public DirectoryListing {
public:
  // The first entry was already handed out by FindFirst, so next_ starts at 1.
  explicit Listing(std::vector<TSearchRec> entries) : entries_(std::move(entries)) {}
  bool FindNext(TSearchRec& entry) override {
    if (next_ >= entries_.size()) return false;
    entry = entries_[next_++];
    return true;
  }
  size_t next_ = 1;
  std::vector<TSearchRec> entries_;
};

// The stream reads a copy of the file's bytes taken at open, so later changes to the node do not
// reach it.
class FakeFileSystem::Stream : public TStream {
public:
  Stream(FakeFileSystem& fs, std::string key, std::string bytes)
      : fs_(fs), key_(std::move(key)), bytes_(std::move(bytes)) {}
  // Destruction is what frees the file for reopening and deletion, and it deletes the file when
  // DeleteOnClose succeeded.
  ~Stream() override { fs_.Close(key_, deleteOnClose); }
  int32_t Read(void* buffer, int32_t count) override {
    // A negative count reads nothing, and no read goes past the end. For example, 10 asked with 4
    // left gives 4, and the next read gives 0.
    const size_t n = std::min<size_t>(static_cast<size_t>(std::max(count, 0)),
                                      bytes_.size() - position_);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    ++reads;
    return static_cast<int32_t>(n);
  }
  int32_t Write(const void*, int32_t) override { return 0; }
  int64_t Position() override { return static_cast<int64_t>(position_); }
  int64_t Size() override { return static_cast<int64_t>(bytes_.size()); }
  // The mark sticks only when MarkForDeletion allows it, so a read-only file survives its stream.
  bool DeleteOnClose() override { return deleteOnClose = fs_.MarkForDeletion(key_); }

  FakeFileSystem& fs_;
  std::string key_;
  std::string bytes_;
  size_t position_ = 0;
  bool deleteOnClose = false;
  int reads = 0;
};

class FakeFileSystem::Output : public TextOutput {
public:
  Output(FakeFileSystem& fs, std::string key) : fs_(fs), key_(std::move(key)) {}
  void Write(const char* data, size_t size) override {
    // Bytes go straight into the node, so Bytes() shows what was written before Close.
    std::string& bytes = fs_.nodes_.at(key_).Bytes;
    // The check runs before the append, so a refused write adds nothing. The file keeps only whole
    // earlier writes and stays at or below the limit.
    if (fs_.failWriteAfterBytes >= 0 &&
        bytes.size() + size > static_cast<size_t>(fs_.failWriteAfterBytes))
      throw EInOutError(112);
    bytes.append(data, size);
  }
  void Close() override { closed = true; }
  FakeFileSystem& fs_;
  std::string key_;
  bool closed = false;
};

void FakeFileSystem::AddFolder(const std::string& path, int attr) {
  // A folder added again moves to the end of the listing order.
  order_.erase(std::remove(order_.begin(), order_.end(), Key(path)), order_.end());
  order_.push_back(Key(path));
  nodes_[Key(path)] = Node{"", attr | faDirectory};
  // Keep the original spelling for listings.
  names_[Key(path)] = Name(path);
}

void FakeFileSystem::AddFile(const std::string& path, std::string bytes, int attr) {
  // An existing file keeps its place in the listing; only a new one goes to the end.
  if (!Exists(path)) {
    order_.erase(std::remove(order_.begin(), order_.end(), Key(path)), order_.end());
    order_.push_back(Key(path));
  }
  // The whole node is replaced, so HeldByOther drops back to false and the attributes become attr.
  nodes_[Key(path)] = Node{std::move(bytes), attr};
  names_[Key(path)] = Name(path);
}

std::unique_ptr<DirectoryListing> FakeFileSystem::FindFirst(const std::string& pattern,
                                                            int attrMask, TSearchRec& entry) {
  const std::string folder = Key(Folder(pattern));
  const std::string wanted = Key(Name(pattern));
  std::vector<TSearchRec> entries;
  for (const auto& key : order_) {
    auto it = nodes_.find(key);
    // Only direct children of the pattern's folder count; the folder is compared on keys, so
    // letter case is ignored.
    if (it == nodes_.end() || Folder(key) != folder) continue;
    if (!MatchesEntry(wanted, Name(key))) continue;
    // An entry with hidden, system, volume or directory bits is kept only if the mask allows every
    // one of them; read-only and archive never exclude.
    const int special = it->second.Attr & (faHidden | faSysFile | faVolumeID | faDirectory);
    if ((special & ~attrMask) != 0) continue;
    entries.push_back({names_.at(key), it->second.Attr});
  }
  // No match gives no listing and leaves entry untouched.
  if (entries.empty()) return nullptr;
  entry = entries.front();
  return std::make_unique<Listing>(std::move(entries));
}

bool FakeFileSystem::FileExists(const std::string& path) {
  auto it = nodes_.find(Key(path));
  return it != nodes_.end() && !(it->second.Attr & faDirectory);
}

bool FakeFileSystem::DeleteFile(const std::string& path) {
  const std::string key = Key(path);
  auto it = nodes_.find(key);
  // A file is refused when it is a folder, is read-only, is open on one of these streams, or is
  // held by another program.
  if (it == nodes_.end() || (it->second.Attr & (faDirectory | faReadOnly)) || open_.count(key) ||
      it->second.HeldByOther)
    return false;
  nodes_.erase(it);
  deletedByPath.push_back(path);
  return true;
}

std::unique_ptr<TStream> FakeFileSystem::OpenStream(const std::string& path, FileMode mode) {
  const std::string key = Key(path);
  auto it = nodes_.find(key);
  // Any mode other than OpenRead fails, even for a file that exists.
  if (mode != FileMode::OpenRead) throw EFCreateError("Cannot create file " + path);
  // A second open of a file already open here fails, because streams share nothing.
  if (it == nodes_.end() || (it->second.Attr & faDirectory) || it->second.HeldByOther ||
      open_.count(key))
    throw EFOpenError("Cannot open file " + path);
  open_.insert(key);
  return std::make_unique<Stream>(*this, key, it->second.Bytes);
}

bool FakeFileSystem::MarkForDeletion(const std::string& key) {
  // The hook receives the name as created, and it runs even when the file is read-only and the
  // mark is refused.
  if (onDeleteOnClose) onDeleteOnClose(names_.at(key));
  return !(nodes_.at(key).Attr & faReadOnly);
}

void FakeFileSystem::Close(const std::string& key, bool deleteIt) {
  open_.erase(key);
  if (deleteIt) {
    deletedOnClose.push_back(names_.at(key));
    nodes_.erase(key);
  }
}

std::unique_ptr<TextOutput> FakeFileSystem::RewriteText(const std::string& path) {
  const std::string key = Key(path);
  auto it = nodes_.find(key);
  // A held file is checked before read-only, so one that is both gives error 32. Either error
  // comes before AddFile, so the old bytes stay.
  if (it != nodes_.end() && it->second.HeldByOther) throw EInOutError(32);
  if (it != nodes_.end() && (it->second.Attr & faReadOnly)) throw EInOutError(5);
  // Creates the file or empties it in place.
  AddFile(path, "");
  return std::make_unique<Output>(*this, key);
}
