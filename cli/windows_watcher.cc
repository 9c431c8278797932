#include <windows.h>

#include <list>
#include <vector>

#include "directory_watcher.h"
#include "windows_text.h"

namespace glyphcast {
namespace {

// Set when the console asks the program to stop; the watch loop ends, then says it is done.
HANDLE stopEvent = nullptr;
HANDLE doneEvent = nullptr;

BOOL WINAPI OnConsoleControl(DWORD type) {
  SetEvent(stopEvent);
  // Windows ends the process as soon as this returns from a closing console: give the loop time
  // to finish the conversion under way first.
  if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT) {
    WaitForSingleObject(doneEvent, 4000);
  }
  return TRUE;
}

// ReadDirectoryChangesW reports each write of a save as a change of its own, with no sign of
// the last one: a file is converted once it has been quiet for a moment.
class WindowsWatcher final : public DirectoryWatcher {
 public:
  int Start() {
    stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    doneEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stopEvent == nullptr || doneEvent == nullptr) return static_cast<int>(GetLastError());
    return SetConsoleCtrlHandler(OnConsoleControl, TRUE) ? 0 : static_cast<int>(GetLastError());
  }

  ~WindowsWatcher() override {
    for (Folder& folder : folders_) {
      CancelIoEx(folder.handle, &folder.overlapped);
      DWORD ignored;
      GetOverlappedResult(folder.handle, &folder.overlapped, &ignored, TRUE);
      CloseHandle(folder.handle);
      CloseHandle(folder.overlapped.hEvent);
    }
    SetEvent(doneEvent);
  }

  int Watch(const std::string& folder, std::size_t id) override {
    // WaitForMultipleObjects takes 64 handles, one of them the stop event.
    if (folders_.size() == MAXIMUM_WAIT_OBJECTS - 1) return ERROR_TOO_MANY_OPEN_FILES;
    const HANDLE handle =
        CreateFileW(Widen(folder).c_str(), FILE_LIST_DIRECTORY,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
    folders_.push_back({});
    Folder& added = folders_.back();
    added.handle = handle;
    added.id = id;
    added.buffer.resize(64 * 1024 / sizeof(DWORD));
    added.overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!Listen(added)) {
      const int error = static_cast<int>(GetLastError());
      CloseHandle(handle);
      CloseHandle(added.overlapped.hEvent);
      folders_.pop_back();
      return error;
    }
    return 0;
  }

  Wake Wait(std::optional<std::chrono::milliseconds> timeout,
            std::vector<Change>& changes) override {
    std::vector<HANDLE> handles{stopEvent};
    for (const Folder& folder : folders_) handles.push_back(folder.overlapped.hEvent);
    const DWORD woke =
        WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE,
                               timeout ? static_cast<DWORD>(timeout->count()) : INFINITE);
    if (woke == WAIT_TIMEOUT) return Wake::kTimeout;
    if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED) return Wake::kStop;
    for (Folder& folder : folders_) {
      DWORD got = 0;
      if (!GetOverlappedResult(folder.handle, &folder.overlapped, &got, FALSE)) {
        if (GetLastError() == ERROR_IO_INCOMPLETE) continue;
        got = 0;
      }
      if (got == 0) {
        changes.push_back({folder.id, {}});  // the buffer overflowed: anything may have changed
      } else {
        const char* at = reinterpret_cast<const char*>(folder.buffer.data());
        for (;;) {
          const auto* change = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(at);
          if (change->Action == FILE_ACTION_ADDED || change->Action == FILE_ACTION_MODIFIED ||
              change->Action == FILE_ACTION_RENAMED_NEW_NAME) {
            changes.push_back(
                {folder.id, Narrow(std::wstring_view(change->FileName,
                                                     change->FileNameLength / sizeof(WCHAR)))});
          }
          if (change->NextEntryOffset == 0) break;
          at += change->NextEntryOffset;
        }
      }
      ResetEvent(folder.overlapped.hEvent);
      if (!Listen(folder)) changes.push_back({folder.id, {}});
    }
    return Wake::kChanges;
  }

  std::chrono::milliseconds Settle() const override { return std::chrono::milliseconds(50); }

 private:
  struct Folder {
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::size_t id = 0;
    std::vector<DWORD> buffer;  // DWORD-aligned, as the call requires
    OVERLAPPED overlapped{};
  };

  static bool Listen(Folder& folder) {
    return ReadDirectoryChangesW(
        folder.handle, folder.buffer.data(),
        static_cast<DWORD>(folder.buffer.size() * sizeof(DWORD)), FALSE,
        FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE,
        nullptr, &folder.overlapped, nullptr);
  }

  // A list, so that a folder's OVERLAPPED never moves while the system writes into it.
  std::list<Folder> folders_;
};

}  // namespace

std::unique_ptr<DirectoryWatcher> HostDirectoryWatcher(int& error) {
  auto watcher = std::make_unique<WindowsWatcher>();
  error = watcher->Start();
  if (error != 0) return nullptr;
  return watcher;
}

}  // namespace glyphcast
