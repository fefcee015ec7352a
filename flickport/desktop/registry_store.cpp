/*
 * Keeps registry-style keys and values in one text file. Each operation loads the whole file,
 * changes the parsed Contents and writes it back through a temporary file that is renamed over the
 * old one. Key paths and value names match case-insensitively through Folded, while value names
 * keep their written spelling when saved. Writers hold an exclusive flock on a ".lock" file beside
 * the store for the whole load, change and save, so threads and processes do not lose each other's
 * changes. Reads load without that lock.
 */
#include "desktop/registry_store.h"

#include "base/ascii_case.h"
#include "desktop/user_paths.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <vector>

namespace flickport {
namespace {

std::string Folded(std::string_view text)
{
    // Lowers ASCII letters only; "Software\X" and "software\x" fold to one key.
    std::string out = ToLowerAscii(text);
    // "\a\b" and "a\b" name one key.
    while (!out.empty() && out.front() == '\\')
        out.erase(out.begin());
    return out;
}

std::string Escaped(std::string_view text)
{
    // Escaping keeps tabs and newlines out of fields, since Load splits lines at newlines and
    // fields at tabs. Example: "a<tab>b" is written as a, backslash, t, b.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone trailing backslash is kept as is; an unknown escape such as "\x" gives "x".
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    }
    return out;
}

// Folded key path -> folded value name -> (name as written, value).
struct Contents {
    std::map<std::string, std::map<std::string, std::pair<std::string, RegistryValue>>> keys;
};

std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Fields may be empty: "K\t" splits into "K" and an empty path.
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        parts.push_back(line.substr(start, tab - start));
    parts.push_back(line.substr(start));
    return parts;
}

// One line per key ("K" path) and per value ("S"/"D" path name value).
std::optional<Contents> Load(const std::filesystem::path& file)
{
    Contents contents;
    std::ifstream in(file, std::ios::binary);
    // A missing file reads as an empty store. A file that exists but cannot be opened, or whose
    // existence cannot be checked, fails the load.
    if (!in) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec) || ec)
            return std::nullopt;
        return contents;
    }
    std::string line;
    while (std::getline(in, line)) {
        const auto parts = SplitTabs(line);
        // Lines of any other shape are skipped without error.
        if (parts.size() == 2 && parts[0] == "K") {
            contents.keys[Folded(Unescaped(parts[1]))];
        } else if (parts.size() == 4 && (parts[0] == "S" || parts[0] == "D")) {
            const std::string name = Unescaped(parts[2]);
            RegistryValue value =
                parts[0] == "S"
                    ? RegistryValue(Unescaped(parts[3]))
                    : RegistryValue(std::uint32_t(std::strtoul(std::string(parts[3]).c_str(), nullptr, 10)));
            // A value line creates its key even without a "K" line, and a later line with the same
            // folded name replaces an earlier one.
            contents.keys[Folded(Unescaped(parts[1]))][Folded(name)] = {name, value};
        }
    }
    if (in.bad())
        return std::nullopt;
    return contents;
}

