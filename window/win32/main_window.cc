// fMain on the plain Windows API, for a Windows build that needs no toolkit beside the .exe.
// It behaves as the Qt window does: same texts, layout, focus, default button and messages.
#include "main_window.h"

// windows.h (through main_window.h) before these, which need its types.
#include <shellapi.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "../window_app.h"
#include "../window_layout.h"
#include "../window_texts.h"
#include "convert.h"
#include "folder_names.h"
#include "message_box.h"
#include "windows_text.h"

namespace glyphcast {
namespace {

constexpr int kFileId = kWin32FileId;
// The button takes IDOK, so that Enter anywhere in the window presses it through
// IsDialogMessage, and Escape (IDCANCEL) finds nothing to do.
constexpr int kConvertId = IDOK;

struct Window {
  HWND fMain = nullptr;
  HWND Label1 = nullptr;
  HWND tFile = nullptr;
  HWND cConvert = nullptr;
  HWND focus = nullptr;  // where the focus was when the window was left
  // The completion list of the name box, from StartCompleting(); null where there is none.
  IAutoCompleteDropDown* completionList = nullptr;
  HFONT font = nullptr;
  LOGFONTW messageFont{};  // the system's dialog font, at the system's DPI
  int systemDpi = 96;
  int dpi = 96;      // of the screen the window is on
  bool com = false;  // whether COM, which the completion needs, started on this thread
  int exitStatus = 0;
};

Window window;

// Layout in twips: 1440 to the inch, at the DPI of the window's screen.
int Twips(int twips) { return MulDiv(twips, window.dpi, 1440); }

int SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

// The DPI of the screen a window is on. GetDpiForWindow came with Windows 10 1607; before it,
// the process is aware of the system DPI only.
int WindowDpi(HWND handle) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  const int dpi = getDpiForWindow != nullptr ? static_cast<int>(getDpiForWindow(handle)) : 0;
  return dpi > 0 ? dpi : SystemDpi();
}

// The window's frame around `client`, with the frame's metrics at the window's DPI where Windows
// can say them (AdjustWindowRectExForDpi, Windows 10 1607), else at the system's.
void FrameAround(RECT& client, DWORD style) {
  using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = reinterpret_cast<AdjustForDpiFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
  if (adjustForDpi == nullptr ||
      !adjustForDpi(&client, style, FALSE, 0, static_cast<UINT>(window.dpi))) {
    AdjustWindowRectEx(&client, style, FALSE, 0);
  }
}

// Places every control for `dpi` and gives them the dialog font at that DPI, so that the window
// keeps its proportions on every screen it is moved to.
void Layout(int dpi) {
  window.dpi = dpi;
  LOGFONTW font = window.messageFont;
  font.lfHeight = MulDiv(font.lfHeight, dpi, window.systemDpi);
  const HFONT previous = window.font;
  window.font = CreateFontIndirectW(&font);
  const std::pair<HWND, TwipsPlace> controls[] = {
      {window.Label1, kLabelPlace}, {window.tFile, kNamePlace}, {window.cConvert, kConvertPlace}};
  for (const auto& [control, place] : controls) {
    SetWindowPos(control, nullptr, Twips(place.left), Twips(place.top), Twips(place.width),
                 Twips(place.height), SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(window.font), TRUE);
  }
  if (previous != nullptr) DeleteObject(previous);
}

void tFileGotFocus() { SendMessageW(window.tFile, EM_SETSEL, 0, -1); }

void cConvertClick() {
  std::wstring name(static_cast<std::size_t>(GetWindowTextLengthW(window.tFile)) + 1, L'\0');
  name.resize(static_cast<std::size_t>(
      GetWindowTextW(window.tFile, name.data(), static_cast<int>(name.size()))));
  const Outcome outcome = Convert(Narrow(name));
  ShowMessageBox(window.fMain, MessageFor(outcome));
  // The program ends as a closed window does, through the message loop, with its status.
  if (std::holds_alternative<IllegalCharacter>(outcome)) {
    window.exitStatus = kWindowIllegalCharacterExit;
    DestroyWindow(window.fMain);
  }
}

// The name to put into the box for a dropped file: relative to the folder the program started in
// when it lies inside it, else whole; nothing for a folder or what is not there.
std::wstring DroppedName(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
  const DWORD size = GetCurrentDirectoryW(0, nullptr);
  std::wstring current(size, L'\0');
  current.resize(GetCurrentDirectoryW(size, current.data()));
  if (!current.empty() && current.back() != L'\\') current += L'\\';
  // Names are compared as Windows compares them: without regard to case.
  if (path.size() > current.size() &&
      CompareStringOrdinal(path.c_str(), static_cast<int>(current.size()), current.c_str(),
                           static_cast<int>(current.size()), TRUE) == CSTR_EQUAL) {
    return path.substr(current.size());
  }
  return path;
}

// A file dropped on the window: the first one's name goes into the box, selected, with the focus;
// it is converted only by Enter.
void Dropped(HDROP drop) {
  std::wstring name;
  if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) > 0) {
    std::wstring path(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, 0, path.data(), static_cast<UINT>(path.size())));
    name = DroppedName(path);
  }
  DragFinish(drop);
  if (name.empty()) return;
  SetWindowTextW(window.tFile, name.c_str());
  SetForegroundWindow(window.fMain);
  SetFocus(window.tFile);
  SendMessageW(window.tFile, EM_SETSEL, 0, -1);
}

