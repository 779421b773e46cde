// The file system layer against the real Win32 of the prefix: the attribute-mask rule of the
// directory search (ANSI and by UTF-8 names) and its reparse tags, the listing of names in any
// script and at any depth, the file tests, file streams without sharing (and
// deletion through the stream's own handle, also of a file being written until it is kept),
// and the text files of the marker and the export.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ports/Exceptions.h"
#include "tests/wine/harness/Driver.h"
#include "winlayer/system/Handles.h"
#include "winlayer/system/Win32FileSystem.h"

namespace {

// Each test gets a fresh work folder named after itself and a Win32FileSystem to exercise; Path
// names an entry in that folder.
class FileSystemTest : public ::testing::Test {
protected:
  void SetUp() override { folder_ = wt::FreshWorkFolder(wt::CurrentTestName()); }
  std::string Path(const std::string& name) const { return folder_ + "\\" + name; }

  // FindFirst fills entry with the first match and returns null when nothing matches; FindNext
  // then yields the rest until it returns false. A set makes the result independent of listing
  // order.
  std::set<std::string> List(const std::string& pattern, int mask) {
    std::set<std::string> names;
    TSearchRec entry;
    auto listing = files_.FindFirst(pattern, mask, entry);
    if (!listing) return names;
    do names.insert(entry.Name); while (listing->FindNext(entry));
    return names;
  }
  // The entries of a listing by UTF-8 names: each as its UTF-8 name and its ANSI form.
  std::multiset<std::pair<std::string, std::string>> ListUtf8(const std::string& pattern,
                                                             int mask = faAnyFile) {
    std::multiset<std::pair<std::string, std::string>> names;
    TSearchRec entry;
    auto listing = files_.FindFirstUtf8(pattern, mask, entry);
    if (!listing) return names;
    // A multiset ignores order but keeps repeated pairs, so a duplicate entry shows up in the
    // comparison.
    do names.insert({entry.Utf8Name, entry.Name}); while (listing->FindNext(entry));
    return names;
  }
  // Drops the ANSI forms so the result compares directly with List's for the same mask.
  std::set<std::string> Utf8Names(const std::string& pattern, int mask) {
    std::set<std::string> names;
    for (const auto& [utf8, ansi] : ListUtf8(pattern, mask)) names.insert(utf8);
    return names;
  }

