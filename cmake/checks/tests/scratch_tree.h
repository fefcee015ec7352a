/*
 * ScratchTree owns a fresh temporary folder for each name and process, fills it file by file, and
 * deletes it when the object goes.
 */
#pragma once
// A made-up checkout written to a folder of its own, since ctags reads files.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace mapcheck {

class ScratchTree {
public:
    // The process id keeps test processes running at the same time apart, and remove_all clears
    // anything already at that path.
    explicit ScratchTree(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid())))
    {
        std::filesystem::remove_all(root_);
    }
    ~ScratchTree() { std::filesystem::remove_all(root_); }
    // Copying is deleted, since every copy would remove the same folder.
    ScratchTree(const ScratchTree&) = delete;
    ScratchTree& operator=(const ScratchTree&) = delete;

    void write(const std::string& path, const std::string& text) const
    {
        const std::filesystem::path file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

} // namespace mapcheck
