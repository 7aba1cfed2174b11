#pragma once
// Whether a file is a whole shared object of this machine, before the dynamic
// loader is given it. The loader maps the file's segments into memory, and a
// segment that runs past the end of a file cut short (an interrupted copy, a
// full disk) kills the process with SIGBUS the moment it is touched; a file
// that fails this check is treated as missing instead.

#include <cstddef>
#include <span>
#include <string>

namespace vendaro {

// True when `file`, a whole file's bytes, is a shared object (ET_DYN) of this
// build's class, byte order and machine, and its program header table, every
// segment's file bytes and its section header table lie inside it.
bool IsWholeSharedObject(std::span<const std::byte> file);

// The same for the file at `path`, read with plain reads, never mapped; false
// for a file that is missing, unreadable, not a regular file or larger than
// any module this program loads.
bool IsWholeSharedObjectFile(const std::string& path);

}  // namespace vendaro
