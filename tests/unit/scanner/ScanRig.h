// A scanner on fakes: a base folder S:\share on a network drive (never searched), drive C with
// its root for the marker, an empty registry (both views), settings file and environment, the
// code page Windows-1252, and the helpers the scan tests share to set up settings and to read
// the results file back.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/MemoryStream.h"
#include "common/ResultsFile.h"
#include "scanner/logic/SplashForm.h"
#include "tests/unit/scanner/BestFitCodec.h"
#include "tests/unit/scanner/FakeEnvironment.h"
#include "tests/unit/scanner/FakeFileSystem.h"
#include "tests/unit/scanner/FakeProfileStore.h"
#include "tests/unit/scanner/FakeRegistry.h"
#include "tests/unit/scanner/RecordingScanWindow.h"

inline std::vector<TResultsRec> DecodeResults(const std::string& bytes) {
  MemoryStream stream(bytes);
  std::vector<TResultsRec> records;
  while (stream.Position() < stream.Size()) {
    TResultsRec rec;
    ReadResult(stream, rec);
    records.push_back(rec);
  }
  return records;
}

struct ScanRig {
  FakeFileSystem Files;
  FakeProfileStore Profiles;
  FakeRegistry Registry;
  RecordingScanWindow Window;
  BestFitCodec Codec;
  FakeEnvironment Environment;
  TSplashForm Form{ScanEnvironment{Files, Profiles, Registry, Window, Codec, Environment}};

  ScanRig() {
    BaseDir = "S:\\share";
    Files.DriveTypes['S'] = 4;
    Files.Folder("S:\\share");
    Files.Folder("C:\\");
  }

  void Setting(const std::string& section, const std::string& key, const std::string& value) {
    Profiles.AddLine(BaseDir + "\\veltrask.ini", section, key, value);
  }
  void ComputerName(const std::string& name) {
    Registry.Value("SYSTEM\\CurrentControlSet\\Control\\ComputerName\\ComputerName", "ComputerName",
                   RegType::Sz, name);
  }
  std::vector<TResultsRec> Results(const std::string& file) {
    return DecodeResults(Files.ContentOf(file));
  }
  std::vector<std::string> Statuses() const {
    std::vector<std::string> statuses;
    for (const auto& event : Window.Events)
      if (event.rfind("Status ", 0) == 0) statuses.push_back(event.substr(7));
    return statuses;
  }
  // Every object of the scan is gone once ScanSoftware has returned or failed.
  bool ScanStateFreed() const {
    return !Form.Reg && !Form.IniFile && !Form.IgnoreList && !Form.ResultsList && !Form.ExeNames &&
           Registry.Created == Registry.Destroyed;
  }
};

// (AppMaker, AppName, Version) of findings, for tables of the registry walk.
struct Triple {
  std::string Maker, App, Version;
  bool operator==(const Triple&) const = default;
};

inline std::vector<Triple> Triples(const std::vector<TResultsRec>& records) {
  std::vector<Triple> triples;
  for (const auto& rec : records) triples.push_back({rec.AppMaker, rec.AppName, rec.Version});
  return triples;
}

inline std::ostream& operator<<(std::ostream& out, const TResultsRec& r) {
  return out << "{" << r.AppMaker << ", " << r.AppName << ", " << r.Version << ", "
             << int(r.Verification) << ", " << r.AppPath << "}";
}

inline std::ostream& operator<<(std::ostream& out, const Triple& t) {
  return out << "(" << t.Maker << ", " << t.App << ", " << t.Version << ")";
}