  Win32FileSystem files_;
  std::string folder_;
};

TEST_F(FileSystemTest, FindFirstSkipsWhatTheMaskDoesNotName) {
  wt::WriteFile(Path("plain.txt"), "p");
  wt::WriteFile(Path("hidden.txt"), "h");
  wt::SetAttributes(Path("hidden.txt"), FILE_ATTRIBUTE_HIDDEN);
  wt::WriteFile(Path("system.txt"), "s");
  wt::SetAttributes(Path("system.txt"), FILE_ATTRIBUTE_SYSTEM);
  wt::WriteFile(Path("readonly.txt"), "r");
  wt::SetAttributes(Path("readonly.txt"), FILE_ATTRIBUTE_READONLY);
  wt::MakeFolders(Path("folder"));
  wt::MakeFolders(Path("hiddenfolder"));
  wt::SetAttributes(Path("hiddenfolder"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);

  struct Case {
    int mask;
    std::set<std::string> names;
  };
  // Plain and read-only entries appear under every mask; hidden, system and folder entries only
  // when the mask names them. E.g. faHidden adds hidden.txt but not hiddenfolder, which also needs
  // faDirectory; "." and ".." are folders; system.txt appears only under faAnyFile.
  const Case cases[] = {
      {0, {"plain.txt", "readonly.txt"}},
      {faReadOnly | faArchive, {"plain.txt", "readonly.txt"}},
      {faHidden, {"plain.txt", "readonly.txt", "hidden.txt"}},
      {faSysFile, {"plain.txt", "readonly.txt", "system.txt"}},
      {faDirectory, {".", "..", "plain.txt", "readonly.txt", "folder"}},
      {faDirectory | faHidden,
       {".", "..", "plain.txt", "readonly.txt", "folder", "hidden.txt", "hiddenfolder"}},
      {faAnyFile,
       {".", "..", "plain.txt", "readonly.txt", "folder", "hidden.txt", "hiddenfolder",
        "system.txt"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(List(Path("*.*"), c.mask), c.names) << "mask " << c.mask;
    // The UTF-8 listing must apply the same mask rule to the same entries.
    EXPECT_EQ(Utf8Names(Path("*.*"), c.mask), c.names) << "mask " << c.mask << ", UTF-8";
  }
  // The read-only attribute is cleared again, so the file can later be deleted like the others.
  wt::SetAttributes(Path("readonly.txt"), FILE_ATTRIBUTE_NORMAL);
}

// Folders whose ANSI names collide with another's or can't be represented must still be reached by
// their own names, with each entry's ANSI form equal to what an ANSI listing reports.
TEST_F(FileSystemTest, FindFirstUtf8ReachesEveryNameAndGivesItsAnsiForm) {
  // In code page 1252 "\u03a9dir" becomes "Odir" (a similar letter), the name of another folder,
  // and "\u65e5\u672c" becomes "??" (the default character).
  ASSERT_TRUE(wt::WriteFileUtf8(Path("\u03a9dir\\omega.txt"), "w"));
  ASSERT_TRUE(wt::WriteFile(Path("Odir\\plain.txt"), "p"));
  ASSERT_TRUE(wt::WriteFileUtf8(Path("\u65e5\u672c\\jp.txt"), "j"));
  ASSERT_TRUE(wt::WriteFileUtf8(Path("caf\u00e9.exe"), "c"));
  const auto entries = ListUtf8(Path("*.*"));
  std::multiset<std::string> ansiNames;
  for (const auto& [utf8, ansi] : entries) ansiNames.insert(ansi);
  // The ANSI forms are the names the ANSI listing gives.
  std::multiset<std::string> listed;
  WIN32_FIND_DATAA data;
  // The ANSI listing of the prefix is the reference the ANSI forms are checked against.
  FindHandle find(FindFirstFileA(Path("*.*").c_str(), &data));
  ASSERT_TRUE(find.Valid());
  do listed.insert(data.cFileName); while (FindNextFileA(find.Get(), &data));
  EXPECT_EQ(ansiNames, listed);
  // The exact pairs hold only in code page 1252, where the mappings described above apply.
  if (GetACP() == 1252) {
    EXPECT_EQ(entries, (std::multiset<std::pair<std::string, std::string>>{
                           {".", "."},
                           {"..", ".."},
                           {"\u03a9dir", "Odir"},
                           {"Odir", "Odir"},
                           {"\u65e5\u672c", "??"},
                           {"caf\u00e9.exe", "caf\xe9.exe"}}));
  }
  // Each folder by its own name, whatever the ANSI form.
  using Names = std::multiset<std::pair<std::string, std::string>>;
  // Listing Ωdir by its UTF-8 name must reach its own omega.txt, not Odir's plain.txt, which its
  // ANSI form would reach.
  EXPECT_EQ(ListUtf8(Path("\u03a9dir\\*.*")),
            (Names{{".", "."}, {"..", ".."}, {"omega.txt", "omega.txt"}}));
  EXPECT_EQ(ListUtf8(Path("Odir\\*.*")), (Names{{".", "."}, {"..", ".."}, {"plain.txt", "plain.txt"}}));
  EXPECT_EQ(ListUtf8(Path("\u65e5\u672c\\*.*")), (Names{{".", "."}, {"..", ".."}, {"jp.txt", "jp.txt"}}));
  // A relative pattern is taken from the current directory.
  char before[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, before);
  // The current directory is process-wide, so it is set only for the relative pattern and put back
  // after.
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.c_str()));
  EXPECT_EQ(ListUtf8("\u03a9dir\\omega.*"), (Names{{"omega.txt", "omega.txt"}}));
  SetCurrentDirectoryA(before);
}

TEST_F(FileSystemTest, FindFirstUtf8ListsFoldersAtAnyDepth) {
  // Each step adds 24 characters, so the path passes 600, well beyond MAX_PATH (260), and the
  // listing must handle long paths.
  std::string deep = Path("deep");
  while (deep.size() < 600) deep += "\\a-folder-of-a-deep-tree";
  ASSERT_TRUE(wt::WriteFileUtf8(deep + "\\deep.exe", "MZ"));
  ASSERT_TRUE(wt::MakeFoldersUtf8(deep + "\\sub"));
  using Names = std::multiset<std::pair<std::string, std::string>>;
  EXPECT_EQ(ListUtf8(deep + "\\*.*"),
            (Names{{".", "."}, {"..", ".."}, {"deep.exe", "deep.exe"}, {"sub", "sub"}}));
  TSearchRec entry;
  // A pattern that matches nothing at that depth gives null, as for short paths.
  EXPECT_EQ(files_.FindFirstUtf8(deep + "\\none.*", faAnyFile, entry), nullptr);
  // Removal must also work at that depth, or the folder would be left behind.
  EXPECT_TRUE(wt::RemoveTree(Path("deep")));
  EXPECT_FALSE(wt::FolderExists(Path("deep")));
}

TEST_F(FileSystemTest, FindFirstReportsAttributesAndLetterCase) {
  wt::MakeFolders(Path("MixedCase.Dir"));
  wt::WriteFile(Path("Setup.Exe"), "x");
  wt::SetAttributes(Path("Setup.Exe"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  TSearchRec entry;
  auto listing = files_.FindFirst(Path("*.*"), faAnyFile, entry);
  ASSERT_NE(listing, nullptr);
  int seen = 0;
  do {
    if (entry.Name == "MixedCase.Dir") {
      EXPECT_TRUE(entry.Attr & faDirectory);
      ++seen;
    } else if (entry.Name == "Setup.Exe") {
      // Masking with the three bits checks hidden and system set and directory clear in one
      // comparison.
      EXPECT_EQ(entry.Attr & (faHidden | faSysFile | faDirectory), faHidden | faSysFile);
      ++seen;
    }
  } while (listing->FindNext(entry));
  EXPECT_EQ(seen, 2);
}

TEST_F(FileSystemTest, FindFirstGivesAReparseTagOnlyWithTheReparsePoint) {
  // The listing's dwReserved0 is the reparse tag only for a reparse point. (Wine writes no tag
  // there at all: a link of the prefix carries whatever the buffer held, 0 when cleared.)
  wt::MakeFolders(Path("target"));
  wt::WriteFile(Path("file.txt"), "x");
  wt::FolderLink link(Path("link"), Path("target"));
  ASSERT_TRUE(link.Made());
  WIN32_FIND_DATAA linkData = {};
  // The raw listing of the link gives the reference tag, whatever value the prefix left there.
  FindHandle find(FindFirstFileA(Path("link").c_str(), &linkData));
  ASSERT_TRUE(find.Valid());
  // Both the ANSI and the UTF-8 listing must follow the same tag rule.
  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "by UTF-8 names" : "ANSI");
    TSearchRec entry;
    auto listing = utf8 ? files_.FindFirstUtf8(Path("*.*"), faAnyFile, entry)
                        : files_.FindFirst(Path("*.*"), faAnyFile, entry);
    ASSERT_NE(listing, nullptr);
    std::set<std::string> seen;
    do {
      seen.insert(entry.Name);
      if (entry.Name == "link") {
        EXPECT_EQ(entry.Attr & (faDirectory | faReparsePoint), faDirectory | faReparsePoint);
        EXPECT_EQ(entry.ReparseTag, linkData.dwReserved0);
      } else {
        EXPECT_EQ(entry.Attr & faReparsePoint, 0) << entry.Name;
        // Every entry that is no reparse point must report tag 0, whatever the raw buffer held.
        EXPECT_EQ(entry.ReparseTag, 0u) << entry.Name;
      }
    } while (listing->FindNext(entry));
    EXPECT_EQ(seen, (std::set<std::string>{".", "..", "target", "file.txt", "link"}));
  }
}

TEST_F(FileSystemTest, ResultsFolderProbe) {
  // The probe "zvd.*" with faDirectory: a plain folder or file counts, a hidden folder not.
  EXPECT_TRUE(List(Path("zvd.*"), faDirectory).empty());
  wt::MakeFolders(Path("zvd"));
  wt::SetAttributes(Path("zvd"), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_DIRECTORY);
  // A hidden zvd folder doesn't pass a faDirectory mask, since faHidden is not named.
  EXPECT_TRUE(List(Path("zvd.*"), faDirectory).empty());
  wt::WriteFile(Path("zvd.txt"), "");
  // A plain file matches the probe's pattern and needs no mask bit.
  EXPECT_EQ(List(Path("zvd.*"), faDirectory), std::set<std::string>{"zvd.txt"});
  wt::SetAttributes(Path("zvd"), FILE_ATTRIBUTE_DIRECTORY);
  // With the hidden bit cleared, the folder passes as well.
  EXPECT_EQ(List(Path("zvd.*"), faDirectory), (std::set<std::string>{"zvd", "zvd.txt"}));
}

TEST_F(FileSystemTest, FindFirstOnNothing) {
  TSearchRec entry;
  entry.Name = "untouched";
  EXPECT_EQ(files_.FindFirst(Path("none.*"), faAnyFile, entry), nullptr);
  EXPECT_EQ(files_.FindFirst(Path("missing\\*.*"), faAnyFile, entry), nullptr);
  // A failed FindFirst must leave entry as it was, for a missing file and a missing folder alike.
  EXPECT_EQ(entry.Name, "untouched");
  // Only hidden entries and a mask that does not name them: nothing starts.
  wt::WriteFile(Path("only.hid"), "");
  wt::SetAttributes(Path("only.hid"), FILE_ATTRIBUTE_HIDDEN);
  // A file matches the pattern but no entry passes the mask, so null comes back rather than an
  // empty listing.
  EXPECT_EQ(files_.FindFirst(Path("*.hid"), 0, entry), nullptr);
}

TEST_F(FileSystemTest, FileTestsDrivesAndDeletion) {
  wt::WriteFile(Path("file.txt"), "x");
  wt::MakeFolders(Path("folder"));
  EXPECT_TRUE(files_.FileExists(Path("file.txt")));
  // FileExists is false for a folder, a missing file and an empty name.
  EXPECT_FALSE(files_.FileExists(Path("folder")));
  EXPECT_FALSE(files_.FileExists(Path("missing.txt")));
  EXPECT_FALSE(files_.FileExists(""));

  // D: is a fixed drive of the test prefix; C: is not fixed, and an unmapped letter like Q: gives
  // DRIVE_NO_ROOT_DIR.
  EXPECT_EQ(files_.GetDriveType("D:/"), DRIVE_KIND_FIXED);
  EXPECT_NE(files_.GetDriveType("C:/"), DRIVE_KIND_FIXED);
  EXPECT_EQ(files_.GetDriveType("Q:/"), static_cast<unsigned>(DRIVE_NO_ROOT_DIR));

  EXPECT_TRUE(files_.DeleteFile(Path("file.txt")));
  EXPECT_FALSE(files_.FileExists(Path("file.txt")));
  // Deleting a file that is already gone reports false.
  EXPECT_FALSE(files_.DeleteFile(Path("file.txt")));
  wt::WriteFile(Path("readonly.txt"), "x");
  wt::SetAttributes(Path("readonly.txt"), FILE_ATTRIBUTE_READONLY);
  // A read-only file is not deleted and stays on disk.
  EXPECT_FALSE(files_.DeleteFile(Path("readonly.txt")));
  EXPECT_TRUE(files_.FileExists(Path("readonly.txt")));
  wt::SetAttributes(Path("readonly.txt"), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileSystemTest, CurrentDirectoryAsTheSystemReportsIt) {
  char before[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, before);
  ASSERT_TRUE(SetCurrentDirectoryA(folder_.c_str()));
  // For an ordinary folder the result matches folder_, which has no trailing backslash.
  EXPECT_EQ(files_.GetCurrentDir(), folder_);
  ASSERT_TRUE(SetCurrentDirectoryA("D:\\"));
  EXPECT_EQ(files_.GetCurrentDir(), "D:\\");  // a drive's root keeps its backslash
  SetCurrentDirectoryA(before);
}

TEST_F(FileSystemTest, StreamCreateReplacesAndReadsBack) {
  wt::WriteFile(Path("r.zvd"), "older content");
  {
    // Create truncates the older content, so the size is 0 right after opening.
    auto stream = files_.OpenStream(Path("r.zvd"), FileMode::Create);
    EXPECT_EQ(stream->Size(), 0);
    EXPECT_EQ(stream->Write("abcdef", 6), 6);
    EXPECT_EQ(stream->Position(), 6);
    EXPECT_EQ(stream->Size(), 6);
  }
  auto stream = files_.OpenStream(Path("r.zvd"), FileMode::OpenRead);
  char buffer[16] = {};
  EXPECT_EQ(stream->Read(buffer, 4), 4);
  EXPECT_EQ(std::string(buffer, 4), "abcd");
  // Only 2 of the 6 bytes remain after the first 4, so a request for 16 returns 2.
  EXPECT_EQ(stream->Read(buffer, 16), 2);
  EXPECT_EQ(stream->Read(buffer, 16), 0);  // at the end: nothing, no failure
  EXPECT_EQ(stream->Position(), 6);
  EXPECT_EQ(stream->Write("x", 1), 0);  // a read-only stream refuses quietly
}

// While one stream holds the file, a second open for reading throws EFOpenError and a second
// create EFCreateError, each with a message naming the path.
TEST_F(FileSystemTest, StreamsOpenWithoutSharing) {
  const std::string path = Path("locked.zvd");
  auto writer = files_.OpenStream(path, FileMode::Create);
  try {
    files_.OpenStream(path, FileMode::OpenRead);
    ADD_FAILURE() << "second open succeeded";
  } catch (const EFOpenError& e) {
    EXPECT_STREQ(e.ClassName(), "EFOpenError");
    EXPECT_EQ(e.Message(), "Cannot open file " + path);
  }
  try {
    files_.OpenStream(path, FileMode::Create);
    ADD_FAILURE() << "second create succeeded";
  } catch (const EFCreateError& e) {
    EXPECT_STREQ(e.ClassName(), "EFCreateError");
    EXPECT_EQ(e.Message(), "Cannot create file " + path);
  }
  // Not even a reader that shares everything gets in.
  std::unique_ptr<TextInput> text;
  // OpenTextInput reports the refusal as a nonzero error number.
  EXPECT_NE(files_.OpenTextInput(path, text), 0);
  writer.reset();

  auto reader = files_.OpenStream(path, FileMode::OpenRead);
  // A reader also excludes other readers and writers: no sharing in either direction.
  EXPECT_THROW(files_.OpenStream(path, FileMode::OpenRead), EFOpenError);
  EXPECT_THROW(files_.OpenStream(path, FileMode::Create), EFCreateError);
}

TEST_F(FileSystemTest, StreamOpenAndCreateFailures) {
  // A missing file on read and a missing folder on create each throw their own class.
  EXPECT_THROW(files_.OpenStream(Path("missing.zvd"), FileMode::OpenRead), EFOpenError);
  EXPECT_THROW(files_.OpenStream(Path("no\\such\\folder.zvd"), FileMode::Create), EFCreateError);
  wt::WriteFile(Path("exists.zvd"), "keep");
  // CreateNew on a taken name gives null instead of throwing, and the content stays.
  EXPECT_EQ(files_.OpenStream(Path("exists.zvd"), FileMode::CreateNew), nullptr);
  EXPECT_EQ(wt::ReadFile(Path("exists.zvd")), "keep");
  // A folder takes the name for an exclusive create; replacing it fails.
  wt::MakeFolders(Path("folder.zvd"));
  EXPECT_EQ(files_.OpenStream(Path("folder.zvd"), FileMode::CreateNew), nullptr);
  EXPECT_THROW(files_.OpenStream(Path("folder.zvd"), FileMode::Create), EFCreateError);
  // CreateNew on a free name returns a writable stream.
  auto fresh = files_.OpenStream(Path("fresh.zvd"), FileMode::CreateNew);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Write("n", 1), 1);
}

TEST_F(FileSystemTest, StreamDeletesOnCloseThroughItsOwnHandle) {
  const std::string path = Path("merged.zvd");
  wt::WriteFile(path, "records");
  {
    auto reader = files_.OpenStream(path, FileMode::OpenRead);
    char buffer[8];
    EXPECT_EQ(reader->Read(buffer, 7), 7);
    // Marking for deletion succeeds through a stream that was opened only for reading.
    EXPECT_TRUE(reader->DeleteOnClose());
    // Until the stream closes, nobody can take the name over.
    EXPECT_THROW(files_.OpenStream(path, FileMode::Create), EFCreateError);
  }
  // The file is gone once the stream's scope ends.
  EXPECT_FALSE(wt::FileExists(path));

  const std::string readOnly = Path("readonly.zvd");
  wt::WriteFile(readOnly, "records");
  wt::SetAttributes(readOnly, FILE_ATTRIBUTE_READONLY);
  {
    auto reader = files_.OpenStream(readOnly, FileMode::OpenRead);
    // A read-only file refuses the mark, so it survives the close.
    EXPECT_FALSE(reader->DeleteOnClose());
  }
  EXPECT_TRUE(wt::FileExists(readOnly));
  wt::SetAttributes(readOnly, FILE_ATTRIBUTE_NORMAL);
}

TEST_F(FileSystemTest, StreamBeingWrittenGoesWithItsHandleUntilKept) {
  // A results file is marked while it is written, and kept only once it is whole.
  const std::string kept = Path("kept.zvd");
  {
    auto writer = files_.OpenStream(kept, FileMode::Create);
    // The mark is set before writing, so a stream dropped unfinished leaves no partial file (the
    // cut case below).
    EXPECT_TRUE(writer->DeleteOnClose());
    EXPECT_EQ(writer->Write("whole", 5), 5);
    // Meanwhile the name stays taken for an exclusive create (the free name of "Unknown").
    EXPECT_EQ(files_.OpenStream(kept, FileMode::CreateNew), nullptr);
    EXPECT_TRUE(writer->Flush());
    // KeepOnClose withdraws the mark after the flush, so the close keeps the whole file.
    EXPECT_TRUE(writer->KeepOnClose());
    EXPECT_TRUE(writer->Close());
    // A second Close reports false, and writing after closing moves no bytes.
    EXPECT_FALSE(writer->Close());
    EXPECT_EQ(writer->Write("more", 4), 0);  // closed: moves nothing
  }
  EXPECT_EQ(wt::ReadFile(kept), "whole");

  const std::string cut = Path("cut.zvd");
  wt::WriteFile(cut, "an older file");
  {
    auto writer = files_.OpenStream(cut, FileMode::Create);
    EXPECT_TRUE(writer->DeleteOnClose());
    EXPECT_EQ(writer->Write("par", 3), 3);
  }
  // The older file is gone too: Create truncated it and the mark deleted it on close.
  EXPECT_FALSE(wt::FileExists(cut));

  const std::string claimed = Path("claimed.zvd");
  {
    auto writer = files_.OpenStream(claimed, FileMode::CreateNew);
    ASSERT_NE(writer, nullptr);
    EXPECT_TRUE(writer->DeleteOnClose());
    EXPECT_TRUE(writer->Close());
  }
  // A name claimed with CreateNew and marked is freed again by Close.
  EXPECT_FALSE(wt::FileExists(claimed));
}

TEST_F(FileSystemTest, TextInputLines) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;  // the first lines read
  };
  // CR LF ends a line, a lone CR too, a lone LF stays inside the line, and reading past the end
  // gives empty lines, e.g. "a\r\n\r\nb" reads "a", "", "b".
  const Case cases[] = {
      {"tag\r\n", {"tag", ""}},
      {"", {""}},
      {"no end", {"no end", ""}},
      {"lf\nstays\r\nnext", {"lf\nstays", "next"}},
      {"before\x1a" "after\r\n", {"before", ""}},  // 1A hex ends the text
      {"cr\ronly\r\n", {"cr", "only"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) {
    wt::WriteFile(Path("marker.dis"), c.bytes);
    std::unique_ptr<TextInput> input;
    ASSERT_EQ(files_.OpenTextInput(Path("marker.dis"), input), 0);
    for (const std::string& line : c.lines)
      EXPECT_EQ(input->ReadLine(), line) << "in " << testing::PrintToString(c.bytes);
    input->Close();
  }
  // A 200000-character line comes back whole, so ReadLine keeps no fixed line length.
  const std::string longLine(200000, 'x');
  wt::WriteFile(Path("long.dis"), longLine + "\r\n");
  std::unique_ptr<TextInput> input;
  ASSERT_EQ(files_.OpenTextInput(Path("long.dis"), input), 0);
  EXPECT_EQ(input->ReadLine(), longLine);
}

// The Win32 error number is returned, and input stays null after a failure.
TEST_F(FileSystemTest, TextInputOpenReportsTheErrorNumber) {
  std::unique_ptr<TextInput> input;
  EXPECT_EQ(files_.OpenTextInput(Path("missing.dis"), input), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(input, nullptr);
  EXPECT_EQ(files_.OpenTextInput(Path("no\\folder\\x.dis"), input), ERROR_PATH_NOT_FOUND);
  // Others may be reading the marker meanwhile.
  wt::WriteFile(Path("shared.dis"), "t\r\n");
  // This reader shares only reading, so OpenTextInput gets in only if it asks for no more than
  // reading.
  KernelHandle otherReader(CreateFileA(Path("shared.dis").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                       nullptr, OPEN_EXISTING, 0, nullptr));
  ASSERT_TRUE(otherReader.Valid());
  EXPECT_EQ(files_.OpenTextInput(Path("shared.dis"), input), 0);
}

TEST_F(FileSystemTest, TextOutputRewritesAndLetsOthersRead) {
  const std::string path = Path("datadump.csv");
  wt::WriteFile(path, "an older and longer content\r\n");
  auto output = files_.RewriteText(path);
  output->WriteLine("first");
  // Another program may read the file while it is written...
  KernelHandle reader(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, 0, nullptr));
  EXPECT_TRUE(reader.Valid());
  // ...but not write it.
  try {
    // A second RewriteText meets a sharing violation, error 32, raised as EInOutError with that
    // number in its message.
    files_.RewriteText(path);
    ADD_FAILURE() << "second writer got in";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode, ERROR_SHARING_VIOLATION);
    EXPECT_EQ(e.Message(), "I/O error 32");
  }
  output->WriteLine("second");
  output->Close();
  // Rewriting truncates: nothing of the older, longer content is left.
  EXPECT_EQ(wt::ReadFile(path), "first\r\nsecond\r\n");
}

TEST_F(FileSystemTest, TextOutputFailuresRaiseWithTheSystemText) {
  try {
    files_.RewriteText(Path("no\\such\\folder\\datadump.csv"));
    ADD_FAILURE() << "created in a missing folder";
  } catch (const EInOutError& e) {
    EXPECT_STREQ(e.ClassName(), "EInOutError");
    EXPECT_EQ(e.Message(), "Invalid filename");  // ERROR_PATH_NOT_FOUND
  }
  wt::MakeFolders(Path("folder.csv"));
  try {
    // A folder under that name gives access denied.
    files_.RewriteText(Path("folder.csv"));
    ADD_FAILURE() << "a folder was rewritten";
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.Message(), "File access denied");
  }
}

TEST_F(FileSystemTest, TextOutputOfManyLinesArrivesWhole) {
  const std::string path = Path("big.csv");
  std::string expected;
  {
    auto output = files_.RewriteText(path);
    for (int i = 0; i < 200000; ++i) {
      const std::string line = "\"PC" + std::to_string(i % 97) + "\",\"Maker\",\"App " +
                               std::to_string(i) + "\",\"1.0\",\"C:\\x.exe\",1";
      output->WriteLine(line);
      expected += line + "\r\n";
    }
    // 3 << 20 is 3145728 bytes; with the 200000 lines, everything must arrive in order and whole
    // once Close returns.
    output->Write(std::string(3 << 20, 'z'));  // larger than the buffer
    expected += std::string(3 << 20, 'z');
    output->Close();
  }
  EXPECT_EQ(wt::ReadFile(path), expected);
}

}  // namespace
