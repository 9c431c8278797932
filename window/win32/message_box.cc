// The window's message box: MessageBoxW, widened to its title where the message is short.
#include "message_box.h"

#include "../window_texts.h"
#include "windows_text.h"

namespace glyphcast {
namespace {

// A short message makes a box narrower than its title, which the title bar then cuts
// ("Gl...st"): as the box is about to show, it is widened to hold the whole title beside the
// title bar's buttons, its OK button kept in the middle.
HHOOK widening = nullptr;

LRESULT CALLBACK WidenMessageBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code != HCBT_ACTIVATE) return CallNextHookEx(widening, code, wParam, lParam);
  const HWND box = reinterpret_cast<HWND>(wParam);
  UnhookWindowsHookEx(widening);
  widening = nullptr;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  const HFONT captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);
  const HDC context = GetDC(box);
  const HGDIOBJ previous = SelectObject(context, captionFont);
  SIZE title{};
  const std::wstring caption = Widen(kMessageBoxTitle);
  GetTextExtentPoint32W(context, caption.c_str(), static_cast<int>(caption.size()), &title);
  SelectObject(context, previous);
  ReleaseDC(box, context);
  DeleteObject(captionFont);
  // The title, the icon and three buttons of the title bar, and the frame; twice the title's
  // width, since a desktop may draw the title in a font of its own, bold and larger.
  const int needed =
      2 * title.cx + 5 * GetSystemMetrics(SM_CXSIZE) + 4 * GetSystemMetrics(SM_CXFRAME);
  RECT frame;
  GetWindowRect(box, &frame);
  const int width = frame.right - frame.left;
  if (width < needed) {
    const int grow = needed - width;
    SetWindowPos(box, nullptr, frame.left - grow / 2, frame.top, needed, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (const HWND ok = GetDlgItem(box, IDOK)) {
      RECT button, client;
      GetWindowRect(ok, &button);
      MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&button), 2);
      GetClientRect(box, &client);
      SetWindowPos(ok, nullptr, (client.right - (button.right - button.left)) / 2, button.top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void ShowMessageBox(HWND owner, const std::string& text) {
  widening = SetWindowsHookExW(WH_CBT, WidenMessageBox, nullptr, GetCurrentThreadId());
  MessageBoxW(owner, Widen(text).c_str(), Widen(kMessageBoxTitle).c_str(), MB_OK);
  if (widening != nullptr) UnhookWindowsHookEx(widening);
  widening = nullptr;
}

}  // namespace glyphcast
