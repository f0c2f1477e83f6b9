// Build tool: clears the two compile-time stamps that chmcmd writes into a compiled help file
// (the container header's and the one in "#SYSTEM"), so that the same sources always give the
// same bytes and the same digest.
#include <chm_lib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kHeaderStampOffset = 0x10;
constexpr std::size_t kSectionZeroOffsetField = 0x58;
constexpr std::size_t kHeaderLength = 0x60;
constexpr unsigned kSystemStampCode = 10;

std::uint64_t littleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int width)
{
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + i];
    return value;
}

void clear(std::vector<unsigned char>& bytes, std::size_t at, std::size_t length)
{
    for (std::size_t i = 0; i < length; ++i)
        bytes[at + i] = 0;
}

// "#SYSTEM" is a version word followed by entries of (code, length, data); clears every entry
// whose code marks the compile time. Returns false when the entries do not fit the object.
bool clearSystemStamps(std::vector<unsigned char>& bytes, std::size_t start, std::size_t length)
{
    std::size_t at = start + 4;
    const std::size_t end = start + length;
    while (at + 4 <= end) {
        const unsigned code = unsigned(littleEndian(bytes, at, 2));
        const std::size_t size = std::size_t(littleEndian(bytes, at + 2, 2));
        if (at + 4 + size > end)
            return false;
        if (code == kSystemStampCode)
            clear(bytes, at + 4, size);
        at += 4 + size;
    }
    return true;
}

bool locateSystemObject(const char* path, chmUnitInfo& info)
{
    chmFile* file = chm_open(path);
    if (!file)
        return false;
    const bool found = chm_resolve_object(file, "/#SYSTEM", &info) == CHM_RESOLVE_SUCCESS;
    chm_close(file);
    return found && info.space == CHM_UNCOMPRESSED;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.chm>\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];
    std::vector<unsigned char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    chmUnitInfo system{};
    if (bytes.size() < kHeaderLength ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) != "ITSF" ||
        !locateSystemObject(path, system)) {
        std::fprintf(stderr, "%s: not a compiled help file\n", path);
        return 1;
    }
    const std::uint64_t sectionZero = littleEndian(bytes, kSectionZeroOffsetField, 8);
    const std::uint64_t start = sectionZero + system.start;
    if (start + system.length > bytes.size() || !clearSystemStamps(bytes, start, system.length)) {
        std::fprintf(stderr, "%s: unexpected #SYSTEM layout\n", path);
        return 1;
    }
    clear(bytes, kHeaderStampOffset, 4);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return out ? 0 : 1;
}
