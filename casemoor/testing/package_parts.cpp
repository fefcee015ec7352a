/*
 * Reads each entry of a zip with libzip into a map from name to bytes. packagePart reads the whole
 * archive again on each call and parses one entry with pugixml. If any entry fails to stat, open
 * or read in full, the whole map comes back empty.
 */
#include "testing/package_parts.h"

#include <QFile>
#include <memory>
#include <zip.h>

std::map<std::string, std::string> packageParts(const QString& path)
{
    std::map<std::string, std::string> parts;
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!archive)
        return parts;
    // zip_discard closes the archive without writing anything back.
    const std::unique_ptr<zip_t, decltype(&zip_discard)> guard(archive, zip_discard);
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !file)
            return {};
        std::string data(static_cast<std::size_t>(st.size), '\0');
        // A short read counts as a failure.
        const bool read = zip_fread(file, data.data(), st.size) == static_cast<zip_int64_t>(st.size);
        zip_fclose(file);
        if (!read)
            return {};
        // A later entry with the same name replaces an earlier one.
        parts[st.name] = std::move(data);
    }
    return parts;
}

pugi::xml_document packagePart(const QString& path, const std::string& name)
{
    pugi::xml_document doc;
    const auto parts = packageParts(path);
    const auto it = parts.find(name);
    if (it != parts.end())
        doc.load_buffer(it->second.data(), it->second.size());
    return doc;
}
