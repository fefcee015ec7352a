#pragma once
// A per-user store shaped like the system registry: keys by path (letter
// case ignored), each with named string or 32-bit number values, kept in one
// text file. The default file is $XDG_CONFIG_HOME/flickport/registry;
// FLICKPORT_REGISTRY_FILE names another (tests). Every write re-reads the
// file under a lock and replaces it whole, so other processes see whole files.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace flickport {

using RegistryValue = std::variant<std::string, std::uint32_t>;

class RegistryKey {
public:
    bool WriteString(std::string_view name, std::string_view value);
    bool WriteInteger(std::string_view name, std::uint32_t value);
    bool DeleteValue(std::string_view name);
    std::optional<std::string> ReadString(std::string_view name) const;
    std::optional<std::uint32_t> ReadInteger(std::string_view name) const;
    bool ValueExists(std::string_view name) const;

private:
    friend class RegistryStore;
    RegistryKey(std::filesystem::path file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}
    std::optional<RegistryValue> Read(std::string_view name) const;
    bool Change(std::string_view name, std::optional<RegistryValue> value);

    std::filesystem::path file_;
    std::string path_;
};

class RegistryStore {
public:
    static std::filesystem::path DefaultFile();
    explicit RegistryStore(std::filesystem::path file = DefaultFile()) : file_(std::move(file)) {}

    // Opens the key, creating it when missing and allowed; empty when the
    // store cannot be read or written.
    std::optional<RegistryKey> OpenKey(std::string_view path, bool canCreate = true) const;
    bool DeleteKey(std::string_view path) const;

private:
    std::filesystem::path file_;
};

} // namespace flickport
