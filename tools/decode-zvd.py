#!/usr/bin/env python3
"""Prints a results file (<computer name>.zvd) record by record.

Usage: tools/decode-zvd.py FILE.zvd

A results file is records back to back, no header: AppMaker, AppName and Version, each a
signed 32-bit little-endian byte count and that many bytes; the Verification byte (signed);
AppPath like the texts. Texts are 8-bit ANSI (shown here as Windows-1252). A record cut short
by the end of the file is shown with what is there, like the program's own reader does.
"""
import struct
import sys

VERIFICATION = {
    -1: "Exe not found",
    0: "Exe Location unknown",
    1: "Exe existance verified",
    2: "On Disk, not in Registry",
}


def read_text(data, at):
    if at + 4 > len(data):
        return "", len(data)
    (length,) = struct.unpack_from("<i", data, at)
    at += 4
    length = max(0, min(length, len(data) - at))
    text = data[at:at + length].split(b"\0", 1)[0]
    return text.decode("cp1252", errors="replace"), at + length


def records(data):
    at = 0
    while at < len(data):
        maker, at = read_text(data, at)
        name, at = read_text(data, at)
        version, at = read_text(data, at)
        code = struct.unpack_from("b", data, at)[0] if at < len(data) else 0
        at = min(at + 1, len(data))
        path, at = read_text(data, at)
        yield maker, name, version, code, path


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    count = 0
    for count, (maker, name, version, code, path) in enumerate(records(data), 1):
        print(f"{count:5}  maker={maker!r} app={name!r} version={version!r} "
              f"verification={code} ({VERIFICATION.get(code, '?')}) path={path!r}")
    print(f"{count} records, {len(data)} bytes")


if __name__ == "__main__":
    main()
