// A small program the harness tests drive: a window "Harness Probe" with a label, an edit box
// and a button "Ask"; the button asks a Yes/No question in a message box and the program ends
// with exit code 10 after Yes, 20 after No. With the argument "exit N" it ends at once with N;
// with "warmup" it shows and paints its window once and ends (the wine session's first GUI
// program, which lets Wine build its font caches before any test waits on a window).
// A slow program besides: a status label ("idle") tells what the program handled last, and
// each handler takes its time before it says so: a change of the edit's text ("typed <text>"),
// a click of the check box "Slow" ("ticked <count>"), a double click in the window's free area
// ("double click"; a press there takes longer than the double-click time). Two handlers leave
// their work to messages they post: the button "Later" posts a first step, which posts the
// second ("later <count>"); the button "Confirm" asks a question and posts the answer's step
// ("answered yes" or "answered no").
// With the argument "personality" it ends with its Linux process's personality as exit code
// (see personality(2)), or -1 when that cannot be read.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kAskButton = 101;
constexpr int kEdit = 102;
constexpr int kSlowBox = 103;
constexpr int kStatus = 104;
constexpr int kLaterButton = 105;
constexpr int kConfirmButton = 106;
constexpr UINT kLaterFirstStep = WM_APP + 1;
constexpr UINT kLaterSecondStep = WM_APP + 2;
constexpr UINT kAnswered = WM_APP + 3;
constexpr DWORD kSlowMs = 400;

void ShowStatus(HWND window, const std::string& status) {
  Sleep(kSlowMs);
  SetDlgItemTextA(window, kStatus, status.c_str());
}

// The process's personality, from Linux's own file for it.
int Personality() {
  HANDLE file = CreateFileA("\\\\?\\unix\\proc\\self\\personality", GENERIC_READ,
                            FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  char text[32] = {};
  DWORD read = 0;
  const BOOL done = ReadFile(file, text, sizeof text - 1, &read, nullptr);
  CloseHandle(file);
  return done && read > 0 ? static_cast<int>(std::strtoul(text, nullptr, 16)) : -1;
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  static int ticks = 0;
  static int laters = 0;
  switch (message) {
    case kLaterFirstStep:
      PostMessageA(window, kLaterSecondStep, 0, 0);
      return 0;
    case kLaterSecondStep:
      ShowStatus(window, "later " + std::to_string(++laters));
      return 0;
    case kAnswered:
      ShowStatus(window, wParam == IDYES ? "answered yes" : "answered no");
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kLaterButton) {
        PostMessageA(window, kLaterFirstStep, 0, 0);
      } else if (LOWORD(wParam) == kConfirmButton) {
        const int answer = MessageBoxA(window, "Confirm the probe?", "Probe confirmation",
                                       MB_YESNO | MB_ICONQUESTION);
        PostMessageA(window, kAnswered, static_cast<WPARAM>(answer), 0);
      } else if (LOWORD(wParam) == kAskButton) {
        const int answer = MessageBoxA(window, "Go on with the probe?", "Probe question",
                                       MB_YESNO | MB_ICONWARNING);
        PostQuitMessage(answer == IDYES ? 10 : 20);
      } else if (LOWORD(wParam) == kSlowBox && HIWORD(wParam) == BN_CLICKED) {
        ShowStatus(window, "ticked " + std::to_string(++ticks));
      } else if (LOWORD(wParam) == kEdit && HIWORD(wParam) == EN_CHANGE) {
        char text[256] = {};
        GetDlgItemTextA(window, kEdit, text, sizeof text);
        ShowStatus(window, std::string("typed ") + text);
      }
      return 0;
    case WM_LBUTTONDOWN:
      Sleep(GetDoubleClickTime() + 100);
      return 0;
    case WM_LBUTTONDBLCLK:
      ShowStatus(window, "double click");
      return 0;
    case WM_CLOSE:
      PostQuitMessage(30);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  if (std::strncmp(commandLine, "exit ", 5) == 0) return std::atoi(commandLine + 5);
  if (std::strcmp(commandLine, "personality") == 0) return Personality();

  WNDCLASSA windowClass = {};
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = ProbeProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = "HarnessProbe";
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, "HarnessProbe", "Harness Probe", WS_OVERLAPPEDWINDOW,
                                100, 120, 300, 200, nullptr, nullptr, instance, nullptr);
  CreateWindowExA(0, "Static", "Hello probe", WS_CHILD | WS_VISIBLE, 10, 10, 120, 20, window,
                  nullptr, instance, nullptr);
  CreateWindowExA(WS_EX_CLIENTEDGE, "Edit", "", WS_CHILD | WS_VISIBLE, 10, 40, 120, 22, window,
                  reinterpret_cast<HMENU>(kEdit), instance, nullptr);
  CreateWindowExA(0, "Button", "Ask", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 80, 80, 26,
                  window, reinterpret_cast<HMENU>(kAskButton), instance, nullptr);
  CreateWindowExA(0, "Static", "idle", WS_CHILD | WS_VISIBLE, 150, 10, 130, 20, window,
                  reinterpret_cast<HMENU>(kStatus), instance, nullptr);
  CreateWindowExA(0, "Button", "Slow", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 150, 80, 80, 26,
                  window, reinterpret_cast<HMENU>(kSlowBox), instance, nullptr);
  CreateWindowExA(0, "Button", "Later", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 115, 80, 26,
                  window, reinterpret_cast<HMENU>(kLaterButton), instance, nullptr);
  CreateWindowExA(0, "Button", "Confirm", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 100, 115, 80,
                  26, window, reinterpret_cast<HMENU>(kConfirmButton), instance, nullptr);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  if (std::strcmp(commandLine, "warmup") == 0) {
    DestroyWindow(window);
    return 0;
  }

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
