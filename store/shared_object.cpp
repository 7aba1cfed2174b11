#include "store/shared_object.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

// This program's own ELF header, where the linker maps it: a module of this
// machine has the same class, byte order and machine.
extern "C" const ElfW(Ehdr) __ehdr_start __attribute__((visibility("hidden")));

namespace vendaro {
namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);
using SectionHeader = ElfW(Shdr);

// The chart module is well under a megabyte stripped and a few with debug
// information; a file far larger is not one, and is not read into memory.
constexpr std::size_t kLargestSharedObject = 256u << 20;

// Whether `count` entries of `size` bytes from `offset` lie inside `fileSize`,
// without overflowing on offsets a damaged header may hold.
bool TableInside(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t fileSize) {
    if (offset > fileSize) return false;
    return count == 0 || (fileSize - offset) / count >= size;
}

template <class T>
T ReadAt(std::span<const std::byte> file, std::uint64_t offset) {
    T value;
    std::memcpy(&value, file.data() + offset, sizeof value);
    return value;
}

}  // namespace

bool IsWholeSharedObject(std::span<const std::byte> file) {
    if (file.size() < sizeof(Header)) return false;
    const auto header = ReadAt<Header>(file, 0);
    const unsigned char* ident = header.e_ident;
    const ElfW(Ehdr)& program = __ehdr_start;
    if (std::memcmp(ident, ELFMAG, SELFMAG) != 0 || ident[EI_CLASS] != program.e_ident[EI_CLASS] ||
        ident[EI_DATA] != program.e_ident[EI_DATA] || ident[EI_VERSION] != EV_CURRENT ||
        header.e_version != EV_CURRENT || header.e_type != ET_DYN || header.e_machine != program.e_machine)
        return false;

    const std::uint64_t size = file.size();
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(ProgramHeader) ||
        !TableInside(header.e_phoff, header.e_phnum, sizeof(ProgramHeader), size))
        return false;
    bool loads = false;
    for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
        const auto segment = ReadAt<ProgramHeader>(file, header.e_phoff + i * sizeof(ProgramHeader));
        // Every segment's bytes, not only the loaded ones: the loader reads the notes from the file too.
        if (segment.p_filesz > 0 && !TableInside(segment.p_offset, 1, segment.p_filesz, size)) return false;
        loads = loads || segment.p_type == PT_LOAD;
    }
    if (!loads) return false;

    // The loader itself does not read the section headers, but they lie at
    // the file's end: a file without them is cut short, whatever it still loads.
    if (header.e_shoff == 0) return true;
    return header.e_shentsize == sizeof(SectionHeader) &&
           TableInside(header.e_shoff, header.e_shnum == 0 ? 1 : header.e_shnum, sizeof(SectionHeader), size);
}

bool IsWholeSharedObjectFile(const std::string& path) {
    // Without blocking: a pipe by that name is refused below rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    std::vector<std::byte> bytes;
    struct stat st {};
    bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
                static_cast<std::uint64_t>(st.st_size) <= kLargestSharedObject;
    if (read) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        // A file that shrank while it was read, or a disk that failed under
        // it, would fail the loader the same way.
        read = done == bytes.size();
    }
    ::close(fd);
    return read && IsWholeSharedObject(bytes);
}

}  // namespace vendaro
