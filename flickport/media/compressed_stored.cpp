/*
 * Fills a byte store either from a whole file read in binary or from the built stand-by video.
 */
#include "media/compressed_stored.h"

#include <fstream>
#include <iterator>

#include "media/placeholder_flv.h"

namespace flickport {

bool TpyxCompressedStored::LoadFromFileData(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    // Assigned only after the read completed, so a failed load leaves the held bytes as they were.
    data_ = std::move(bytes);
    return true;
}

TpyxCompressedStored MakeStandbyVideoStore()
{
    TpyxCompressedStored store;
    store.ReadCompressedData(PlaceholderFlv());
    return store;
}

} // namespace flickport
