// The check that a module file is a whole shared object of this machine
// before the loader maps it: copies of the real chart module cut short or
// with a header of another kind of file, and files that are not modules.

#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "store/shared_object.h"
#include "test_dir.h"

// Built without the Qt layer, there is no chart module to copy.
#ifndef VENDARO_CHART_MODULE
#define VENDARO_CHART_MODULE ""
#endif

namespace vendaro {
namespace {

using Bytes = std::vector<std::byte>;
using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

// A file that can't be opened yields an empty vector rather than an error; SetUp's size assertion
// is what turns that into a failure.
Bytes readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Bytes bytes(chars.size());
    std::memcpy(bytes.data(), chars.data(), chars.size());
    return bytes;
}

// The stream is a temporary, so it is flushed and closed when the statement ends, before any test
// reads the file back.
void write(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Copied out with memcpy because a byte buffer promises neither alignment nor a Header object to
// point at. The file must hold at least sizeof(Header) bytes.
Header headerOf(const Bytes& file) {
    Header h;
    std::memcpy(&h, file.data(), sizeof h);
    return h;
}

// The file is taken by value, so the caller's bytes stay as they were.
Bytes withHeader(Bytes file, const Header& h) {
    std::memcpy(file.data(), &h, sizeof h);
    return file;
}

// Where the last byte of the loaded segments' file contents lies.
std::size_t endOfLoadedSegments(const Bytes& file) {
    const Header h = headerOf(file);
    std::size_t end = 0;
    // The header's offset and count are used unchecked, so this is only for the intact module, not
    // for a cut or altered copy.
    for (std::size_t i = 0; i < h.e_phnum; ++i) {
        ProgramHeader p;
        std::memcpy(&p, file.data() + h.e_phoff + i * sizeof p, sizeof p);
        // The size in the file counts, not p_memsz, since zero-filled data takes memory but no
        // file bytes. A segment at offset 0x2000 with 0x300 bytes in the file and 0x900 in memory
        // ends at 0x2300.
        if (p.p_type == PT_LOAD) end = std::max<std::size_t>(end, p.p_offset + p.p_filesz);
    }
    // One past the last loaded byte, and so also the size of the shortest copy that still holds
    // every loaded segment.
    return end;
}

// The size must not exceed file.size(), or the end iterator would run past the buffer.
Bytes cut(const Bytes& file, std::size_t size) { return Bytes(file.begin(), file.begin() + size); }

class SharedObject : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping or failing fatally in SetUp keeps the test body from running, so no test reads
        // a header out of an empty buffer.
        if (std::string_view(VENDARO_CHART_MODULE).empty()) GTEST_SKIP() << "built without the chart module";
        module = readAll(VENDARO_CHART_MODULE);
        ASSERT_GT(module.size(), 8192u + 1) << VENDARO_CHART_MODULE;
    }
    // The unaltered bytes, read anew for each test; tests change copies of them.
    Bytes module;
};

TEST_F(SharedObject, TheBuiltModuleIsWholeAndNoCopyCutShortIs) {
    // The uncut module has to pass first, or the refusals below would prove nothing.
    ASSERT_TRUE(IsWholeSharedObject(module));
    const Header h = headerOf(module);
    const std::size_t loadedEnd = endOfLoadedSegments(module);
    // Makes sure the cut at 8192 bytes really loses loaded content.
    ASSERT_GT(loadedEnd, 8192u);
    // The sizes follow the file's own layout. With 64-bit headers, a table of 10 program headers
    // at offset 64 gives 64 + 10 * 56 / 2 = 344, the middle of the table.
    const struct {
        const char* what;
        std::size_t size;
    } cuts[] = {{"empty", 0},
                {"inside the ELF header", sizeof(Header) - 1},
                {"at the end of the ELF header", sizeof(Header)},
                {"inside the program headers", h.e_phoff + h.e_phnum * sizeof(ProgramHeader) / 2},
                {"at 8192 bytes", 8192},
                {"just short of the end of the last loaded segment", loadedEnd - 1},
                {"inside the section headers, the file's last byte gone", module.size() - 1}};
    for (const auto& c : cuts) EXPECT_FALSE(IsWholeSharedObject(cut(module, c.size))) << c.what;
}

