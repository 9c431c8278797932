#pragma once

#include <windows.h>
// windows.h before it, which needs its types.
#include <objidl.h>

#include <string>
#include <vector>

namespace glyphcast {

/// The folder part of a typed name: everything up to its last "\", "/" or drive colon, that
/// character included; empty while no folder is typed.
std::wstring TypedFolder(const std::wstring& typed);

/// The names that complete a name typed in the folder `folder` (TypedFolder() of it): every
/// entry of that folder (the current folder while `folder` is empty; the current folder of the
/// drive for "C:"), each as it would be typed, `folder` as typed and then the entry's name, a
/// folder's with "\" after it, so that taking it goes on completing inside it. Folders first,
/// then files, each in Explorer's order (StrCmpLogicalW: regardless of case, numbers by their
/// value). Left out: "." and "..", and a code list of a drawing beside it (CodeListsBeside),
/// which a person would never mean to convert. Empty for a folder that is not there.
std::vector<std::wstring> CompletionsIn(const std::wstring& folder);

/// The source of names for the shell's completion of the box `box` (IAutoComplete): an
/// IEnumString, and an IACList whose Expand reads a folder typed through. It reads the folder
/// the box names again whenever the completion starts over. The caller owns one reference.
IEnumString* NewFolderNames(HWND box);

}  // namespace glyphcast
