// The 17 functions a host calls. Each copies its texts first thing, works on
// the single instance that initdll made, and lets no exception out: a
// failure gives the export's neutral result. Calls before initdll or after
// destroydll find no instance and do nothing (getstatus still answers "0").
// The public header comes first: a definition that strays from its
// declaration, or a callback type of the library's own that differs from
// the header's, does not compile.

#include "exports/flickport.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "core/callbacks.h"
#include "download.h"
#include "exports/library_wiring.h"
#include "forms/proxy_form.h"
#include "forms/task_status.h"

#define FLICKPORT_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using flickport::TproxyForm;

// Whether the calling thread runs inside the form: in a host procedure it
// called, or on its window thread.
bool CalledFromWithin(TproxyForm& form)
{
    return form.InsideCallback() || form.messageloop.OnLoopThread();
}

// The library's single instance, as the host sees it.
class Instance {
public:
    std::shared_ptr<TproxyForm> Get()
    {
        std::lock_guard lock(mutex_);
        return form_;
    }
    std::shared_ptr<TproxyForm> Create()
    {
        const auto freed = TakeRetired();
        std::lock_guard lock(mutex_);
        if (!form_)
            form_ = TproxyForm::Create(flickport::LibraryParts());
        return form_;
    }
    void Destroy()
    {
        const auto freed = TakeRetired();
        std::shared_ptr<TproxyForm> form;
        {
            std::lock_guard lock(mutex_);
            form = std::exchange(form_, nullptr);
        }
        if (!form)
            return;
        form->Destroy();
        // Called from a host procedure or the window thread, the call still
        // returns through the form: it is freed later, from outside.
        if (CalledFromWithin(*form)) {
            std::lock_guard lock(mutex_);
            retired_ = std::move(form);
        }
    }

private:
    // The retired form, unless the caller still runs inside it.
    std::shared_ptr<TproxyForm> TakeRetired()
    {
        std::lock_guard lock(mutex_);
        if (!retired_ || CalledFromWithin(*retired_))
            return nullptr;
        return std::exchange(retired_, nullptr);
    }

    std::mutex mutex_;
    std::shared_ptr<TproxyForm> form_;
    std::shared_ptr<TproxyForm> retired_;
};

// Never destroyed: a host may return from main without destroydll while
// workers still run, and nothing may be torn down under them at exit.
Instance& TheInstance()
{
    static Instance& instance = *new Instance;
    return instance;
}

std::string Text(const char* text)
{
    return text ? std::string(text) : std::string();
}

std::uint8_t Byte(bool value)
{
    return value ? 1 : 0;
}

// Runs action on the instance; fallback when there is none or it failed.
template <class Result, class Action>
Result OnForm(Result fallback, Action action) noexcept
{
    try {
        if (const auto form = TheInstance().Get())
            return action(*form);
    } catch (...) {
    }
    return fallback;
}

template <class Action>
void OnForm(Action action) noexcept
{
    OnForm(0, [&](TproxyForm& form) {
        action(form);
        return 0;
    });
}

} // namespace

FLICKPORT_EXPORT void* FLICKPORT_STDCALL initdll()
{
    try {
        return TheInstance().Create().get();
    } catch (...) {
        return nullptr;
    }
}

FLICKPORT_EXPORT void FLICKPORT_STDCALL destroydll()
{
    try {
        TheInstance().Destroy();
    } catch (...) {
    }
}

FLICKPORT_EXPORT void* FLICKPORT_STDCALL startdllex(const char* url, const char* urllist, const char* param,
                                                    const char* extra)
{
    return OnForm<void*>(
        nullptr, [&](TproxyForm& form) { return form.OpenPage(Text(url), Text(urllist), Text(param), Text(extra)); });
}

FLICKPORT_EXPORT void* FLICKPORT_STDCALL startdll(const char* url)
{
    return startdllex(url, "", "", "");
}

FLICKPORT_EXPORT std::uint8_t FLICKPORT_STDCALL binddll(const char* port)
{
    return OnForm<std::uint8_t>(0, [&](TproxyForm& form) { return Byte(form.BindMain(Text(port))); });
}

FLICKPORT_EXPORT void FLICKPORT_STDCALL setoutdll(TOutProc proc)
{
    OnForm([&](TproxyForm& form) { form.SetOutProc(proc); });
}

FLICKPORT_EXPORT void FLICKPORT_STDCALL settrueoutdll(TOutProc proc)
{
    OnForm([&](TproxyForm& form) { form.SetTrueOutProc(proc); });
}

FLICKPORT_EXPORT const char* FLICKPORT_STDCALL getstatus()
{
    // Without an instance the same answer, from static text a host may read.
    static constexpr char kZero[] = "0";
    return OnForm<const char*>(kZero, [](TproxyForm& form) { return form.GetStatus(); });
}

FLICKPORT_EXPORT std::int32_t FLICKPORT_STDCALL getstatusInfo(std::int32_t a, std::int32_t b, std::int32_t c)
{
    return OnForm<std::int32_t>(flickport::StatusFalse, [&](TproxyForm&) {
        return flickport::GetTaskStatus(a, b, c, [](std::int32_t zero, std::int32_t what, std::int32_t arg) {
            return GetStatusInfo(zero, what, arg);
        });
    });
}

FLICKPORT_EXPORT std::uint8_t FLICKPORT_STDCALL clearurllist()
{
    return OnForm<std::uint8_t>(0, [](TproxyForm& form) { return Byte(form.ClearUrls()); });
}

FLICKPORT_EXPORT std::uint8_t FLICKPORT_STDCALL binddllT(const char* port)
{
    return OnForm<std::uint8_t>(0, [&](TproxyForm& form) { return Byte(form.BindTrue(Text(port))); });
}

FLICKPORT_EXPORT void FLICKPORT_STDCALL setoutdllT(TOutProcT proc)
{
    OnForm([&](TproxyForm& form) { form.SetOutProcT(proc); });
}

FLICKPORT_EXPORT void FLICKPORT_STDCALL setguidT(const char* guid)
{
    OnForm([&](TproxyForm& form) { form.SetGuid(Text(guid)); });
}

FLICKPORT_EXPORT std::int32_t FLICKPORT_STDCALL stopT()
{
    return OnForm<std::int32_t>(0, [](TproxyForm& form) { return form.StopTrue(); });
}

FLICKPORT_EXPORT std::uint8_t FLICKPORT_STDCALL binddllT2(const char* port)
{
    return OnForm<std::uint8_t>(0, [&](TproxyForm& form) { return Byte(form.BindTrue2(Text(port))); });
}

FLICKPORT_EXPORT void FLICKPORT_STDCALL setguidT2(const char* guid)
{
    setguidT(guid);
}

FLICKPORT_EXPORT std::int32_t FLICKPORT_STDCALL stopT2()
{
    return OnForm<std::int32_t>(0, [](TproxyForm& form) { return form.StopTrue2(); });
}
