// The names the Windows window's list offers, read from real folders: every form of folder,
// Explorer's order, folders marked, code lists of the drawings beside them left out.
#include "folder_names.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Failed checks are counted rather than ending the run, so one run reports them all; main() turns
// the count into the exit status.
int failures = 0;

void Check(bool ok, const std::string& what) {
  if (!ok) {
    std::fprintf(stderr, "FAIL: %s\n", what.c_str());
    ++failures;
  }
}

// Joins the names for a failure message on the narrow stderr: a character beyond ASCII becomes
// "?", and a space follows each name.
std::string Shown(const std::vector<std::wstring>& names) {
  std::string text;
  for (const auto& name : names) {
    for (wchar_t c : name) text += c < 128 ? static_cast<char>(c) : '?';
    text += ' ';
  }
  return text;
}

// CREATE_ALWAYS empties a file left under the same name. The length stops before the terminating
// null, so "*\r\n" is three bytes on disk.
void Write(const std::wstring& name, const char* content) {
  const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written;
  WriteFile(file, content, static_cast<DWORD>(std::char_traits<char>::length(content)), &written,
            nullptr);
  CloseHandle(file);
}

}  // namespace

int main() {
  using glyphcast::CompletionsIn;
  using glyphcast::TypedFolder;
  const struct {
    const wchar_t* typed;
    const wchar_t* folder;
  } typedFolders[] = {
      {L"pic.txt", L""},
      {L".\\p", L".\\"},
      {L"..\\other\\p", L"..\\other\\"},
      {L"sub/p", L"sub/"},
      {L"C:p", L"C:"},
      {L"C:\\a\\b", L"C:\\a\\"},
      {L"\\\\host\\share\\x", L"\\\\host\\share\\"},
  };
  for (const auto& [typed, folder] : typedFolders) {
    Check(TypedFolder(typed) == folder, "folder part of " + Shown({typed}));
  }

  wchar_t temporary[MAX_PATH];
  GetTempPathW(MAX_PATH, temporary);
  // The process id keeps runs going on at the same time out of each other's folders.
  const std::wstring root =
      std::wstring(temporary) + L"glyphcast-names-" + std::to_wstring(GetCurrentProcessId());
  const std::wstring start = root + L"\\start";
  // Parents come before children, since CreateDirectoryW makes one level at a time.
  for (const std::wstring& folder : {root, start, start + L"\\Sub2", start + L"\\sub10"}) {
    CreateDirectoryW(folder.c_str(), nullptr);
  }
  const char* drawing = "*\r\n";
  // Mixed case and the numbers 1, 2 and 10 tell Explorer's order from a plain character sort,
  // which would put "N2.txt" first and "n10.txt" before "n2.txt".
  for (const wchar_t* name : {L"n10.txt", L"N2.txt", L"n1.txt", L"pic.txt", L"own.txt"}) {
    Write(start + L"\\" + name, drawing);
  }
  Write(start + L"\\picConv.txt", "[1,3]\r\n");   // pic.txt's code list: left out
  Write(start + L"\\ownConv.txt", "**\r\n");      // a drawing at own.txt's output: kept
  Write(start + L"\\loneConv.txt", "[1,3]\r\n");  // a code list without its drawing: kept
  // The empty, "." and ".." folders below, and the bare drive, all resolve against this folder.
  SetCurrentDirectoryW(start.c_str());

  const std::vector<std::wstring> names = {L"Sub2\\",  L"sub10\\",     L"loneConv.txt",
                                           L"n1.txt",  L"N2.txt",      L"n10.txt",
                                           L"own.txt", L"ownConv.txt", L"pic.txt"};
  // The drive with its colon, such as "C:", which means that drive's current folder: start.
  const std::wstring drive = start.substr(0, 2);
  for (const std::wstring& folder :
       {std::wstring(), std::wstring(L".\\"), std::wstring(L"..\\start\\"), std::wstring(L"./"),
        start + L"\\", drive, drive + start.substr(2) + L"\\"}) {
    std::vector<std::wstring> expected;
    // The folder stays as it was typed: "./" expects "./Sub2\", not ".\Sub2\".
    for (const auto& name : names) expected.push_back(folder + name);
    const auto got = CompletionsIn(folder);
    Check(got == expected, "names in '" + Shown({folder}) + "': " + Shown(got));
  }
  Check(CompletionsIn(L"missing\\").empty(), "a missing folder has names");
  // A folder removed after it was typed: nothing, rather than a failure.
  RemoveDirectoryW((start + L"\\sub10").c_str());
  Check(CompletionsIn(L"sub10\\").empty(), "a removed folder has names");

  // Windows does not remove a folder that is a process's current one, so the test leaves start
  // first.
  SetCurrentDirectoryW(temporary);
  for (const wchar_t* name : {L"n10.txt", L"N2.txt", L"n1.txt", L"pic.txt", L"own.txt",
                              L"picConv.txt", L"ownConv.txt", L"loneConv.txt"}) {
    DeleteFileW((start + L"\\" + name).c_str());
  }
  // RemoveDirectoryW takes only empty folders: the files go first, then the folders from the
  // inside out.
  RemoveDirectoryW((start + L"\\Sub2").c_str());
  RemoveDirectoryW(start.c_str());
  RemoveDirectoryW(root.c_str());
  if (failures == 0) std::printf("Windows window names: passed\n");
  return failures == 0 ? 0 : 1;
}
