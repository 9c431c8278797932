// The Windows window taking a dropped file: WM_DROPFILES with a real HDROP, as the shell sends
// it, posted to fMain in this process, and what the name box holds afterwards.
#include "main_window.h"

// windows.h (through main_window.h) before these, which need its types; DROPFILES is shlobj's.
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

int failures = 0;

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "FAIL: %s\n", what);
    ++failures;
  }
}

// Handles every message waiting for this thread, as the message loop would.
void Pump() {
  for (int round = 0; round < 20; ++round) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

// Drops `paths` on `window` as the shell does: a DROPFILES block with the wide names after it.
void Drop(HWND window, const std::vector<std::wstring>& paths) {
  std::size_t characters = 1;
  for (const auto& path : paths) characters += path.size() + 1;
  const HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + characters * sizeof(wchar_t));
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  auto* names = reinterpret_cast<wchar_t*>(drop + 1);
  for (const auto& path : paths) {
    path.copy(names, path.size());
    names += path.size() + 1;
  }
  GlobalUnlock(memory);
  PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
  Pump();
}

std::wstring BoxText(HWND window) {
  wchar_t text[1024] = L"";
  GetDlgItemTextW(window, glyphcast::kWin32FileId, text, 1024);
  return text;
}

bool WholeTextSelected(HWND window) {
  DWORD start = 1, end = 0;
  SendDlgItemMessageW(window, glyphcast::kWin32FileId, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                      reinterpret_cast<LPARAM>(&end));
  return start == 0 && end == BoxText(window).size();
}

void Write(const std::wstring& name) {
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written;
  WriteFile(file, "*\r\n", 3, &written, nullptr);
  CloseHandle(file);
}

}  // namespace

int main() {
  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  const std::wstring outside =
      std::wstring(temporary) + L"glyphcast-drop-" + std::to_wstring(GetCurrentProcessId());
  const std::wstring start = outside + L"\\start";
  CreateDirectoryW(outside.c_str(), nullptr);
  CreateDirectoryW(start.c_str(), nullptr);
  CreateDirectoryW((start + L"\\sub").c_str(), nullptr);
  Write(start + L"\\pic.txt");
  Write(start + L"\\other.txt");
  Write(outside + L"\\far.txt");
  SetCurrentDirectoryW(start.c_str());

  const HWND window = glyphcast::CreateWin32Window(GetModuleHandleW(nullptr));
  Pump();
  // Two files: the first, relative to the start folder, selected, with the focus; nothing more.
  Drop(window, {start + L"\\pic.txt", start + L"\\other.txt"});
  Check(BoxText(window) == L"pic.txt", "two files dropped: the first one's name");
  Check(WholeTextSelected(window), "the dropped name is selected");
  Check(GetFocus() == GetDlgItem(window, glyphcast::kWin32FileId), "the focus in the box");
  Check(GetFileAttributesW(L"picConv.txt") == INVALID_FILE_ATTRIBUTES, "a drop converted");
  // A file outside the start folder: its whole name.
  Drop(window, {outside + L"\\far.txt"});
  Check(BoxText(window) == outside + L"\\far.txt", "a file outside: its whole name");
  // A folder is not taken.
  Drop(window, {start + L"\\sub"});
  Check(BoxText(window) == outside + L"\\far.txt", "a folder was taken");

  DestroyWindow(window);
  Pump();
  for (const auto& file : {start + L"\\pic.txt", start + L"\\other.txt", outside + L"\\far.txt"}) {
    DeleteFileW(file.c_str());
  }
  SetCurrentDirectoryW(temporary);
  RemoveDirectoryW((start + L"\\sub").c_str());
  RemoveDirectoryW(start.c_str());
  RemoveDirectoryW(outside.c_str());
  if (failures == 0) std::printf("Windows window drop: passed\n");
  return failures == 0 ? 0 : 1;
}
