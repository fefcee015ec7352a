#include "spreadsheet/xls_compound_file.h"

#include "spreadsheet/xls_bytes.h"

#include <algorithm>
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
constexpr std::uint32_t kMaxRegular = 0xFFFFFFFA;
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kDirectoryEntrySize = 128;
constexpr std::size_t kMini = 64;

// Units (sectors or mini sectors) of `unit` bytes, the first at the start
// of `area`.
struct Units {
    std::string_view area;
    std::size_t unit;

    std::size_t count() const { return (area.size() + unit - 1) / unit; }
    std::string_view at(std::uint32_t index) const
    {
        return area.substr(std::size_t{index} * unit, unit); // the last one may be short
    }
    std::size_t forBytes(std::size_t bytes) const { return bytes / unit + (bytes % unit != 0); }
};

bool consecutive(const std::vector<std::uint32_t>& chain)
{
    for (std::size_t i = 1; i < chain.size(); ++i)
        if (chain[i] != chain[i - 1] + 1)
            return false;
    return true;
}

// The first `size` bytes of a walked chain: a view when its units follow one
// another and `area` outlives the reader, a copy otherwise.
CompoundStream gather(const Units& units, const std::vector<std::uint32_t>& chain, std::size_t size,
                      bool mayView = true)
{
    if (chain.empty())
        return CompoundStream(std::string_view());
    if (mayView && consecutive(chain))
        return CompoundStream(
            units.area.substr(std::size_t{chain.front()} * units.unit, std::min(chain.size() * units.unit, size)));
    std::string copy;
    copy.reserve(std::min(chain.size() * units.unit, size));
    for (const std::uint32_t index : chain) {
        const std::string_view bytes = units.at(index);
        copy.append(bytes.data(), std::min(bytes.size(), size - copy.size()));
    }
    return CompoundStream(std::move(copy));
}

