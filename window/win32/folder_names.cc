#include "folder_names.h"

// windows.h (through folder_names.h) before these, which need its types.
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "earlier_output.h"
#include "windows_text.h"

namespace glyphcast {
namespace {

// The names of the folder typed so far (CompletionsIn), for IAutoComplete, which asks for them
// again as the text changes and, when a folder is typed through, has them expanded into it.
// A COM object ends in its own Release(), never through an interface, whose destructors are not
// virtual by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class FolderNames final : public IEnumString, public IACList {
 public:
  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (id == IID_IUnknown || id == IID_IEnumString) {
      *object = static_cast<IEnumString*>(this);
    } else if (id == IID_IACList) {
      *object = static_cast<IACList*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  // IEnumString
  HRESULT STDMETHODCALLTYPE Next(ULONG wanted, LPOLESTR* names, ULONG* given) override {
    ULONG count = 0;
    for (; count < wanted && next_ < names_.size(); ++count, ++next_) {
      const std::wstring& name = names_[next_];
      names[count] = static_cast<LPOLESTR>(CoTaskMemAlloc((name.size() + 1) * sizeof(wchar_t)));
      if (names[count] == nullptr) break;
      name.copy(names[count], name.size());
      names[count][name.size()] = L'\0';
    }
    if (given != nullptr) *given = count;
    return count == wanted ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override {
    next_ = std::min(names_.size(), next_ + count);
    return next_ < names_.size() ? S_OK : S_FALSE;
  }
  // Starts again, in the folder the box names now: IAutoComplete resets without expanding when
  // a typed folder is taken out of the box again, and after ResetEnumerator().
  HRESULT STDMETHODCALLTYPE Reset() override {
    std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(box_)) + 1, L'\0');
    typed.resize(static_cast<std::size_t>(
        GetWindowTextW(box_, typed.data(), static_cast<int>(typed.size()))));
    return Read(TypedFolder(typed));
  }
  HRESULT STDMETHODCALLTYPE Clone(IEnumString** copy) override {
    *copy = nullptr;
    return E_NOTIMPL;
  }

  // IACList: `root` is the text up to its last separator, a folder typed through.
  HRESULT STDMETHODCALLTYPE Expand(LPCWSTR root) override {
    return Read(root != nullptr ? root : L"");
  }

  explicit FolderNames(HWND box) : box_(box) {}

 private:
  HRESULT Read(const std::wstring& folder) {
    names_ = CompletionsIn(folder);
    next_ = 0;
    return S_OK;
  }

  HWND box_;
  ULONG references_ = 1;
  std::vector<std::wstring> names_;
  std::size_t next_ = 0;
};
#pragma GCC diagnostic pop

}  // namespace

std::wstring TypedFolder(const std::wstring& typed) {
  const std::size_t end = typed.find_last_of(L"\\/:");
  return end == std::wstring::npos ? std::wstring() : typed.substr(0, end + 1);
}

std::vector<std::wstring> CompletionsIn(const std::wstring& folder) {
  struct Name {
    std::wstring text;
    bool folder;
  };
  std::vector<Name> names;
  std::vector<std::string> files;
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return {};
  do {
    const std::wstring name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    const bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    names.push_back({isFolder ? name + L"\\" : name, isFolder});
    if (!isFolder) files.push_back(Narrow(name));
  } while (FindNextFileW(search, &entry));
  FindClose(search);

  const std::vector<std::string> left = CodeListsBeside(Narrow(folder), files);
  std::set<std::wstring> leftOut;
  for (const std::string& name : left) leftOut.insert(Widen(name));
  std::erase_if(names,
                [&](const Name& name) { return !name.folder && leftOut.contains(name.text); });
  // Names Explorer holds equal ("a.txt" and "A.txt" cannot both be) keep one order all the same.
  std::sort(names.begin(), names.end(), [](const Name& a, const Name& b) {
    if (a.folder != b.folder) return a.folder;
    const int order = StrCmpLogicalW(a.text.c_str(), b.text.c_str());
    return order != 0 ? order < 0 : a.text < b.text;
  });
  std::vector<std::wstring> completions;
  completions.reserve(names.size());
  for (const Name& name : names) completions.push_back(folder + name.text);
  return completions;
}

IEnumString* NewFolderNames(HWND box) { return new FolderNames(box); }

}  // namespace glyphcast
