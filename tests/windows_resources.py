#!/usr/bin/python3
"""Reads back the resources of the Windows programs, as Explorer and Windows would, and checks
them: the manifest, the icon sizes and the version information.
   windows_resources.py VERSION WINDOW-EXE CONVERTER-EXE"""
import struct
import sys

import pefile

version, window, converter = sys.argv[1:4]
failed = False


def fail(message):
    global failed
    print("FAIL: " + message, file=sys.stderr)
    failed = True


def resources(pe, kind):
    """The data of every resource of `kind` (an RT_* number), by resource id."""
    found = {}
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id != kind:
            continue
        for name in entry.directory.entries:
            for language in name.directory.entries:
                data = language.data.struct
                found[name.id] = pe.get_data(data.OffsetToData, data.Size)
    return found


for exe, is_window in ((window, True), (converter, False)):
    pe = pefile.PE(exe)
    if not hasattr(pe, "DIRECTORY_ENTRY_RESOURCE"):
        fail(f"{exe} has no resources")
        continue

    manifests = resources(pe, pefile.RESOURCE_TYPE["RT_MANIFEST"])
    manifest = manifests.get(1, b"").decode("utf-8")
    expected = [
        'level="asInvoker"',
        "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
        "PerMonitorV2",
        '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm',
        '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>',  # Windows 10 and 11
    ]
    for text in expected:
        if text not in manifest:
            fail(f"{exe}: the manifest lacks {text}")
    controls = 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' in manifest
    if controls != is_window:
        fail(f"{exe}: common controls 6 {'missing' if is_window else 'asked for'}")

    # The icon group lists the sizes; a width of 0 means 256.
    groups = resources(pe, pefile.RESOURCE_TYPE["RT_GROUP_ICON"])
    if 1 not in groups:
        fail(f"{exe}: no icon")
    else:
        _, _, count = struct.unpack_from("<HHH", groups[1])
        sizes = sorted((struct.unpack_from("<B", groups[1], 6 + 14 * i)[0] or 256)
                       for i in range(count))
        if sizes != [16, 24, 32, 48, 256]:
            fail(f"{exe}: icon sizes {sizes}")

    strings = {}
    for info in getattr(pe, "FileInfo", [[]])[0]:
        for table in getattr(info, "StringTable", []):
            strings.update({k.decode(): v.decode() for k, v in table.entries.items()})
    for key in ("FileVersion", "ProductVersion"):
        if strings.get(key) != version:
            fail(f"{exe}: {key} is {strings.get(key)!r}, the program says {version!r}")
    fixed = pe.VS_FIXEDFILEINFO[0]
    numbers = (fixed.FileVersionMS >> 16, fixed.FileVersionMS & 0xFFFF, fixed.FileVersionLS >> 16)
    if ".".join(map(str, numbers)) != version:
        fail(f"{exe}: the fixed file version is {numbers}")
    for key in ("ProductName", "FileDescription", "LegalCopyright"):
        if not strings.get(key):
            fail(f"{exe}: no {key}")

if failed:
    sys.exit(1)
print("windows resources: passed")