// Without a section header table, what decides is the loaded segments alone.
TEST_F(SharedObject, EveryLoadedSegmentMustLieInsideTheFile) {
    Header h = headerOf(module);
    // With a section table still declared, the shortened copies could be refused for its sake and
    // the segment boundary would go untested.
    h.e_shoff = 0;
    h.e_shnum = 0;
    const Bytes noSections = withHeader(module, h);
    const std::size_t loadedEnd = endOfLoadedSegments(module);
    EXPECT_TRUE(IsWholeSharedObject(cut(noSections, loadedEnd))) << "all loaded bytes there";
    EXPECT_FALSE(IsWholeSharedObject(cut(noSections, loadedEnd - 1))) << "the last loaded byte gone";
}

TEST_F(SharedObject, AHeaderOfAnotherKindOfFileIsNotThisMachinesModule) {
    // Each entry changes one header field. The two far offsets sit just below the type's maximum,
    // so adding a table's size to them wraps round to a small number that seems to lie inside the
    // file.
    const struct {
        const char* what;
        void (*change)(Header&);
    } changes[] = {
        {"no ELF magic", [](Header& h) { h.e_ident[EI_MAG1] = 'X'; }},
        {"the other class",
         [](Header& h) {
             // Flipped from the module's own value, so the case holds on 32-bit and 64-bit builds
             // alike.
             h.e_ident[EI_CLASS] = h.e_ident[EI_CLASS] == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64;
         }},
        {"the other byte order",
         [](Header& h) {
             h.e_ident[EI_DATA] = h.e_ident[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB;
         }},
        {"another machine",
         [](Header& h) { h.e_machine = h.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64; }},
        {"an executable", [](Header& h) { h.e_type = ET_EXEC; }},
        {"an object file", [](Header& h) { h.e_type = ET_REL; }},
        {"program headers of another size", [](Header& h) { h.e_phentsize = sizeof(ProgramHeader) / 2; }},
        {"no program headers", [](Header& h) { h.e_phnum = 0; }},
        {"program headers far past the end", [](Header& h) { h.e_phoff = ~decltype(h.e_phoff){0} - 8; }},
        {"section headers far past the end", [](Header& h) { h.e_shoff = ~decltype(h.e_shoff){0} - 8; }},
    };
    for (const auto& c : changes) {
        // A fresh header each time, so changes don't pile up and a refusal comes from this one
        // field.
        Header h = headerOf(module);
        c.change(h);
        EXPECT_FALSE(IsWholeSharedObject(withHeader(module, h))) << c.what;
    }
}

TEST_F(SharedObject, ASegmentWhoseBytesLiePastTheEndIsRefused) {
    const Header h = headerOf(module);
    for (std::size_t i = 0; i < h.e_phnum; ++i) {
        Bytes file = module;
        ProgramHeader p;
        std::byte* at = file.data() + h.e_phoff + i * sizeof p;
        std::memcpy(&p, at, sizeof p);
        if (p.p_type != PT_LOAD) continue;
        // In 64 bits this is 2^64 - 9; adding a p_filesz of 768 wraps to 759, so a check that
        // merely compares the sum with the file's size would accept it.
        p.p_offset = ~decltype(p.p_offset){0} - 8;
        std::memcpy(at, &p, sizeof p);
        EXPECT_FALSE(IsWholeSharedObject(file)) << "segment " << i;
    }
}

// Each segment with bytes in the file, of every kind (the notes, the dynamic
// section, the frame table as well as the loaded ones), its last byte moved
// one past the file's end, by its size and by its offset.
TEST_F(SharedObject, EverySegmentOfEveryKindMustEndInsideTheFile) {
    const Header h = headerOf(module);
    bool notes = false;
    for (std::size_t i = 0; i < h.e_phnum; ++i) {
        ProgramHeader p;
        const std::size_t at = h.e_phoff + i * sizeof p;
        std::memcpy(&p, module.data() + at, sizeof p);
        // A segment without file bytes, as the stack marker usually is, has no last byte to move.
        if (p.p_filesz == 0) continue;
        // Shows that the loop reached a segment kind other than the loaded ones.
        notes = notes || p.p_type == PT_NOTE;
        ProgramHeader longer = p;
        // Both variants end at module.size() + 1. For a file of 10000 bytes and a segment of 600
        // at 9000, the longer one gets 1001 bytes and the later one starts at 9401.
        longer.p_filesz = module.size() - p.p_offset + 1;
        ProgramHeader later = p;
        later.p_offset = module.size() - p.p_filesz + 1;
        for (const ProgramHeader& changed : {longer, later}) {
            Bytes file = module;
            std::memcpy(file.data() + at, &changed, sizeof changed);
            EXPECT_FALSE(IsWholeSharedObject(file)) << "segment " << i << " of type " << p.p_type;
        }
    }
    EXPECT_TRUE(notes) << "the module has a note segment";
}

// Each header table copied to the file's end and pointed to there: whole it
// reads, its last byte gone it is refused.
TEST_F(SharedObject, AHeaderTableEndingPastTheFileIsRefused) {
    const Header h = headerOf(module);
    // An empty section table would leave nothing to append, and the last cut would not touch a
    // table at all.
    ASSERT_GT(h.e_shnum, 0u);
    const auto movedToTheEnd = [&](std::size_t offset, std::size_t size, bool sections) {
        Header moved = h;
        (sections ? moved.e_shoff : moved.e_phoff) = module.size();
        Bytes file = withHeader(module, moved);
        // Appended at the old module.size(), exactly where the changed offset points. The source
        // is module, not file, so growing file can't invalidate the iterators being read.
        file.insert(file.end(), module.begin() + offset, module.begin() + offset + size);
        return file;
    };
    const Bytes programHeaders = movedToTheEnd(h.e_phoff, h.e_phnum * sizeof(ProgramHeader), false);
    const Bytes sectionHeaders = movedToTheEnd(h.e_shoff, h.e_shnum * sizeof(ElfW(Shdr)), true);
    EXPECT_TRUE(IsWholeSharedObject(programHeaders)) << "the program headers at the end";
    EXPECT_TRUE(IsWholeSharedObject(sectionHeaders)) << "the section headers at the end";
    // The other table still lies at its old place, so the missing byte belongs to the moved one
    // alone.
    EXPECT_FALSE(IsWholeSharedObject(cut(programHeaders, programHeaders.size() - 1)))
        << "the program headers' last byte gone";
    EXPECT_FALSE(IsWholeSharedObject(cut(sectionHeaders, sectionHeaders.size() - 1)))
        << "the section headers' last byte gone";
}

// The file on disk, read as it lies beside the program.
TEST_F(SharedObject, AFileBesideTheProgramIsReadWholeOrRefused) {
    test::TempDir dir;
    write(dir.path / "whole.so", module);
    write(dir.path / "cut.so", cut(module, 8192));
    std::ofstream(dir.path / "text.so") << "not a module\n";
    std::filesystem::create_directory(dir.path / "folder.so");
    // Opening a pipe for reading normally blocks until a writer comes, so a check that did so
    // would hang here instead of failing.
    ASSERT_EQ(mkfifo((dir.path / "pipe.so").c_str(), 0600), 0);

    EXPECT_TRUE(IsWholeSharedObjectFile(VENDARO_CHART_MODULE));
    EXPECT_TRUE(IsWholeSharedObjectFile(dir.dir() + "whole.so"));
    // No file named missing.so is created; it stands for a path that doesn't exist.
    for (const char* name : {"cut.so", "text.so", "folder.so", "pipe.so", "missing.so"})
        EXPECT_FALSE(IsWholeSharedObjectFile(dir.dir() + name)) << name;
    EXPECT_FALSE(IsWholeSharedObjectFile(dir.dir())) << "the folder itself";
    EXPECT_FALSE(IsWholeSharedObjectFile("")) << "no name";
}

}  // namespace
}  // namespace vendaro
