// Where a test under Wine finds things: its own folder, the programs under test (named by the
// environment that vt_wine_test sets), and fresh work folders of its own in the build tree.
#pragma once

#include <string>

namespace wt {

// The DOS form (e.g. "B:\tests\...") of a Linux path inside a mapped drive; "" when no drive
// maps it.
std::string DosPath(const std::string& unixPath);

// The Linux path of a DOS path of the prefix (Wine's own conversion; the file need not exist);
// "" when Wine cannot convert it.
std::string UnixPath(const std::string& dosPath);

// The program that vt_wine_test(... PROGRAMS name) named, as a DOS path: the environment
// variable VT_EXE_<name> holds its Linux path. Fails the calling test (and returns "") when
// unset.
std::string ProgramPath(const std::string& name);

// The folder that holds the running test program, without a trailing backslash.
std::string OwnFolder();

// A new, empty folder <own folder>\work\<name> (an older one of that name is removed first).
// It is left behind after the test, for a look when something failed.
std::string FreshWorkFolder(const std::string& name);

// The name of the running GoogleTest case as "Suite.Name", made safe for a file name.
std::string CurrentTestName();

}  // namespace wt
