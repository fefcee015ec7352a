/*
 * Reads a compound file held in memory and extracts one named stream from it. The constructor
 * checks the header, loads the allocation table from the header's list and its extension chain,
 * then reads the directory and the mini allocation table. stream() follows either the main chain
 * or, below the mini cutoff, 64-byte pieces of the mini stream. Every sector is claimed when read,
 * so any sector reached twice counts as damage, which also ends loops. Each public function builds
 * a new parser over the bytes.
 */
#include "platform/xls_compound_file.h"

#include "platform/xls_bytes.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace casemoor {

namespace {

using xls::damaged;
using xls::u16;
using xls::u32;

constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// Sector numbers above this one are markers and never real sectors.
constexpr std::uint32_t kMaxRegular = 0xFFFFFFFA;
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kDirectoryEntrySize = 128;
constexpr std::size_t kMini = 64;

class CompoundFile {
public:
    explicit CompoundFile(std::string_view file) : file_(file)
    {
        // The file must hold a whole header and begin with the compound file signature.
        if (file.size() < kHeaderSize || std::memcmp(file.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
            damaged("header");
        const std::uint16_t shift = u16(file, 30);
        const std::uint16_t miniShift = u16(file, 32);
        // Only shifts 9 and 12 are accepted, which means 512- or 4096-byte sectors, and the mini
        // shift must be 6, which means 64-byte mini sectors.
        if ((shift != 9 && shift != 12) || miniShift != 6)
            damaged("sector size");
        sectorSize_ = std::size_t{1} << shift;
        // Sectors after the header (which fills sector -1) that the file
        // really holds, the last one possibly short.
        sectorCount_ = (file.size() + sectorSize_ - 1) / sectorSize_ - 1;
        sectorUsed_.assign(sectorCount_, false);
        miniCutoff_ = u32(file, 56);
        readAllocationTable();
        // The header gives no size for the directory, so its whole chain is read (limit SIZE_MAX)
        // until end-of-chain or damage.
        directory_ = fatChain(u32(file, 48), SIZE_MAX);
        if (directory_.size() < kDirectoryEntrySize)
            damaged("directory");
        const std::uint32_t miniFatStart = u32(file, 60);
        // Either marker means the file has no mini allocation table, and miniFat_ then stays
        // empty.
        if (miniFatStart != kEndOfChain && miniFatStart != kFreeSector) {
            const std::string table = fatChain(miniFatStart, SIZE_MAX);
            for (std::size_t i = 0; i + 4 <= table.size(); i += 4)
                miniFat_.push_back(u32(table, i));
        }
    }

    // The directory entry of the stream of that name; empty when none.
    std::string_view streamEntry(std::u16string_view name) const
    {
        // Entries are scanned in order, and the first stream whose name matches is returned.
        for (std::size_t at = 0; at + kDirectoryEntrySize <= directory_.size(); at += kDirectoryEntrySize) {
            const std::string_view entry(directory_.data() + at, kDirectoryEntrySize);
            if (entry[66] == 2 && nameEquals(entry, name)) // 2: a stream
                return entry;
        }
        return {};
    }

    std::string stream(std::string_view entry)
    {
        const std::uint32_t start = u32(entry, 116);
        const std::uint64_t size = u32(entry, 120); // the high half is unused below 4 GB
        // A stream cannot be larger than the whole file, which also bounds the reads below.
        if (size > file_.size())
            damaged("stream size");
        // Chains are read in whole sectors and stop once size is reached, so the result is
        // trimmed: a 5000-byte stream in 512-byte sectors reads 10 sectors, 5120 bytes, and keeps
        // 5000.
        std::string data = size < miniCutoff_ ? miniStreamData(start, size) : fatChain(start, size);
        if (data.size() < size)
            damaged("short stream");
        data.resize(static_cast<std::size_t>(size));
        return data;
    }

private:
    std::string_view sector(std::uint32_t index) const
    {
        if (index >= sectorCount_)
            damaged("sector number");
        // Sector n starts after the header, at (n + 1) * sectorSize_, so sector 0 starts at byte
        // 512 when sectors are 512 bytes.
        const std::size_t at = (std::size_t{index} + 1) * sectorSize_;
        return file_.substr(at, sectorSize_); // the last one may be short
    }

    void readAllocationTable()
    {
        std::vector<std::uint32_t> tableSectors;
        // The header lists the first 109 table sectors itself. Unused slots hold a free or end
        // marker and are skipped below.
        for (std::size_t i = 0; i < 109; ++i)
            tableSectors.push_back(u32(file_, 76 + 4 * i));
        std::uint32_t next = u32(file_, 68);
        std::size_t steps = 0;
        // An extension sector holds table sector numbers in all but its last four bytes, which
        // link to the next extension: 127 numbers in a 512-byte sector, 1023 in a 4096-byte one.
        const std::size_t perSector = sectorSize_ / 4 - 1;
        while (next != kEndOfChain && next != kFreeSector) {
            if (++steps > sectorCount_)
                damaged("extension loop");
            const std::string_view s = claimedSector(next);
            // An extension sector must be whole, since its link is read from its last four bytes.
            if (s.size() < sectorSize_)
                damaged("extension sector");
            for (std::size_t i = 0; i < perSector; ++i)
                tableSectors.push_back(u32(s, 4 * i));
            next = u32(s, 4 * perSector);
        }
        for (const std::uint32_t index : tableSectors) {
            if (index == kFreeSector || index == kEndOfChain)
                continue;
            // Stops before more table sectors are read than the file has sectors.
            if (fat_.size() / (sectorSize_ / 4) > sectorCount_)
                damaged("table size");
            const std::string_view s = claimedSector(index);
            for (std::size_t i = 0; i + 4 <= s.size(); i += 4)
                fat_.push_back(u32(s, i));
        }
    }

    // A sector of the file that no other chain or table has taken yet.
    // Each sector belongs to one chain once, so whatever the tables say, all
    // chains together read no more than the file holds.
    std::string_view claimedSector(std::uint32_t index)
    {
        const std::string_view s = sector(index);
        claim(sectorUsed_, index);
        return s;
    }

    static void claim(std::vector<bool>& used, std::uint32_t index)
    {
        // A sector that was already marked is refused, whichever chain reaches it, and this turns
        // a chain that loops into an error.
        if (used[index])
            damaged("sector in two chains");
        used[index] = true;
    }

    // The bytes of a chain, stopping once `limit` bytes are there; a chain
    // longer than its table, pointing outside it or through a sector already
    // read is damaged.
    template <class Read>
    std::string chain(const std::vector<std::uint32_t>& table, std::uint32_t start, Read read, std::size_t limit)
    {
        std::string data;
        std::uint32_t current = start;
        // Stops at end-of-chain or once limit bytes are in, so a chain is never read past what the
        // caller needs.
        while (current != kEndOfChain && data.size() < limit) {
            // The free marker, the other markers and any index the table does not cover all count
            // as damage.
            if (current > kMaxRegular || current >= table.size())
                damaged("chain");
            const std::string_view bytes = read(current);
            data.append(bytes.data(), bytes.size());
            current = table[current];
        }
        return data;
    }

    std::string fatChain(std::uint32_t start, std::size_t limit)
    {
        return chain(
            fat_, start, [this](std::uint32_t s) { return claimedSector(s); }, limit);
    }

    std::string miniStreamData(std::uint32_t start, std::uint64_t size)
    {
        if (!miniStreamLoaded_) {
            // The mini stream is the stream of the directory's first entry. It is read once, from
            // the main chain, the first time it is needed.
            const std::string_view root(directory_.data(), kDirectoryEntrySize);
            const std::uint64_t rootSize = u32(root, 120);
            if (rootSize > file_.size())
                damaged("mini stream size");
            miniStream_ = fatChain(u32(root, 116), rootSize);
            miniStreamLoaded_ = true;
            // One flag for each 64-byte mini sector, so a 1000-byte mini stream gives (1000 + 63)
            // / 64 = 16 flags.
            miniUsed_.assign((miniStream_.size() + kMini - 1) / kMini, false);
        }
        return chain(
            miniFat_, start,
            [this](std::uint32_t s) {
                const std::size_t at = std::size_t{s} * kMini;
                if (at >= miniStream_.size())
                    damaged("mini sector number");
                claim(miniUsed_, s);
                return std::string_view(miniStream_).substr(at, kMini);
            },
            size);
    }

    static bool nameEquals(std::string_view entry, std::u16string_view name)
    {
        // The stored name length is in bytes and includes a terminating NUL, so an eight-character
        // name must store 18.
        const std::size_t bytes = u16(entry, 64);
        if (bytes != (name.size() + 1) * 2)
            return false;
        for (std::size_t i = 0; i < name.size(); ++i) {
            char16_t c = u16(entry, 2 * i);
            char16_t n = name[i];
            if (c >= u'a' && c <= u'z')
                c = static_cast<char16_t>(c - 32);
            if (n >= u'a' && n <= u'z')
                n = static_cast<char16_t>(n - 32);
            if (c != n)
                return false;
        }
        return true;
    }

    std::string_view file_;
    std::size_t sectorSize_ = 512;
    std::size_t sectorCount_ = 0;
    std::uint32_t miniCutoff_ = 4096;
    std::vector<std::uint32_t> fat_;
    std::vector<bool> sectorUsed_;
    std::vector<bool> miniUsed_;
    std::vector<std::uint32_t> miniFat_;
    std::string directory_;
    std::string miniStream_;
    bool miniStreamLoaded_ = false;
};

} // namespace

std::string compoundFileStream(std::string_view file, std::u16string_view name, bool* found)
{
    // found must point to a bool. It is set before the stream is read, so it stays true if the
    // read then throws.
    CompoundFile compound(file);
    const std::string_view entry = compound.streamEntry(name);
    *found = !entry.empty();
    return *found ? compound.stream(entry) : std::string();
}

bool compoundFileHasStreams(std::string_view file, std::initializer_list<std::u16string_view> names)
{
    // Only the directory is consulted here; the contents of the streams are not read.
    const CompoundFile compound(file);
    for (const std::u16string_view name : names)
        if (compound.streamEntry(name).empty())
            return false;
    return true;
}

} // namespace casemoor