// File names complete in a list under the box as it is typed in, as in every name box of the
// shell (IAutoComplete), relative to the folder the program started in; never appended into the
// box by themselves. Windows builds the list itself only for SHAutoComplete, which completes
// whole paths; this list completes the names as they are typed here.
void StartCompleting() {
  IAutoComplete2* completion = nullptr;
  if (!window.com ||
      FAILED(CoCreateInstance(CLSID_AutoComplete, nullptr, CLSCTX_INPROC_SERVER, IID_IAutoComplete2,
                              reinterpret_cast<void**>(&completion)))) {
    return;
  }
  IEnumString* names = NewFolderNames(window.tFile);
  completion->SetOptions(ACO_AUTOSUGGEST | ACO_UPDOWNKEYDROPSLIST);
  completion->Init(window.tFile, names, nullptr, nullptr);
  names->Release();
  // The list's side of it is all the window asks about later; holding it keeps the whole object.
  if (FAILED(completion->QueryInterface(IID_IAutoCompleteDropDown,
                                        reinterpret_cast<void**>(&window.completionList)))) {
    window.completionList = nullptr;
  }
  completion->Release();
}

// The list is read from the folder again the next time a name is typed: the files may have
// changed since (a code list written, a drawing saved from an editor).
void ReadNamesAgain() {
  if (window.completionList != nullptr) window.completionList->ResetEnumerator();
}

// True when a name of the completion list is highlighted: Enter then takes it into the box
// instead of converting.
bool NamePicked() {
  if (window.completionList == nullptr) return false;
  DWORD status = 0;
  LPWSTR picked = nullptr;
  const bool shown = SUCCEEDED(window.completionList->GetDropDownStatus(&status, &picked)) &&
                     (status & ACDD_VISIBLE) != 0 && picked != nullptr;
  CoTaskMemFree(picked);
  return shown;
}

// A control of the window; Layout() places it.
HWND Control(const wchar_t* kind, const wchar_t* text, DWORD style, int id) {
  return CreateWindowExW(kind == std::wstring(L"EDIT") ? WS_EX_CLIENTEDGE : 0, kind, text,
                         WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, window.fMain,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
}

LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      window.fMain = handle;
      window.Label1 = Control(L"STATIC", Widen(kFileLabel).c_str(), 0, 0);
      window.tFile =
          Control(L"EDIT", Widen(kFirstName).c_str(), WS_TABSTOP | ES_AUTOHSCROLL, kFileId);
      window.cConvert = Control(L"BUTTON", Widen(kConvertButton).c_str(),
                                WS_TABSTOP | BS_DEFPUSHBUTTON, kConvertId);
      window.focus = window.tFile;
      StartCompleting();
      DragAcceptFiles(handle, TRUE);
      Layout(WindowDpi(handle));
      return 0;
    case WM_DROPFILES:
      Dropped(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_DPICHANGED: {
      // Moved to a screen of another DPI: the same twips at the new DPI, in the frame Windows
      // suggests for it.
      Layout(HIWORD(wParam));
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(handle, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_ACTIVATE:
      // Leaving the window remembers the focus; coming back restores it, which selects the name
      // again when it is the text box that gets it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        window.focus = GetFocus();
      } else {
        SetFocus(window.focus != nullptr ? window.focus : window.tFile);
      }
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kConvertId && HIWORD(wParam) == BN_CLICKED) {
        cConvertClick();
      } else if (LOWORD(wParam) == kFileId && HIWORD(wParam) == EN_SETFOCUS) {
        tFileGotFocus();
        ReadNamesAgain();
      }
      return 0;
    case WM_DESTROY:
      if (window.completionList != nullptr) window.completionList->Release();
      window.completionList = nullptr;
      PostQuitMessage(window.exitStatus);
      return 0;
  }
  return DefWindowProcW(handle, message, wParam, lParam);
}

}  // namespace

HWND CreateWin32Window(HINSTANCE instance) {
  // DPI awareness (per monitor) and visual styles come from the program's manifest.
  window.systemDpi = SystemDpi();
  window.dpi = window.systemDpi;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  window.messageFont = metrics.lfMessageFont;

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // The program icon (resource 1), large for Alt+Tab and small for the caption and taskbar.
  windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                    GetSystemMetrics(SM_CXICON),
                                                    GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  windowClass.hIconSm = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"GlyphcastMain";
  RegisterClassExW(&windowClass);

  // A fixed single border with a close box, and no minimise or maximise box.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  const HWND fMain =
      CreateWindowExW(0, windowClass.lpszClassName, Widen(kWindowTitle).c_str(), style,
                      CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, nullptr, nullptr, instance, nullptr);
  // The frame around a client area of the layout's size, at the DPI of the window's screen.
  RECT frame{0, 0, Twips(kClientPlace.width), Twips(kClientPlace.height)};
  FrameAround(frame, style);
  SetWindowPos(fMain, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(fMain, SW_SHOWNORMAL);
  return fMain;
}

int RunWin32Window(HINSTANCE instance) {
  // The shell's autocompletion is a COM object of this thread's; without COM the window works
  // all the same, without the list.
  window.com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  const HWND fMain = CreateWin32Window(instance);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Enter on a highlighted name of the completion list is the list's: it takes the name.
    const bool picking = message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
                         message.hwnd == window.tFile && NamePicked();
    // Tab, Shift+Tab, Enter and Escape as in a dialog.
    if (!picking && IsDialogMessageW(fMain, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    // The name taken, typing goes on after it: a folder can be typed through.
    if (picking) SendMessageW(window.tFile, EM_SETSEL, GetWindowTextLengthW(window.tFile), -1);
  }
  DeleteObject(window.font);
  if (window.com) CoUninitialize();
  return static_cast<int>(message.wParam);
}

}  // namespace glyphcast
