// A link to a folder inside a drive of the test prefix, for tests of what a program does with
// junctions and folder links: a symbolic link of the Linux file system, which Wine lists as a
// folder with FILE_ATTRIBUTE_REPARSE_POINT, as Windows lists a junction. Wine 8 offers no
// Win32 way to make one (CreateSymbolicLinkA does nothing, FSCTL_SET_REPARSE_POINT is not
// supported) nor to remove one, so the Linux ln and rm make and remove it. (A link to a file
// Wine lists as a plain file, and DeleteFileA on it deletes the target: not offered here.) The
// object owns the link and removes it when destroyed, never what it points to.
#pragma once

#include <string>

namespace wt {

class FolderLink {
public:
  // Both paths in DOS form ("D:\tree\back"); the target must be an existing folder.
  FolderLink(const std::string& link, const std::string& target);
  ~FolderLink();
  FolderLink(const FolderLink&) = delete;
  FolderLink& operator=(const FolderLink&) = delete;

  // True when the link is in place.
  bool Made() const { return made_; }

private:
  std::string link_;
  bool made_ = false;
};

// Removes a folder link itself, leaving its target alone; true when it is gone.
bool RemoveFolderLink(const std::string& link);

}  // namespace wt
