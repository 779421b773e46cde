// The search of the fixed drives for executables.
// The drive search walks depth first with one listing open per folder level; its look-ups of
// application names and executable file names go through indexes, so its cost grows with the
// entries walked and nothing else. It lists every folder by the file system's own name (in
// UTF-8), so that a folder named in another script than the ANSI code page's is searched, and
// two folders whose ANSI names agree are each searched once, at any depth; its findings hold
// the ANSI text, the names as the system converts them. It never follows a folder link: the
// link's target lies on a drive that is searched directly, or is not to be searched, and two
// links back to a parent would make the walk grow exponentially with the depth. A link is a
// reparse point whose tag has the name-surrogate bit (junctions, mount points, symbolic
// links), or whose tag the listing does not give. Every other reparse point is a folder of its
// own and is searched: a cloud-files provider's folder (OneDrive's, often the users' Desktop
// and Documents), a projected file system, a container's or a sync tool's folder; listing it
// reads no file's content, so nothing is downloaded.
#include "scanner/logic/ExeNameIndex.h"
#include "scanner/logic/ExecutableName.h"
#include "scanner/logic/SplashForm.h"

namespace {

// An entry that stands for another one elsewhere. A listing that gives no tag (Wine's gives
// none) leaves a reparse point unknown, and so counts it as a link.
bool IsLink(const TSearchRec& entry) {
  return (entry.Attr & faReparsePoint) != 0 &&
         (entry.ReparseTag == 0 || (entry.ReparseTag & kReparseTagNameSurrogate) != 0);
}

// A real sub-folder: not "." or ".." (by its own name: another name's ANSI form may be a
// dot), and not a link to a folder elsewhere.
bool IsFolderToSearch(const TSearchRec& entry) {
  return (entry.Attr & faDirectory) != 0 && !IsLink(entry) && entry.Utf8Name != "." &&
         entry.Utf8Name != "..";
}

}  // namespace

void TSplashForm::SearchFixedDrives() {
  const ExeNameIndex exeFiles(*ExeNames);
  for (char letter = 'C'; letter <= 'Z'; ++letter)
    if (env_.Files.GetDriveType(std::string(1, letter) + ":/") == DRIVE_KIND_FIXED) {
      const std::string root = std::string(1, letter) + ":\\";
      SearchFolder(root, root, exeFiles);
    }
}

// path: the folder's ANSI path, for the findings; utf8Path: the same folder by its own names,
// for the listing.
void TSplashForm::SearchFolder(const std::string& path, const std::string& utf8Path,
                               const ExeNameIndex& exeFiles) {
  TSearchRec entry;
  const auto listing = env_.Files.FindFirstUtf8(utf8Path + "*.*", faAnyFile, entry);
  if (!listing) return;
  do {
    if (IsExecutableName(entry.Name)) {
      // An executable is recorded once per name and never searched into, even as a folder.
      if (ResultsList->IndexOfAppName(entry.Name) == -1)
        ResultsList->AddResult(
            {"", exeFiles.KeyForValue(entry.Name), "", kOnDiskNotInRegistry, path + entry.Name});
    } else if (IsFolderToSearch(entry)) {
      SearchFolder(path + entry.Name + "\\", utf8Path + entry.Utf8Name + "\\", exeFiles);
    }
  } while (listing->FindNext(entry));
}
