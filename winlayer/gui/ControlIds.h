// Child window ids: each control gets one of its own (the dialog manager names the default
// button by it).
#pragma once

inline int NextControlId() {
  static int next = 1000;
  return next++;
}
