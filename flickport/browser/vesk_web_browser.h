#pragma once
// TVeskWebBrowser: the minimal browser control of the hidden web page. No
// script engine: navigating fetches the page through the process proxy,
// raises BeforeNavigate2 (a cancel is honoured) for the page and for each
// frame or iframe source, then fetches the allowed frames (their own frames
// and media in turn) and the embedded media sources as a player would.
// Media found in the browser's cache are not fetched again. "about:blank"
// fetches nothing. A new navigation ends the one before it.
//
// The navigation events are raised on the browser's own navigation thread;
// handlers are set before the first navigation and must be safe there. The
// host-UI methods run on the caller's thread. Each asks the event of the same
// role when one is set and returns its result, else the default of the table.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "browser/doc_host_ui.h"

namespace flickport {

struct BrowserEnvironment {
    // The proxy as "host:port", read at every fetch; empty: direct.
    std::function<std::string()> proxy;
    // The browser's cache: whether an address is held, and keeping a body.
    std::function<bool(const std::string& url)> isCached;
    std::function<void(const std::string& url, const std::string& body)> store;
};

class TVeskWebBrowser {
public:
    static constexpr int kMaxFrameDepth = 3;
    static constexpr std::size_t kMaxFetchesPerNavigation = 64;
    static constexpr std::size_t kMaxPageBytes = 4u << 20;
    static constexpr std::size_t kMaxMediaBytes = 16u << 20;

    explicit TVeskWebBrowser(BrowserEnvironment environment = {});
    TVeskWebBrowser(const TVeskWebBrowser&) = delete;
    TVeskWebBrowser& operator=(const TVeskWebBrowser&) = delete;
    // Ends every navigation and waits for it.
    ~TVeskWebBrowser();

    void Navigate(const std::string& url);
    void Stop();
    std::string LocationURL() const;
    bool Busy() const;
    // True when no navigation runs any more within the wait.
    bool WaitIdle(std::chrono::milliseconds wait);

    // Published properties.
    std::string HelpFile;
    std::uint32_t HostFlags = 0;

    // Navigation events.
    std::function<void(const std::string& url, const std::string& targetFrameName, bool& cancel)> OnBeforeNavigate2;
    std::function<void(InterfacePtr* ppDisp, bool& cancel)> OnNewWindow2;
    std::function<void()> OnDownloadBegin;
    std::function<void()> OnDownloadComplete;
    std::function<void(std::int32_t progress, std::int32_t progressMax)> OnProgressChange;
    std::function<void(std::int32_t command, bool enable)> OnCommandStateChange;
    std::function<void(const std::string& url)> OnDocumentComplete;

    // The 18 host-UI events.
    std::function<HRESULT(WindowRef, const std::string& text, const std::string& caption, std::uint32_t type,
                          const std::string& helpFile, std::uint32_t helpContext, std::intptr_t* result)>
        OnShowMessage;
    std::function<HRESULT(WindowRef, const std::string& helpFile, std::uint32_t command, std::uint32_t data,
                          POINT mouse, InterfacePtr objectHit)>
        OnShowHelp;
    std::function<HRESULT(std::uint32_t id, const POINT* point, InterfacePtr commandTarget, InterfacePtr dispatch)>
        OnShowContextMenu;
    std::function<HRESULT(DOCHOSTUIINFO* info)> OnGetHostInfo;
    std::function<HRESULT(std::uint32_t id, InterfacePtr activeObject, InterfacePtr commandTarget, InterfacePtr frame,
                          InterfacePtr doc)>
        OnShowUI;
    std::function<HRESULT()> OnHideUI;
    std::function<HRESULT()> OnUpdateUI;
    std::function<HRESULT(bool enable)> OnEnableModeless;
    std::function<HRESULT(bool activate)> OnOnDocWindowActivate;
    std::function<HRESULT(bool activate)> OnOnFrameWindowActivate;
    std::function<HRESULT(const RECT* border, InterfacePtr uiWindow, bool frameWindow)> OnResizeBorder;
    std::function<HRESULT(const void* msg, const void* commandGroup, std::uint32_t commandId)> OnTranslateAccelerator;
    std::function<HRESULT(std::string* key, std::uint32_t reserved)> OnGetOptionKeyPath;
    std::function<HRESULT(InterfacePtr dropTarget, InterfacePtr* result)> OnGetDropTarget;
    std::function<HRESULT(InterfacePtr* dispatch)> OnGetExternal;
    std::function<HRESULT(std::uint32_t translate, const std::string& urlIn, std::string* urlOut)> OnTranslateUrl;
    std::function<HRESULT(InterfacePtr dataObject, InterfacePtr* result)> OnFilterDataObject;
    std::function<HRESULT(std::string* key, std::uint32_t reserved)> OnGetOverrideKeyPath;

    // The host-UI interface methods.
    HRESULT ShowMessage(WindowRef hwnd, const std::string& text, const std::string& caption, std::uint32_t type,
                        const std::string& helpFile, std::uint32_t helpContext, std::intptr_t* result);
    HRESULT ShowHelp(WindowRef hwnd, const std::string& helpFile, std::uint32_t command, std::uint32_t data,
                     POINT mouse, InterfacePtr objectHit);
    HRESULT ShowContextMenu(std::uint32_t id, const POINT* point, InterfacePtr commandTarget, InterfacePtr dispatch);
    HRESULT GetHostInfo(DOCHOSTUIINFO* info);
    HRESULT ShowUI(std::uint32_t id, InterfacePtr activeObject, InterfacePtr commandTarget, InterfacePtr frame,
                   InterfacePtr doc);
    HRESULT HideUI();
    HRESULT UpdateUI();
    HRESULT EnableModeless(bool enable);
    HRESULT OnDocWindowActivate(bool activate);
    HRESULT OnFrameWindowActivate(bool activate);
    HRESULT ResizeBorder(const RECT* border, InterfacePtr uiWindow, bool frameWindow);
    HRESULT TranslateAccelerator(const void* msg, const void* commandGroup, std::uint32_t commandId);
    HRESULT GetOptionKeyPath(std::string* key, std::uint32_t reserved);
    HRESULT GetDropTarget(InterfacePtr dropTarget, InterfacePtr* result);
    HRESULT GetExternal(InterfacePtr* dispatch);
    HRESULT TranslateUrl(std::uint32_t translate, const std::string& urlIn, std::string* urlOut);
    HRESULT FilterDataObject(InterfacePtr dataObject, InterfacePtr* result);
    HRESULT GetOverrideKeyPath(std::string* key, std::uint32_t reserved);

private:
    struct Navigation;
    void Run(std::stop_token stop, std::uint64_t serial, std::string url);
    void LoadDocument(Navigation& nav, const std::string& url, int depth);
    void FetchMedia(Navigation& nav, const std::string& url, const std::string& referer);
    bool AllowNavigation(const std::string& url, const std::string& targetFrameName);
    // Only the newest navigation sets the location.
    void SetLocation(std::uint64_t serial, std::string url);
    void ReapFinished();

    BrowserEnvironment environment_;
    mutable std::mutex mutex_;
    std::string location_;
    std::uint64_t newest_ = 0;
    struct Running {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Running> navigations_;
    std::atomic<int> busy_{0};
};

} // namespace flickport
