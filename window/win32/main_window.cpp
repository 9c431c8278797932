// fMain on the plain Windows API, for a Windows build that needs no toolkit beside the .exe.
// It behaves as the Qt window does: same texts, layout, focus, default button and messages.
#include "main_window.h"

#include <string>
#include <variant>

#include "../window_app.h"
#include "convert.h"
#include "windows_text.h"

namespace glyphcast {
namespace {

constexpr int kFileId = 101;
// The button takes IDOK, so that Enter anywhere in the window presses it through
// IsDialogMessage, and Escape (IDCANCEL) finds nothing to do.
constexpr int kConvertId = IDOK;

struct Window {
  HWND fMain = nullptr;
  HWND Label1 = nullptr;
  HWND tFile = nullptr;
  HWND cConvert = nullptr;
  HWND focus = nullptr;  // where the focus was when the window was left
  HFONT font = nullptr;
  int dpi = 96;
};

Window window;

// Layout in twips: 1440 to the inch, at the screen's DPI.
int Twips(int twips) { return MulDiv(twips, window.dpi, 1440); }

void ShowMessage(const std::string& text) {
  MessageBoxW(window.fMain, Widen(text).c_str(), L"GlyphCast", MB_OK);
}

void tFileGotFocus() { SendMessageW(window.tFile, EM_SETSEL, 0, -1); }

void cConvertClick() {
  std::wstring name(static_cast<std::size_t>(GetWindowTextLengthW(window.tFile)) + 1, L'\0');
  name.resize(static_cast<std::size_t>(
      GetWindowTextW(window.tFile, name.data(), static_cast<int>(name.size()))));
  const Outcome outcome = Convert(Narrow(name));
  ShowMessage(MessageFor(outcome));
  if (std::holds_alternative<IllegalCharacter>(outcome)) ExitProcess(kWindowIllegalCharacterExit);
}

HWND Control(const wchar_t* kind, const wchar_t* text, DWORD style, int id, int left, int top,
             int width, int height) {
  const HWND control = CreateWindowExW(
      kind == std::wstring(L"EDIT") ? WS_EX_CLIENTEDGE : 0, kind, text,
      WS_CHILD | WS_VISIBLE | style, Twips(left), Twips(top), Twips(width), Twips(height),
      window.fMain, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(window.font), TRUE);
  return control;
}

LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      window.fMain = handle;
      window.Label1 = Control(L"STATIC", L"Input-File:", 0, 0, 120, 120, 972, 252);
      window.tFile = Control(L"EDIT", L"Glyphcast.txt", WS_TABSTOP | ES_AUTOHSCROLL, kFileId, 1080,
                             120, 3612, 288);
      window.cConvert = Control(L"BUTTON", L"Convert", WS_TABSTOP | BS_DEFPUSHBUTTON, kConvertId,
                                4920, 120, 1212, 372);
      window.focus = window.tFile;
      return 0;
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
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(handle, message, wParam, lParam);
}

}  // namespace

int RunWin32Window(HINSTANCE instance) {
  SetProcessDPIAware();
  const HDC screen = GetDC(nullptr);
  window.dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  window.font = CreateFontIndirectW(&metrics.lfMessageFont);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = L"GlyphcastMain";
  RegisterClassExW(&windowClass);

  // A fixed single border with a close box, and no minimise or maximise box.
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  RECT frame{0, 0, Twips(6396), Twips(612)};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  const HWND fMain = CreateWindowExW(0, windowClass.lpszClassName, L"Glyphcast Text-Converter",
                                     style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                     frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  ShowWindow(fMain, SW_SHOWNORMAL);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab, Shift+Tab, Enter and Escape as in a dialog.
    if (IsDialogMessageW(fMain, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  DeleteObject(window.font);
  return static_cast<int>(message.wParam);
}

}  // namespace glyphcast