class CompoundFile {
public:
    explicit CompoundFile(std::string_view file) : file_(file)
    {
        if (file.size() < kHeaderSize || std::memcmp(file.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
            damaged("header");
        const std::uint16_t shift = u16(file, 30);
        const std::uint16_t miniShift = u16(file, 32);
        if ((shift != 9 && shift != 12) || miniShift != 6)
            damaged("sector size");
        // The sectors after the header, which fills sector -1.
        sectors_.unit = std::size_t{1} << shift;
        sectors_.area = file.size() > sectors_.unit ? file.substr(sectors_.unit) : std::string_view();
        sectorUsed_.assign(sectors_.count(), false);
        miniCutoff_ = u32(file, 56);
        readAllocationTable();
        // Both chains are walked, and so their sectors claimed, before either
        // is read: chains that share sectors are refused before anything is
        // copied.
        const std::vector<std::uint32_t> directory = fatChain(u32(file, 48), SIZE_MAX);
        const std::uint32_t miniFatStart = u32(file, 60);
        if (miniFatStart != kEndOfChain && miniFatStart != kFreeSector)
            miniFatSectors_ = fatChain(miniFatStart, SIZE_MAX);
        directory_ = gather(sectors_, directory, SIZE_MAX);
        if (directory_.bytes().size() < kDirectoryEntrySize)
            damaged("directory");
        for (const std::uint32_t index : miniFatSectors_)
            miniFatSize_ += sectors_.at(index).size() / 4;
    }

    // The directory entry of the stream of that name; empty when none.
    std::string_view streamEntry(std::u16string_view name) const
    {
        const std::string_view directory = directory_.bytes();
        for (std::size_t at = 0; at + kDirectoryEntrySize <= directory.size(); at += kDirectoryEntrySize) {
            const std::string_view entry = directory.substr(at, kDirectoryEntrySize);
            if (entry[66] == 2 && nameEquals(entry, name)) // 2: a stream
                return entry;
        }
        return {};
    }

    CompoundStream stream(std::string_view entry)
    {
        const std::uint32_t start = u32(entry, 116);
        const std::uint64_t size = u32(entry, 120); // the high half is unused below 4 GB
        if (size > file_.size())
            damaged("stream size");
        const auto bytes = static_cast<std::size_t>(size);
        CompoundStream data =
            size < miniCutoff_ ? miniStreamData(start, bytes) : gather(sectors_, fatChain(start, bytes), bytes);
        if (data.bytes().size() < size)
            damaged("short stream");
        return data;
    }

private:
    void readAllocationTable()
    {
        std::vector<std::uint32_t> tableSectors;
        for (std::size_t i = 0; i < 109; ++i)
            tableSectors.push_back(u32(file_, 76 + 4 * i));
        std::uint32_t next = u32(file_, 68);
        std::size_t steps = 0;
        const std::size_t perSector = sectors_.unit / 4 - 1;
        while (next != kEndOfChain && next != kFreeSector) {
            if (++steps > sectorUsed_.size())
                damaged("extension loop");
            const std::string_view s = claimedSector(next);
            if (s.size() < sectors_.unit)
                damaged("extension sector");
            for (std::size_t i = 0; i < perSector; ++i)
                tableSectors.push_back(u32(s, 4 * i));
            next = u32(s, 4 * perSector);
        }
        for (const std::uint32_t index : tableSectors) {
            if (index == kFreeSector || index == kEndOfChain)
                continue;
            if (fat_.size() / (sectors_.unit / 4) > sectorUsed_.size())
                damaged("table size");
            const std::string_view s = claimedSector(index);
            for (std::size_t i = 0; i + 4 <= s.size(); i += 4)
                fat_.push_back(u32(s, i));
        }
    }

    // A sector of the file that no other chain or table has taken yet.
    std::string_view claimedSector(std::uint32_t index)
    {
        claim(sectorUsed_, index);
        return sectors_.at(index);
    }

    // Each unit belongs to one chain once, so whatever the tables say, all
    // chains together walk no more than the file holds.
    static void claim(std::vector<bool>& used, std::uint32_t index)
    {
        if (index >= used.size())
            damaged("sector number");
        if (used[index])
            damaged("sector in two chains");
        used[index] = true;
    }

    // The units of a chain, claimed, stopping once they hold `limit` bytes;
    // a chain longer than its table, pointing outside it or through a unit
    // already taken is damaged. Nothing is read but the table.
    template <class Next>
    static std::vector<std::uint32_t> walk(std::uint32_t start, std::size_t units, std::size_t tableSize,
                                           std::vector<bool>& used, Next next)
    {
        std::vector<std::uint32_t> chain;
        for (std::uint32_t current = start; current != kEndOfChain && chain.size() < units; current = next(current)) {
            if (current > kMaxRegular || current >= tableSize)
                damaged("chain");
            claim(used, current);
            chain.push_back(current);
        }
        return chain;
    }

    std::vector<std::uint32_t> fatChain(std::uint32_t start, std::size_t limit)
    {
        return walk(start, sectors_.forBytes(limit), fat_.size(), sectorUsed_,
                    [this](std::uint32_t s) { return fat_[s]; });
    }

    // Entry `index` of the mini FAT, read where its sector lies.
    std::uint32_t miniFatEntry(std::uint32_t index) const
    {
        const std::size_t perSector = sectors_.unit / 4;
        return u32(sectors_.at(miniFatSectors_[index / perSector]), 4 * (index % perSector));
    }

    CompoundStream miniStreamData(std::uint32_t start, std::size_t size)
    {
        if (!miniStream_) {
            const std::string_view root = directory_.bytes().substr(0, kDirectoryEntrySize);
            const std::uint64_t rootSize = u32(root, 120);
            if (rootSize > file_.size())
                damaged("mini stream size");
            const std::vector<std::uint32_t> chain = fatChain(u32(root, 116), static_cast<std::size_t>(rootSize));
            miniStream_ = gather(sectors_, chain, SIZE_MAX);
            miniStreamInFile_ = consecutive(chain);
            miniUnits_ = {miniStream_->bytes(), kMini};
            miniUsed_.assign(miniUnits_.count(), false);
        }
        const std::vector<std::uint32_t> chain = walk(start, miniUnits_.forBytes(size), miniFatSize_, miniUsed_,
                                                      [this](std::uint32_t s) { return miniFatEntry(s); });
        // A copied mini stream goes with the reader: what it holds is copied.
        return gather(miniUnits_, chain, size, miniStreamInFile_);
    }

    static bool nameEquals(std::string_view entry, std::u16string_view name)
    {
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
    Units sectors_{{}, 512};
    std::uint32_t miniCutoff_ = 4096;
    std::vector<std::uint32_t> fat_;
    std::vector<bool> sectorUsed_;
    std::vector<std::uint32_t> miniFatSectors_;
    std::size_t miniFatSize_ = 0;
    CompoundStream directory_{std::string_view()};
    std::optional<CompoundStream> miniStream_;
    bool miniStreamInFile_ = false;
    Units miniUnits_{{}, kMini};
    std::vector<bool> miniUsed_;
};

} // namespace

std::optional<CompoundStream> compoundFileStream(std::string_view file, std::u16string_view name)
{
    CompoundFile compound(file);
    const std::string_view entry = compound.streamEntry(name);
    if (entry.empty())
        return std::nullopt;
    return compound.stream(entry);
}

bool compoundFileHasStreams(std::string_view file, std::initializer_list<std::u16string_view> names)
{
    const CompoundFile compound(file);
    for (const std::u16string_view name : names)
        if (compound.streamEntry(name).empty())
            return false;
    return true;
}

} // namespace casemoor
