/*
 * Fills SessionFacts with the process's session number and whether its window station is visible.
 */
#include "winlayer/system/SessionProbe.h"

#include <windows.h>

SessionFacts ProbeSession() {
  SessionFacts facts;
  DWORD session = 0;
  // https://learn.microsoft.com/windows/win32/api/processthreadsapi/nf-processthreadsapi-processidtosessionid
  facts.SessionKnown = ProcessIdToSessionId(GetCurrentProcessId(), &session) != 0;
  // Zero when the lookup failed; SessionKnown tells the two cases apart.
  facts.SessionId = session;
  // https://learn.microsoft.com/windows/win32/api/winuser/ns-winuser-userobjectflags
  USEROBJECTFLAGS flags = {};
  const HWINSTA station = GetProcessWindowStation();
  // Any failed step, such as a null station or flags that could not be read, counts as not
  // visible.
  facts.VisibleWindowStation =
      station && GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr) &&
      (flags.dwFlags & WSF_VISIBLE) != 0;
  return facts;
}
