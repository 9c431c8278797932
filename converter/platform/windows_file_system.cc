#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "failure.h"
#include "file_system.h"
#include "platform_messages.h"
#include "windows_text.h"

namespace glyphcast {

namespace {

HANDLE AsHandle(FileSystem::Handle file) { return reinterpret_cast<HANDLE>(file); }

// An open folder: a handle that keeps it where it is, and its name. The handle shares reading
// and writing but not deletion, so that the folder can be neither renamed nor removed, nor
// replaced by a link or another folder, while it is open: a file named within it (its name and
// a file's) is a file of the folder opened. Files within it may still be made and removed.
struct Folder {
  HANDLE pin;
  std::wstring name;
};

Folder& AsFolder(FileSystem::Handle folder) { return *reinterpret_cast<Folder*>(folder); }

std::wstring Within(FileSystem::Handle folder, const std::string& name) {
  return AsFolder(folder).name + Widen(name);
}

int LastError() { return static_cast<int>(GetLastError()); }

// The wide Windows API, so that every name the user can type works, whatever the code page.
class WindowsFileSystem final : public FileSystem {
 public:
  int OpenForReading(const std::string& name, Handle& file) override {
    const HANDLE handle = CreateFileW(
        Widen(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    file = reinterpret_cast<Handle>(handle);
    return 0;
  }

  // Windows has no FIFO that a rename could put at a file's name; a device or a pipe name is
  // still told apart from a file.
  int OpenRegularForReading(const std::string& name, Handle& file, bool& regular) override {
    if (const int error = OpenForReading(name, file)) return error;
    regular = GetFileType(AsHandle(file)) == FILE_TYPE_DISK;
    if (!regular) CloseHandle(AsHandle(file));
    return 0;
  }

  int OpenStandardInput(Handle& file) override {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == INVALID_HANDLE_VALUE) return LastError();
    if (input == nullptr) return ERROR_INVALID_HANDLE;  // a program started without one
    HANDLE own = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), input, GetCurrentProcess(), &own, 0, FALSE,
                         DUPLICATE_SAME_ACCESS)) {
      return LastError();
    }
    file = reinterpret_cast<Handle>(own);
    return 0;
  }

