/*
 * ListenerLog is shared by the listener factory and every FakeListener it makes. It keeps their
 * lifecycle events in order and decides what each Bind returns. FakePage records what the form
 * calls on it and returns fields the test sets. FakeFrame owns the fakes, a tick value and a
 * folder, and hands them to FrameParts through lambdas holding shared_ptr copies. A test changes
 * now, bindResult or the page fields and reads the records back.
 */
#pragma once
// Fakes of the listeners and the web page window, and a FrameParts that
// builds the settings window on them with a test clock and a private
// registry file. Shared by the tests of several folders.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "forms/frame_parts.h"
#include "forms/proxy_form.h"
#include "testing/scratch_folder.h"

namespace flickport::testing_support {

// Add and Events take the mutex. bindResult is read without it.
struct ListenerLog {
    std::mutex mutex;
    std::vector<std::string> events; // "create Main", "bind Pac 8080", "resume Lan", "destroy Main"
    // Set it to false to make every later Bind fail.
    bool bindResult = true;

    void Add(std::string event)
    {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    }
    std::vector<std::string> Events()
    {
        std::lock_guard lock(mutex);
        return events;
    }
};

// Gives "?" for a value outside the three enumerators.
inline const char* KindName(ProxyKind kind)
{
    switch (kind) {
    case ProxyKind::Main:
        return "Main";
    case ProxyKind::Pac:
        return "Pac";
    case ProxyKind::Lan:
        return "Lan";
    }
    return "?";
}

class FakeListener final : public ProxyListener {
public:
    FakeListener(ProxyKind kind, std::shared_ptr<Tpyxinfo> info, std::shared_ptr<ListenerLog> log)
        : kind_(kind),
          info_(std::move(info)),
          log_(std::move(log))
    {
        log_->Add(std::string("create ") + KindName(kind_));
    }
    ~FakeListener() override { log_->Add(std::string("destroy ") + KindName(kind_)); }
    bool Bind() override
    {
        // Main logs port, Pac logs porttrue, and any other kind logs porttrue2. The port is logged
        // as Get() gives it, as in "bind Pac 8080".
        const auto port = kind_ == ProxyKind::Main  ? info_->port.Get()
                          : kind_ == ProxyKind::Pac ? info_->porttrue.Get()
                                                    : info_->porttrue2.Get();
        log_->Add(std::string("bind ") + KindName(kind_) + " " + port);
        return log_->bindResult;
    }
    void Resume() override { log_->Add(std::string("resume ") + KindName(kind_)); }

private:
    ProxyKind kind_;
    std::shared_ptr<Tpyxinfo> info_;
    std::shared_ptr<ListenerLog> log_;
};

class FakePage final : public PageWindow {
public:
    void StartPage(const std::string& url, const std::string& urltext, const std::string& param,
                   const std::string& extra) override
    {
        std::lock_guard lock(mutex_);
        // Each call adds its four strings in argument order.
        started.push_back({url, urltext, param, extra});
    }
    // Fields changed outside the lock are atomics.
    void StopPage() override { ++stops; }
    PageFields RegistrationFields() const override
    {
        std::lock_guard lock(mutex_);
        return fields;
    }
    void ShowAt(int left, int top) override
    {
        std::lock_guard lock(mutex_);
        shownAt = {left, top};
    }
    void Close() override { closed = true; }
    bool DurationMode() const override { return durationmode; }
    std::int64_t DurationSec() const override { return durationsec; }
    // The bytes and the seconds are stored together under the lock. DurationSec reads the atomic
    // seconds without it.
    void SetDuration(const std::array<std::uint8_t, 8>& raw, std::int64_t seconds) override
    {
        std::lock_guard lock(mutex_);
        durationraw = raw;
        durationsec = seconds;
    }
    // partindex starts at -1, so the first call returns 0.
    std::int32_t NextPartIndex() override { return ++partindex; }
    void RestartTimer(std::uint32_t intervalMs) override
    {
        std::lock_guard lock(mutex_);
        timerRestarts.push_back(intervalMs);
    }
    // A copy taken under the lock, where reading timerRestarts directly bypasses it.
    std::vector<std::uint32_t> TimerRestarts() const
    {
        std::lock_guard lock(mutex_);
        return timerRestarts;
    }

    void SetFields(PageFields f)
    {
        std::lock_guard lock(mutex_);
        fields = std::move(f);
    }

    // started, shownAt and timerRestarts are written under mutex_ but are public plain fields.
    std::vector<std::vector<std::string>> started;
    std::atomic<int> stops{0};
    std::atomic<bool> closed{false};
    std::pair<int, int> shownAt{0, 0};
    std::atomic<bool> durationmode{false};
    std::atomic<std::int64_t> durationsec{0};
    std::array<std::uint8_t, 8> durationraw{};
    std::atomic<std::int32_t> partindex{-1};
    std::vector<std::uint32_t> timerRestarts;

private:
    mutable std::mutex mutex_;
    PageFields fields;
};

struct FakeFrame {
    std::shared_ptr<ListenerLog> listeners = std::make_shared<ListenerLog>();
    std::shared_ptr<FakePage> page = std::make_shared<FakePage>();
    // tick reads this value, starting at 1000; a test stores a new one to move time on.
    std::shared_ptr<std::atomic<std::uint32_t>> now = std::make_shared<std::atomic<std::uint32_t>>(1000);
    std::shared_ptr<std::vector<std::string>> opened = std::make_shared<std::vector<std::string>>();
    InternetSettings internet;
    std::filesystem::path folder;

    // Creates missing parent folders too, and an existing folder is fine.
    explicit FakeFrame(const std::filesystem::path& scratch) : folder(scratch)
    {
        std::filesystem::create_directories(folder);
    }

    FrameParts Parts(bool withPage = true)
    {
        FrameParts parts;
        // Every listener made logs to the same ListenerLog.
        parts.makeListener = [log = listeners](ProxyKind kind, std::shared_ptr<Tpyxinfo> info) {
            return std::make_unique<FakeListener>(kind, std::move(info), log);
        };
        // With false, makePage stays unset.
        if (withPage)
            parts.makePage = [page = page](TproxyForm&) { return page; };
        parts.registryFile = folder / "registry";
        parts.urlCacheFolder = folder / "urlcache";
        // A raw pointer to a member, so the FakeFrame must outlive any use of these parts. The
        // lambdas keep their shared_ptr captures alive on their own.
        parts.internet = &internet;
        parts.tick = [now = now] { return now->load(); };
        parts.shutdownWait = std::chrono::milliseconds(200);
        // Records each folder asked for and always reports success.
        parts.openFolder = [opened = opened](const std::string& f) {
            opened->push_back(f);
            return true;
        };
        return parts;
    }
};

} // namespace flickport::testing_support