bool Save(const std::filesystem::path& file, const Contents& contents)
{
    std::ostringstream out;
    for (const auto& [path, values] : contents.keys) {
        // Every key gets its own "K" line, so a key with no values survives a reload.
        out << "K\t" << Escaped(path) << '\n';
        for (const auto& [folded, entry] : values) {
            if (const auto* text = std::get_if<std::string>(&entry.second))
                out << "S\t" << Escaped(path) << '\t' << Escaped(entry.first) << '\t' << Escaped(*text) << '\n';
            else
                out << "D\t" << Escaped(path) << '\t' << Escaped(entry.first) << '\t'
                    << std::get<std::uint32_t>(entry.second) << '\n';
        }
    }
    // The content goes to file plus ".new" and is then renamed over the file, so a reader sees
    // either the old content or the new one.
    const auto temp = file.string() + ".new";
    {
        std::ofstream tmp(temp, std::ios::binary | std::ios::trunc);
        tmp << out.str();
        tmp.flush();
        if (!tmp)
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

// Serialises writers of one store across threads and processes.
class StoreLock {
public:
    explicit StoreLock(const std::filesystem::path& file)
    {
        std::error_code ec;
        // The store's folder is created on first use; if that fails, the open below fails too.
        std::filesystem::create_directories(file.parent_path(), ec);
        fd_ = ::open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // flock waits until other holders let go; the lock lasts until fd_ is closed in the
        // destructor.
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~StoreLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace

std::filesystem::path RegistryStore::DefaultFile()
{
    return UserPath("FLICKPORT_REGISTRY_FILE", "XDG_CONFIG_HOME", ".config", "flickport/registry");
}

std::optional<RegistryKey> RegistryStore::OpenKey(std::string_view path, bool canCreate) const
{
    // Held across the load and any save, so creating a key cannot race another writer.
    StoreLock lock(file_);
    if (!lock.Held())
        return std::nullopt;
    auto contents = Load(file_);
    if (!contents)
        return std::nullopt;
    const auto folded = Folded(path);
    if (!contents->keys.contains(folded)) {
        if (!canCreate)
            return std::nullopt;
        contents->keys[folded];
        if (!Save(file_, *contents))
            return std::nullopt;
    }
    // The key holds the file and the folded path, not a copy of the values, so every read or write
    // goes back to the file.
    return RegistryKey(file_, folded);
}

bool RegistryStore::DeleteKey(std::string_view path) const
{
    StoreLock lock(file_);
    auto contents = lock.Held() ? Load(file_) : std::nullopt;
    // True only when the key existed and the save succeeded; the key's values go with it.
    return contents && contents->keys.erase(Folded(path)) > 0 && Save(file_, *contents);
}

std::optional<RegistryValue> RegistryKey::Read(std::string_view name) const
{
    // Reads without the store lock, relying on Save's rename so a half-written file is never read.
    const auto contents = Load(file_);
    if (!contents)
        return std::nullopt;
    const auto key = contents->keys.find(path_);
    if (key == contents->keys.end())
        return std::nullopt;
    // Names match folded, so "proxyhttp1.1" reads a value written as "ProxyHttp1.1".
    const auto value = key->second.find(Folded(name));
    if (value == key->second.end())
        return std::nullopt;
    return value->second.second;
}

bool RegistryKey::Change(std::string_view name, std::optional<RegistryValue> value)
{
    StoreLock lock(file_);
    auto contents = lock.Held() ? Load(file_) : std::nullopt;
    if (!contents)
        return false;
    // operator[] brings the key back if it was deleted after this key was opened.
    auto& values = contents->keys[path_];
    if (value) {
        values[Folded(name)] = {std::string(name), *value};
    } else if (values.erase(Folded(name)) == 0) {
        return false;
    }
    return Save(file_, *contents);
}

bool RegistryKey::WriteString(std::string_view name, std::string_view value)
{
    return Change(name, RegistryValue(std::string(value)));
}

bool RegistryKey::WriteInteger(std::string_view name, std::uint32_t value)
{
    return Change(name, RegistryValue(value));
}

bool RegistryKey::DeleteValue(std::string_view name)
{
    return Change(name, std::nullopt);
}

std::optional<std::string> RegistryKey::ReadString(std::string_view name) const
{
    const auto value = Read(name);
    // Empty when the value is absent or stored as an integer; ReadInteger works the same way for
    // strings.
    if (const auto* text = value ? std::get_if<std::string>(&*value) : nullptr)
        return *text;
    return std::nullopt;
}

std::optional<std::uint32_t> RegistryKey::ReadInteger(std::string_view name) const
{
    const auto value = Read(name);
    if (const auto* number = value ? std::get_if<std::uint32_t>(&*value) : nullptr)
        return *number;
    return std::nullopt;
}

bool RegistryKey::ValueExists(std::string_view name) const
{
    return Read(name).has_value();
}

} // namespace flickport
