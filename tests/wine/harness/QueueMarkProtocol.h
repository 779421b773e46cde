// What the harness and its hook library (QueueMarkHook.cpp, loaded into the program under
// test) agree on. A mark is a 64-bit number, tagged in its top 16 bits. It reaches a thread's
// queue in one of two ways: as a registered message posted to the thread itself (no window),
// with the mark in wParam; or as the extra information (dwExtraInfo) of a button or key
// release sent with SendInput. When the thread takes the message from its queue, the hook sets
// the named event of the mark, which the harness created and waits on. Before that, when the
// thread took any other message since the mark before (timer ticks aside), it sets the mark's
// busy event too, where the harness made one: so the harness learns whether the thread's queue
// was idle between two marks.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>

namespace wt::queue_mark {

constexpr const char* kMessageName = "VeltraskTestQueueMark";
// The hook procedure the library exports (a WH_GETMESSAGE hook).
constexpr const char* kHookProcName = "QueueMarkHook";
// Names the library's path (a Linux path) in the environment of every test under Wine.
constexpr const char* kLibraryVariable = "VT_QUEUE_MARK_HOOK";

constexpr ULONG_PTR kTag = ULONG_PTR{0x5654} << 48;
constexpr ULONG_PTR kTagMask = ULONG_PTR{0xFFFF} << 48;

inline bool IsMark(ULONG_PTR value) { return (value & kTagMask) == kTag; }

// The mark of a test process's sequence-th mark.
inline ULONG_PTR MakeMark(DWORD processId, DWORD sequence) {
  return kTag | (ULONG_PTR{processId} << 16) | (sequence & 0xFFFF);
}

inline std::string EventName(ULONG_PTR mark) {
  char name[64];
  std::snprintf(name, sizeof name, "%s.%016llx", kMessageName,
                static_cast<unsigned long long>(mark));
  return name;
}

inline std::string BusyEventName(ULONG_PTR mark) { return EventName(mark) + ".busy"; }

}  // namespace wt::queue_mark
