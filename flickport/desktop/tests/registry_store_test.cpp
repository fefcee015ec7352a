/*
 * Tests RegistryStore against a file in a not-yet-made subfolder. Values persist across store
 * objects, keep their string or number kind, and ignore letter case in keys and names. A value can
 * be deleted on its own, and a key is created only when allowed. It also checks failure when the
 * file's folder is a plain file, and the environment lookup of the default file.
 */
#include "desktop/registry_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "testing/scratch_folder.h"

namespace flickport {
namespace {

constexpr const char* Key = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

class RegistryStoreTest : public testing::Test {
protected:
    std::filesystem::path folder = testing_support::ScratchFolder("registry");
    RegistryStore store{folder / "sub" / "registry"};
};

TEST_F(RegistryStoreTest, ValuesSurviveReopeningAndKeepTheirKind)
{
    auto key = store.OpenKey(Key);
    ASSERT_TRUE(key);
    EXPECT_TRUE(key->WriteString("AutoConfigURL", "http://127.0.0.1:1/application.pac"));
    EXPECT_TRUE(key->WriteInteger("ProxyHttp1.1", 1));
    EXPECT_TRUE(key->WriteString("Odd", "tab\there\nline\\slash"));

    // A fresh store object on the same path can only find these values by reading the written
    // file.
    const auto again = RegistryStore(folder / "sub" / "registry").OpenKey(Key, false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ReadString("AutoConfigURL"), "http://127.0.0.1:1/application.pac");
    EXPECT_EQ(again->ReadInteger("ProxyHttp1.1"), 1u);
    // A number is not readable as a string.
    EXPECT_EQ(again->ReadString("ProxyHttp1.1"), std::nullopt);
    EXPECT_EQ(again->ReadString("Odd"), "tab\there\nline\\slash");
}

TEST_F(RegistryStoreTest, KeysAndNamesIgnoreLetterCase)
{
    store.OpenKey(Key)->WriteInteger("ProxyHttp1.1", 1);
    // No leading backslash and mixed case still name the same key.
    const auto key = store.OpenKey("software\\microsoft\\WINDOWS\\CurrentVersion\\internet settings", false);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ReadInteger("proxyhttp1.1"), 1u);
}

TEST_F(RegistryStoreTest, DeleteRemovesOnlyThatValue)
{
    auto key = store.OpenKey(Key);
    key->WriteString("AutoConfigURL", "x");
    key->WriteInteger("ProxyHttp1.1", 1);
    EXPECT_TRUE(key->DeleteValue("AutoConfigURL"));
    EXPECT_FALSE(key->DeleteValue("AutoConfigURL"));
    EXPECT_FALSE(key->ValueExists("AutoConfigURL"));
    EXPECT_EQ(key->ReadInteger("ProxyHttp1.1"), 1u);
}

TEST_F(RegistryStoreTest, MissingKeyIsCreatedOnlyWhenAllowed)
{
    EXPECT_FALSE(store.OpenKey("\\Other", false));
    EXPECT_TRUE(store.OpenKey("\\Other"));
    EXPECT_TRUE(store.OpenKey("\\Other", false));
    EXPECT_TRUE(store.DeleteKey("\\Other"));
    EXPECT_FALSE(store.OpenKey("\\Other", false));
}

TEST_F(RegistryStoreTest, OpenFailsWhereTheFileCannotBeMade)
{
    const auto blocker = folder / "plain-file";
    {
        std::ofstream(blocker) << "x";
    }
    // The parent path is a regular file, so the store file cannot be created.
    EXPECT_FALSE(RegistryStore(blocker / "registry").OpenKey(Key));
}

TEST_F(RegistryStoreTest, DefaultFileFollowsTheOverrideThenXdg)
{
    const char* saved = std::getenv("FLICKPORT_REGISTRY_FILE");
    // Copied because setenv may overwrite the string that getenv returned.
    const std::string keep = saved ? saved : "";
    ::setenv("FLICKPORT_REGISTRY_FILE", "/tmp/x/registry", 1);
    EXPECT_EQ(RegistryStore::DefaultFile(), "/tmp/x/registry");
    ::unsetenv("FLICKPORT_REGISTRY_FILE");
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    // With no override set, the XDG folder plus flickport/registry is used.
    EXPECT_EQ(RegistryStore::DefaultFile(), "/cfg/flickport/registry");
    ::unsetenv("XDG_CONFIG_HOME");
    if (saved)
        ::setenv("FLICKPORT_REGISTRY_FILE", keep.c_str(), 1);
}

} // namespace
} // namespace flickport
