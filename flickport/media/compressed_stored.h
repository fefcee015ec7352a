#pragma once
// TpyxCompressedStored: bytes kept with the settings window (the stand-by
// video). The bytes are stored as they are, despite the name: no compression.

#include <filesystem>
#include <string>
#include <string_view>

namespace flickport {

class TpyxCompressedStored {
public:
    // The name under which the held bytes travel with their owner.
    static constexpr std::string_view kPropertyName = "CompressedData";

    TpyxCompressedStored() = default;
    ~TpyxCompressedStored() = default;

    std::string Description;

    const std::string& CompressedFileName() const { return compressedFileName_; }
    // At run time the name is only stored; nothing is loaded.
    void SetCompressedFileName(std::string name) { compressedFileName_ = std::move(name); }
    // Replaces the held bytes with the whole file; false (bytes unchanged)
    // when it cannot be read.
    bool LoadFromFileData(const std::filesystem::path& file);

    // Streaming hooks: load the held bytes from their stored form, and give
    // the stored form of the held bytes (always, also when empty).
    void ReadCompressedData(std::string_view stored) { data_.assign(stored); }
    std::string WriteCompressedData() const { return data_; }

    // Read-only after set-up, so any number of answers may read at once.
    const std::string& Data() const { return data_; }

private:
    std::string text_;
    std::string compressedFileName_;
    std::string data_;
};

// The settings window's pyxCompressedStored1: holds the stand-by video.
TpyxCompressedStored MakeStandbyVideoStore();

} // namespace flickport