  int Read(Handle file, char* buffer, std::size_t size, std::size_t& got) override {
    DWORD read = 0;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 30));
    if (!ReadFile(AsHandle(file), buffer, wanted, &read, nullptr)) {
      if (GetLastError() != ERROR_BROKEN_PIPE) return LastError();
      read = 0;
    }
    got = read;
    return 0;
  }

  int OpenFolder(const std::string& name, Handle& folder) override { return Pin(name, 0, folder); }

  int MakeFolder(const std::string& name, Handle& folder) override {
    if (!CreateDirectoryW(Widen(name).c_str(), nullptr)) {
      // A folder that exists is reported as ERROR_ALREADY_EXISTS, a file created over another as
      // ERROR_FILE_EXISTS: one number for both, as on POSIX.
      const int error = LastError();
      return error == ERROR_ALREADY_EXISTS ? ERROR_FILE_EXISTS : error;
    }
    // A link put at the name between the creation and the open is opened itself, not followed,
    // and refused; a folder put there has entries.
    Handle pinned = 0;
    if (const int error = Pin(name, FILE_FLAG_OPEN_REPARSE_POINT, pinned)) return error;
    int error = 0;
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(AsFolder(pinned).pin, &information)) {
      error = LastError();
    } else if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      error = ChangedNumber();
    } else {
      std::vector<std::string> entries;
      error = ListDirectory(name, entries);
      if (error == 0 && !entries.empty()) error = ChangedNumber();
    }
    if (error != 0) {
      CloseFolder(pinned);
      return error;
    }
    folder = pinned;
    return 0;
  }

  int CloseFolder(Handle folder) override {
    const std::unique_ptr<Folder> open(&AsFolder(folder));
    return CloseHandle(open->pin) ? 0 : LastError();
  }

  int CreateNew(Handle folder, const std::string& name, Handle& file) override {
    return OpenForWriting(Within(folder, name), CREATE_NEW, file);
  }

  int Write(Handle file, std::string_view data) override {
    while (!data.empty()) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1 << 30));
      if (!WriteFile(AsHandle(file), data.data(), chunk, &written, nullptr)) return LastError();
      data.remove_prefix(written);
    }
    return 0;
  }

  // Links are not written through on Windows (Inspect never reports one): the file of the folder
  // pinned, not truncated, as the caller looks at what was opened first.
  int OpenInPlace(Handle folder, const std::string& name, Handle& file) override {
    return OpenForWriting(Within(folder, name), OPEN_ALWAYS, file);
  }

  int Examine(Handle file, FileId& id) override { return IdOf(AsHandle(file), id); }

  int Truncate(Handle file) override {
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(AsHandle(file), start, nullptr, FILE_BEGIN) ||
        !SetEndOfFile(AsHandle(file))) {
      return LastError();
    }
    return 0;
  }

  int IdentifyStandardInput(FileId& id) override {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    if (input == INVALID_HANDLE_VALUE) return LastError();
    if (input == nullptr) return ERROR_INVALID_HANDLE;
    return IdOf(input, id);
  }

  static int IdOf(HANDLE handle, FileId& id) {
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(handle, &information)) return LastError();
    id = {
        information.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
    return 0;
  }

  int Identify(const std::string& name, FileId& id) override {
    Status status;
    if (const int error = Look(name, status)) return error;
    id = status.id;
    return 0;
  }

  // No access asked, only what the file is; backup semantics let a folder open too.
  int Look(const std::string& name, Status& status) override {
    const HANDLE handle =
        CreateFileW(Widen(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    BY_HANDLE_FILE_INFORMATION information;
    const bool known = GetFileInformationByHandle(handle, &information);
    const int error = known ? 0 : LastError();
    CloseHandle(handle);
    if (!known) return error;
    const auto join = [](DWORD high, DWORD low) {
      return (static_cast<std::uint64_t>(high) << 32) | low;
    };
    status.id = {information.dwVolumeSerialNumber,
                 join(information.nFileIndexHigh, information.nFileIndexLow)};
    status.size = join(information.nFileSizeHigh, information.nFileSizeLow);
    status.modified = static_cast<std::int64_t>(join(information.ftLastWriteTime.dwHighDateTime,
                                                     information.ftLastWriteTime.dwLowDateTime));
    status.changed = status.modified;
    status.mode = information.dwFileAttributes;
    return 0;
  }

  // Handles have no limit that a batch could reach.
  std::size_t OpenFilesAllowed() override { return SIZE_MAX; }

  int ResolveLinks(const std::string& name, std::string& resolved) override {
    resolved = name;
    return 0;
  }

  // Every existing file is replaced as a whole: ReplaceFileW keeps what Windows users attach to a
  // file (its attributes, security descriptor and creation time), so nothing is carried by hand.
  int Inspect(const std::string& name, Existing& existing) override {
    existing = {};
    const DWORD attributes = GetFileAttributesW(Widen(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      // Only a missing file or folder means that nothing is there: a refused access or a network
      // failure says nothing of what stands at the name, and must not skip the checks for it.
      const DWORD error = GetLastError();
      return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : LastError();
    }
    existing.kind = attributes & FILE_ATTRIBUTE_DIRECTORY ? Existing::Kind::kOther
                                                          : Existing::Kind::kReplaceable;
    return 0;
  }

  int CarryOver(Handle, const Existing&) override { return 0; }

  // Windows has no call that starts writeback alone.
  int StartWriteback(Handle) override { return 0; }

  int Flush(Handle file) override { return FlushFileBuffers(AsHandle(file)) ? 0 : LastError(); }

  // A directory cannot be flushed on Windows: Replace writes its rename through instead.
  int FlushDirectory(Handle) override { return 0; }

  int Close(Handle file) override { return CloseHandle(AsHandle(file)) ? 0 : LastError(); }

  int Replace(Handle folder, const std::string& from, const std::string& to) override {
    const std::wstring source = Within(folder, from), target = Within(folder, to);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      return ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                          nullptr, nullptr)
                 ? 0
                 : LastError();
    }
    return MoveFileExW(source.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : LastError();
  }

  int RemoveFolder(const std::string& name) override {
    return RemoveDirectoryW(Widen(name).c_str()) ? 0 : LastError();
  }

  int ListDirectory(const std::string& name, std::vector<std::string>& entries) override {
    std::wstring pattern = Widen(name);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return LastError();
    entries.clear();
    do {
      const std::wstring_view entry = found.cFileName;
      if (entry != L"." && entry != L"..") entries.push_back(Narrow(entry));
    } while (FindNextFileW(search, &found));
    const int error = LastError();
    FindClose(search);
    return error == ERROR_NO_MORE_FILES ? 0 : error;
  }

  int Remove(Handle folder, const std::string& name) override {
    return DeleteFileW(Within(folder, name).c_str()) ? 0 : LastError();
  }

  int CheckWritable(const std::string& name) override {
    const std::wstring wide = Widen(name);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
      const DWORD error = GetLastError();
      return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : LastError();
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return 0;  // replacing it fails on its own
    if (attributes & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
    // Opening for writing without truncating asks the file's access rights.
    const HANDLE handle = CreateFileW(wide.c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    CloseHandle(handle);
    return 0;
  }

  int CurrentDirectory(std::string& directory) override {
    const DWORD size = GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return LastError();
    std::wstring wide(size, L'\0');
    const DWORD length = GetCurrentDirectoryW(size, wide.data());
    if (length == 0 || length >= size) return LastError();
    wide.resize(length);
    directory = Narrow(wide);
    return 0;
  }

  bool ReadsAlongside() override { return true; }
  std::string Describe(int number) override {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(number), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring description = length ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    // One line: the system's texts end in CR LF, sometimes with a full stop before it.
    while (!description.empty() && (description.back() == L'\n' || description.back() == L'\r' ||
                                    description.back() == L' ' || description.back() == L'.')) {
      description.pop_back();
    }
    for (auto& c : description) {
      if (c == L'\r' || c == L'\n') c = L' ';
    }
    return description.empty() ? UnknownErrorText(number) : Narrow(description);
  }

 private:
  // Opens `name` for writing alone, creating it as `disposition` says.
  static int OpenForWriting(const std::wstring& name, DWORD disposition, Handle& file) {
    const HANDLE handle = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    file = reinterpret_cast<Handle>(handle);
    return 0;
  }

  // Opens the folder `name` as a Folder, with the further `flags`.
  static int Pin(const std::string& name, DWORD flags, Handle& folder) {
    std::wstring wide = Widen(name);
    const HANDLE pin =
        CreateFileW(wide.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
    if (pin == INVALID_HANDLE_VALUE) return LastError();
    if (!wide.empty() && wide.back() != L'\\' && wide.back() != L'/') wide += L'\\';
    folder = reinterpret_cast<Handle>(new Folder{pin, std::move(wide)});
    return 0;
  }
};

}  // namespace

FileSystem& HostFileSystem() {
  static WindowsFileSystem fileSystem;
  return fileSystem;
}

// Named files on Windows are files or folders; a pipe is reached only through standard input.
bool WaitsToBeRead(unsigned) { return false; }

int InvalidArgumentNumber() { return ERROR_INVALID_PARAMETER; }
int OverflowNumber() { return ERROR_ARITHMETIC_OVERFLOW; }
int OutOfMemoryNumber() { return ERROR_NOT_ENOUGH_MEMORY; }
int AlreadyExistsNumber() { return ERROR_FILE_EXISTS; }
int AccessDeniedNumber() { return ERROR_ACCESS_DENIED; }
int ChangedNumber() { return ERROR_FILE_INVALID; }
int InterruptedNumber() { return ERROR_OPERATION_ABORTED; }
bool IsMissingNumber(int number) {
  return number == ERROR_FILE_NOT_FOUND || number == ERROR_PATH_NOT_FOUND;
}

// Windows has no FIFO at a file's name that a wait here could be for.
void StopWaiting() {}

}  // namespace glyphcast
