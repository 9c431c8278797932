#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "directory_watcher.h"
#include "windows_text.h"

namespace glyphcast {
namespace {

using Kind = DirectoryWatcher::Change::Kind;

// The completion key that the console handler posts to ask the loop to stop; folders have keys
// from 1 up.
constexpr ULONG_PTR kStopKey = 0;

// Set when the console asks the program to stop; the watch loop ends, then says it is done.
HANDLE stopEvent = nullptr;
HANDLE doneEvent = nullptr;
HANDLE port = nullptr;

BOOL WINAPI OnConsoleControl(DWORD type) {
  SetEvent(stopEvent);
  PostQueuedCompletionStatus(port, 0, kStopKey, nullptr);
  // Windows ends the process as soon as this returns from a closing console: give the loop time
  // to finish the conversion under way first.
  if (type == CTRL_CLOSE_EVENT || type == CTRL_LOGOFF_EVENT || type == CTRL_SHUTDOWN_EVENT) {
    WaitForSingleObject(doneEvent, 4000);
  }
  return TRUE;
}

// ReadDirectoryChangesW reports each write of a save as a change of its own, with no sign of
// the last one: a file is converted once it has been quiet for a moment. Every folder's reads
// complete on one completion port, which has no limit of handles (WaitForMultipleObjects stops
// at 64), so any number of folders can be watched.
class WindowsWatcher final : public DirectoryWatcher {
 public:
  int Start() {
    stopEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    doneEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 1);
    if (stopEvent == nullptr || doneEvent == nullptr || port == nullptr) {
      return static_cast<int>(GetLastError());
    }
    return SetConsoleCtrlHandler(OnConsoleControl, TRUE) ? 0 : static_cast<int>(GetLastError());
  }

  ~WindowsWatcher() override {
    for (auto& [key, folder] : folders_) Close(*folder);
    SetEvent(doneEvent);
  }

  int Watch(const std::string& path, std::size_t id) override {
    const HANDLE handle =
        CreateFileW(Widen(path).c_str(), FILE_LIST_DIRECTORY,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
    const ULONG_PTR key = ++lastKey_;
    if (CreateIoCompletionPort(handle, port, key, 0) == nullptr) {
      const int error = static_cast<int>(GetLastError());
      CloseHandle(handle);
      return error;
    }
    auto folder = std::make_unique<Folder>();
    folder->handle = handle;
    folder->id = id;
    folder->buffer.resize(64 * 1024 / sizeof(DWORD));
    if (!Listen(*folder)) {
      const int error = static_cast<int>(GetLastError());
      CloseHandle(handle);
      return error;
    }
    folders_[key] = std::move(folder);
    return 0;
  }

  void Unwatch(std::size_t id) override {
    for (auto at = folders_.begin(); at != folders_.end();) {
      if (at->second->id == id) {
        // A completion still queued for it finds no key and is dropped.
        Close(*at->second);
        at = folders_.erase(at);
      } else {
        ++at;
      }
    }
  }

  Wake Wait(std::optional<std::chrono::milliseconds> timeout,
            std::vector<Change>& changes) override {
    OVERLAPPED_ENTRY entries[64];
    ULONG count = 0;
    if (!GetQueuedCompletionStatusEx(port, entries, 64, &count,
                                     timeout ? static_cast<DWORD>(timeout->count()) : INFINITE,
                                     FALSE)) {
      return GetLastError() == WAIT_TIMEOUT ? Wake::kTimeout : Wake::kStop;
    }
    for (;;) {
      for (ULONG i = 0; i < count; ++i) {
        if (entries[i].lpCompletionKey == kStopKey) return Wake::kStop;
        const auto found = folders_.find(entries[i].lpCompletionKey);
        if (found == folders_.end()) continue;
        Take(*found->second, changes);
      }
      // Everything else that has arrived, without waiting.
      if (count < 64 || !GetQueuedCompletionStatusEx(port, entries, 64, &count, 0, FALSE)) break;
    }
    return Wake::kChanges;
  }

  bool StopRequested() override { return WaitForSingleObject(stopEvent, 0) == WAIT_OBJECT_0; }

  std::chrono::milliseconds Settle() const override { return std::chrono::milliseconds(50); }

 private:
  struct Folder {
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::size_t id = 0;
    std::vector<DWORD> buffer;  // DWORD-aligned, as the call requires
    OVERLAPPED overlapped{};
  };

  static bool Listen(Folder& folder) {
    folder.overlapped = {};
    return ReadDirectoryChangesW(folder.handle, folder.buffer.data(),
                                 static_cast<DWORD>(folder.buffer.size() * sizeof(DWORD)), FALSE,
                                 FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                     FILE_NOTIFY_CHANGE_SIZE | FILE_NOTIFY_CHANGE_ATTRIBUTES |
                                     FILE_NOTIFY_CHANGE_SECURITY,
                                 nullptr, &folder.overlapped, nullptr);
  }

  static void Close(Folder& folder) {
    CancelIoEx(folder.handle, &folder.overlapped);
    DWORD ignored;
    GetOverlappedResult(folder.handle, &folder.overlapped, &ignored, TRUE);
    CloseHandle(folder.handle);
  }

  // The changes of one completed read of `folder`, and the next read started.
  static void Take(Folder& folder, std::vector<Change>& changes) {
    DWORD got = 0;
    if (!GetOverlappedResult(folder.handle, &folder.overlapped, &got, FALSE)) {
      // The folder was deleted or can no longer be read; anything else lost the changes.
      const DWORD error = GetLastError();
      if (error != ERROR_NOTIFY_ENUM_DIR) {
        changes.push_back({folder.id, {}, Kind::kFolderGone});
        return;
      }
      got = 0;
    }
    if (got == 0) {
      changes.push_back({folder.id, {}, Kind::kLost});  // the buffer overflowed
    } else {
      const char* at = reinterpret_cast<const char*>(folder.buffer.data());
      for (;;) {
        const auto* change = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(at);
        const std::string name =
            Narrow(std::wstring_view(change->FileName, change->FileNameLength / sizeof(WCHAR)));
        switch (change->Action) {
          case FILE_ACTION_ADDED:
            changes.push_back({folder.id, name, Kind::kCreated});
            break;
          // No sign of a save's last write: the settle decides when it is done.
          case FILE_ACTION_MODIFIED:
          case FILE_ACTION_RENAMED_NEW_NAME:
            changes.push_back({folder.id, name, Kind::kWritten});
            break;
          case FILE_ACTION_REMOVED:
          case FILE_ACTION_RENAMED_OLD_NAME:
            changes.push_back({folder.id, name, Kind::kRemoved});
            break;
          default:
            break;
        }
        if (change->NextEntryOffset == 0) break;
        at += change->NextEntryOffset;
      }
    }
    if (!Listen(folder)) changes.push_back({folder.id, {}, Kind::kFolderGone});
  }

  std::map<ULONG_PTR, std::unique_ptr<Folder>> folders_;
  ULONG_PTR lastKey_ = 0;
};

}  // namespace

// Windows has no limit of watched folders beyond memory.
WatchLimit WatchLimitOf(int, bool) { return WatchLimit::kNone; }

std::unique_ptr<DirectoryWatcher> HostDirectoryWatcher(int& error) {
  auto watcher = std::make_unique<WindowsWatcher>();
  error = watcher->Start();
  if (error != 0) return nullptr;
  return watcher;
}

}  // namespace glyphcast
