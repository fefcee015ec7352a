/*
 * Loads libflickport.so with dlopen the way an outside program does and offers one typed wrapper
 * per export, each looking its symbol up by name with dlsym and calling it with the interface's
 * calling convention. A test first points the library's user files at a scratch folder with
 * UseScratchUserFiles, then builds a FlickportHost, checks Loaded, and calls initdll before the
 * other exports. The handle lives as long as the host object and is closed with it.
 */
#pragma once
// A host as the outside program is one: it loads libflickport.so by path
// (FLICKPORT_LIB_DIR) and reaches every export by name.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/callbacks.h"
#include "testing/scratch_folder.h"

namespace flickport::testing_support {

// With FLICKPORT_LIB_DIR unset the library is looked for in the current folder, as
// "./libflickport.so".
inline std::string LibraryPath()
{
    const char* dir = std::getenv("FLICKPORT_LIB_DIR");
    return std::string(dir ? dir : ".") + "/libflickport.so";
}

// Points the library's user files (Internet settings, URL cache) at a fresh
// scratch folder of the test, never the user's; returns the folder.
inline std::filesystem::path UseScratchUserFiles(const std::string& name)
{
    // setenv with overwrite 1 replaces the values an earlier test in the same process left, so
    // each test's library sees that test's own folder.
    auto scratch = fakes::ScratchFolder(name);
    ::setenv("FLICKPORT_REGISTRY_FILE", (scratch / "registry").c_str(), 1);
    ::setenv("FLICKPORT_CACHE_DIR", (scratch / "cache").c_str(), 1);
    return scratch;
}

class FlickportHost {
public:
    // RTLD_NOW resolves every symbol at load time, so a library whose needed symbols are missing
    // fails here rather than at a later call; a failed load leaves handle_ null and Loaded false.
    FlickportHost() : handle_(::dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL)) {}
    ~FlickportHost()
    {
        // Skipped after a failed load, when there is no handle to close.
        if (handle_)
            ::dlclose(handle_);
    }
    // Copies are deleted so that two objects never dlclose the same handle.
    FlickportHost(const FlickportHost&) = delete;
    FlickportHost& operator=(const FlickportHost&) = delete;

    bool Loaded() const { return handle_ != nullptr; }

    template <class Fn>
    Fn Export(const char* name) const
    {
        // dlsym answers null for a name the library does not define, and the wrappers call the
        // result without checking, so each name they pass must be one of the exports.
        return reinterpret_cast<Fn>(::dlsym(handle_, name));
    }

    using TextProc = std::uint8_t(FLICKPORT_STDCALL*)(const char*);
    using VoidProc = void(FLICKPORT_STDCALL*)();
    using IntProc = std::int32_t(FLICKPORT_STDCALL*)();

    // Each wrapper looks its symbol up again on every call; nothing is cached between calls.
    void* initdll() const { return Export<void*(FLICKPORT_STDCALL*)()>("initdll")(); }
    void destroydll() const { Export<VoidProc>("destroydll")(); }
    void* startdll(const char* url) const { return Export<void*(FLICKPORT_STDCALL*)(const char*)>("startdll")(url); }
    void* startdllex(const char* url, const char* list, const char* param, const char* extra) const
    {
        using Fn = void*(FLICKPORT_STDCALL*)(const char*, const char*, const char*, const char*);
        return Export<Fn>("startdllex")(url, list, param, extra);
    }
    std::uint8_t binddll(const char* port) const { return Export<TextProc>("binddll")(port); }
    std::uint8_t binddllT(const char* port) const { return Export<TextProc>("binddllT")(port); }
    std::uint8_t binddllT2(const char* port) const { return Export<TextProc>("binddllT2")(port); }
    void setoutdll(TOutProc proc) const { Export<void(FLICKPORT_STDCALL*)(TOutProc)>("setoutdll")(proc); }
    void settrueoutdll(TOutProc proc) const { Export<void(FLICKPORT_STDCALL*)(TOutProc)>("settrueoutdll")(proc); }
    void setoutdllT(TOutProcT proc) const { Export<void(FLICKPORT_STDCALL*)(TOutProcT)>("setoutdllT")(proc); }
    void setguidT(const char* guid) const { Export<void(FLICKPORT_STDCALL*)(const char*)>("setguidT")(guid); }
    void setguidT2(const char* guid) const { Export<void(FLICKPORT_STDCALL*)(const char*)>("setguidT2")(guid); }
    const char* getstatus() const { return Export<const char*(FLICKPORT_STDCALL*)()>("getstatus")(); }
    std::int32_t getstatusInfo(std::int32_t a, std::int32_t b, std::int32_t c) const
    {
        using Fn = std::int32_t(FLICKPORT_STDCALL*)(std::int32_t, std::int32_t, std::int32_t);
        return Export<Fn>("getstatusInfo")(a, b, c);
    }
    std::uint8_t clearurllist() const { return Export<std::uint8_t(FLICKPORT_STDCALL*)()>("clearurllist")(); }
    std::int32_t stopT() const { return Export<IntProc>("stopT")(); }
    std::int32_t stopT2() const { return Export<IntProc>("stopT2")(); }

private:
    void* handle_;
};

} // namespace flickport::testing_support
