// The search of the fixed drives for executables.
// The drive search walks depth first with one listing open per folder level; its look-ups of
// application names and executable file names go through indexes, so its cost grows with the
// entries walked and nothing else. It never follows a folder link (a junction, mount point or
// symbolic link): the link's target lies on a drive that is searched directly, or is not to be
// searched, and two links back to a parent would make the walk grow exponentially with the
// depth. A folder that a cloud-files provider keeps (OneDrive's folders, often the users'
// Desktop and Documents) is listed as a reparse point too, but it is a folder of its own and is
// searched; listing it reads no file's content, so nothing is downloaded. Every other reparse
// point, of a known kind or not, counts as a link.
#include "scanner/logic/ExeNameIndex.h"
#include "scanner/logic/ExecutableName.h"
#include "scanner/logic/SplashForm.h"

namespace {

// A reparse tag of a cloud-files provider, whichever provider number it carries.
bool IsCloudFilesTag(unsigned tag) { return (tag & ~kReparseTagCloudMask) == kReparseTagCloud; }

// A real sub-folder: not "." or "..", and not a link to a folder elsewhere.
bool IsFolderToSearch(const TSearchRec& entry) {
  const bool link = (entry.Attr & faReparsePoint) != 0 && !IsCloudFilesTag(entry.ReparseTag);
  return (entry.Attr & faDirectory) != 0 && !link && entry.Name != "." && entry.Name != "..";
}

}  // namespace

void TSplashForm::SearchFixedDrives() {
  const ExeNameIndex exeFiles(*ExeNames);
  for (char letter = 'C'; letter <= 'Z'; ++letter)
    if (env_.Files.GetDriveType(std::string(1, letter) + ":/") == DRIVE_KIND_FIXED)
      SearchFolder(std::string(1, letter) + ":\\", exeFiles);
}

void TSplashForm::SearchFolder(const std::string& path, const ExeNameIndex& exeFiles) {
  TSearchRec entry;
  const auto listing = env_.Files.FindFirst(path + "*.*", faAnyFile, entry);
  if (!listing) return;
  do {
    if (IsExecutableName(entry.Name)) {
      // An executable is recorded once per name and never searched into, even as a folder.
      if (ResultsList->IndexOfAppName(entry.Name) == -1)
        ResultsList->AddResult(
            {"", exeFiles.KeyForValue(entry.Name), "", kOnDiskNotInRegistry, path + entry.Name});
    } else if (IsFolderToSearch(entry)) {
      SearchFolder(path + entry.Name + "\\", exeFiles);
    }
  } while (listing->FindNext(entry));
}
