/*
 * Makes a Linux symbolic link to a folder by running ln -s, removes it with rm -f, then polls the
 * DOS path for up to 10 seconds until the link appears or is gone. The destructor removes the link
 * only when the constructor saw it appear.
 */
#include "tests/wine/harness/FolderLink.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/wine/harness/Files.h"
#include "tests/wine/harness/Process.h"
#include "tests/wine/harness/TestPaths.h"
#include "tests/wine/harness/UnixProgram.h"
#include "tests/wine/harness/Wait.h"

namespace wt {

namespace {

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

FolderLink::FolderLink(const std::string& link, const std::string& target) : link_(link) {
  const std::string unixLink = UnixPath(link);
  const std::string unixTarget = UnixPath(target);
  EXPECT_TRUE(FolderExists(target)) << "no folder " << target;
  EXPECT_FALSE(Exists(link)) << link << " is there already";
  // If a path has no Unix form or the link is already there, nothing is run, made_ stays false and
  // the destructor does nothing.
  if (unixLink.empty() || unixTarget.empty() || Exists(link)) return;
  made_ = StartUnixProgram("\\\\?\\unix\\usr\\bin\\ln -s " + Quoted(unixTarget) + " " +
                           Quoted(unixLink)) &&
          WaitUntil([&] { return Exists(link); }, 10000);
  EXPECT_TRUE(made_) << "cannot link " << link << " to " << target;
}

FolderLink::~FolderLink() {
  if (made_) {
    EXPECT_TRUE(RemoveFolderLink(link_)) << "cannot remove the link " << link_;
  }
}

bool RemoveFolderLink(const std::string& link) {
  const std::string unixLink = UnixPath(link);
  return !unixLink.empty() &&
         StartUnixProgram("\\\\?\\unix\\usr\\bin\\rm -f " + Quoted(unixLink)) &&
         WaitUntil([&] { return !Exists(link); }, 10000);
}

}  // namespace wt
