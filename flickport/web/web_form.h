#pragma once
// TwebForm: the hidden web page window. The host hands it a video page
// (StartPage, from any thread); the window loads it on its own thread when it
// handles WM_WEBLOAD: the browser navigates to the page through the main
// proxy, a resolver thread asks the video site's service, and the host's own
// address list is registered by a short thread. The page is given up by
// StopPage (WM_WEBSTOP) or when Timer1 runs out.
//
// Pages are numbered as they are started; a page's threads hold a PageLink
// to their own page, so they never act on a newer one, and a stop asked for
// one page never stops a page started after it.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "browser/vesk_web_browser.h"
#include "core/page_window.h"
#include "core/pyxinfo.h"
#include "core/shared_text.h"
#include "desktop/controls.h"
#include "desktop/inet_settings.h"
#include "desktop/message_loop.h"
#include "desktop/url_cache.h"
#include "resolvers/flvlist_thread.h"
#include "resolvers/site_hosts.h"
#include "web/page_link.h"
#include "web/page_timer.h"
#include "web/test_thread.h"
#include "web/window_link.h"

namespace flickport {

class VideoHub;

inline constexpr std::uint32_t WM_WEBSTOP = WM_USER + 2003;
inline constexpr std::uint32_t WM_WEBLOAD = WM_USER + 2004;
// How long a page may run before it is given up, unless a detection changes it.
inline constexpr std::uint32_t kPageGiveUpMs = 60000;

// What the page window works on, owned by the settings window and used on
// the window thread only while that window lives.
struct PagePlatform {
    MessageLoop& messageloop;
    InternetSettings& internet;
    UrlCache& urlcache;
};

class TwebForm final : public PageWindow, public std::enable_shared_from_this<TwebForm> {
    struct Token {};

public:
    // Starts the resolver thread of a page; gives back the thread (not owned).
    using ResolverStarter = std::function<std::shared_ptr<TflvlistThread>(VideoHub& hub, std::shared_ptr<PageLink> page,
                                                                          const std::string& pageurl)>;
    static ResolverStarter LibraryResolver();

    // Creates the window on the settings window's message loop (FormCreate).
    static std::shared_ptr<TwebForm> Create(const PagePlatform& platform,
                                            ResolverStarter startResolver = LibraryResolver());
    TwebForm(Token, const PagePlatform& platform, ResolverStarter startResolver);
    TwebForm(const TwebForm&) = delete;
    TwebForm& operator=(const TwebForm&) = delete;
    ~TwebForm() override;

    void SetInfo(std::shared_ptr<Tpyxinfo> value);

    // PageWindow.
    void StartPage(const std::string& url, const std::string& urltext, const std::string& param,
                   const std::string& extra) override;
    void StopPage() override;
    PageFields RegistrationFields() const override;
    void ShowAt(int left, int top) override;
    // FormDestroy: on the host thread while the loop still runs.
    void Close() override;
    bool DurationMode() const override { return durationmode_; }
    std::int64_t DurationSec() const override { return durationsec; }
    // A duration outside what a generated video can carry counts as 0.
    void SetDuration(const std::array<std::uint8_t, 8>& raw, std::int64_t seconds) override;
    std::int32_t NextPartIndex() override { return ++partindex_; }
    void RestartTimer(std::uint32_t intervalMs) override { Timer1.SetInterval(intervalMs); }

    // Window thread.
    void DoLoad();
    void DoStop();
    void Timer1Timer();
    void Button1Click() {}
    void ClearIECache(const std::string& prefix);
    void FMIEBeforeNavigate2(const std::string& url, const std::string& targetFrameName, bool& cancel);
    HRESULT FMIEShowMessage(WindowRef hwnd, const std::string& text, const std::string& caption, std::uint32_t type,
                            const std::string& helpFile, std::uint32_t helpContext, std::intptr_t* result);

    // For the page's threads.
    bool IsCurrentPage(std::uint64_t serial) const;
    // Stops the page only while it is still the one numbered serial.
    void StopPageFor(std::uint64_t serial);
    // The hub of the settings it was given; null once that is gone.
    std::shared_ptr<VideoHub> Owner() const;

    // What the page's threads and the tests may read.
    std::string PageUrl() const;
    std::string UrlText() const;
    bool Running() const { return running_; }
    bool TestThreadRunning() const;
    std::int32_t PartIndex() const { return partindex_; }
    std::uint64_t DurationRaw() const { return durationraw; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    bool Visible() const { return visible_; }

    // Controls.
    TMemo Memo1{{}, true};
    PageTimer Timer1{kPageGiveUpMs};
    TButton Button1{"click", ""};

private:
    void FormCreate();
    void Dispatch(const Message& message);
    // DoStop, for the page numbered serial only (any page without one).
    void StopIfCurrent(std::optional<std::uint64_t> serial);

    UrlCache& urlcache_; // used on the window thread only, while the form lives
    ResolverStarter startResolver_;
    const SiteHosts& hosts_;
    std::shared_ptr<WindowLink> link_;
    // The page's texts change together: each is read and written under
    // pageMutex_, as are the two thread handles.
    struct PageTexts {
        std::string pageurl;
        std::string urltext;
        std::string param;
        std::string extra;
        std::string pagesuffix;
    };
    mutable std::mutex pageMutex_;
    PageTexts texts_;
    std::weak_ptr<TtestThread> testthread_;
    std::weak_ptr<TflvlistThread> listthread_;
    // Set before the page's threads start.
    std::shared_ptr<Tpyxinfo> info_;
    std::atomic<bool> running_{true};
    std::atomic<bool> durationmode_{false};
    // The duration's 8 raw bytes, big-endian, as read from a detected video.
    std::atomic<std::uint64_t> durationraw{0};
    std::atomic<std::int64_t> durationsec{0};
    std::atomic<std::int32_t> partindex_{-1};
    SharedText caption_;
    std::atomic<int> left_{0};
    std::atomic<int> top_{0};
    std::atomic<bool> visible_{false};
    std::atomic<std::uint64_t> serial_{0};
    std::atomic<bool> closed_{false};

public:
    // Last, so that its navigation threads end before the fields they use.
    TVeskWebBrowser FMIE;
};

} // namespace flickport
