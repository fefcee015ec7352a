/*
 * Runs the navigations of a small browser control on background threads and answers its host-UI
 * table through optional handlers. Navigate asks every running navigation to stop and starts a new
 * jthread with a larger serial. Only the newest serial may change location_, so a late older
 * thread cannot overwrite it. Run asks OnBeforeNavigate2; LoadDocument then fetches the page,
 * loads its approved frames recursively and fetches its media, storing storable answers through
 * the environment. Each host-UI method returns a handler's answer or a fixed default.
 */
#include "browser/vesk_web_browser.h"

#include "base/ascii_case.h"
#include "browser/browser_fetch.h"
#include "browser/page_links.h"

namespace flickport {
namespace {

constexpr std::string_view kAboutBlank = "about:blank";
// The target frame name given to OnBeforeNavigate2 for each frame of a page; the top document gets
// an empty one.
constexpr const char* kFrameTarget = "_frame";

// The event's answer when one is set, else the table's default.
template <class Event, class... Args>
HRESULT Ask(const Event& event, HRESULT fallback, Args&&... args)
{
    return event ? event(std::forward<Args>(args)...) : fallback;
}

template <class Event, class... Args>
void Raise(const Event& event, Args&&... args)
{
    if (event)
        event(std::forward<Args>(args)...);
}

} // namespace

// State of one Run, shared by the whole frame tree. The page, its frames and their media all count
// against one fetch cap, and every fetch watches one stop token.
struct TVeskWebBrowser::Navigation {
    std::stop_token stop;
    std::size_t fetches = 0;

    bool MayFetch() const { return !stop.stop_requested() && fetches < kMaxFetchesPerNavigation; }
};

TVeskWebBrowser::TVeskWebBrowser(BrowserEnvironment environment) : environment_(std::move(environment)) {}

TVeskWebBrowser::~TVeskWebBrowser()
{
    // Threads are moved out under the lock and joined after it is released. A finishing thread
    // takes mutex_ in SetLocation, so joining while holding it could deadlock.
    std::vector<Running> running;
    {
        std::lock_guard lock(mutex_);
        running.swap(navigations_);
    }
    for (auto& r : running)
        r.thread.request_stop();
    running.clear(); // joins
}

void TVeskWebBrowser::Navigate(const std::string& url)
{
    std::lock_guard lock(mutex_);
    // Older navigations are only asked to stop, not waited for; they stay in navigations_ until
    // ReapFinished sees them done.
    for (auto& r : navigations_)
        r.thread.request_stop();
    ReapFinished();
    // The thread sets this flag as its last step; ReapFinished reads it to drop finished entries.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // busy_ is raised before the thread starts, so WaitIdle cannot see an idle browser in between.
    ++busy_;
    const std::uint64_t serial = ++newest_;
    navigations_.push_back({std::jthread([this, serial, url, done](std::stop_token stop) {
                                // Catching everything lets the thread still lower busy_ and set
                                // done; an exception leaving a thread's function would end the
                                // program.
                                try {
                                    Run(stop, serial, url);
                                } catch (...) {
                                    // A failed navigation only ends itself.
                                }
                                --busy_;
                                *done = true;
                            }),
                            done});
}

void TVeskWebBrowser::Stop()
{
    std::lock_guard lock(mutex_);
    for (auto& r : navigations_)
        r.thread.request_stop();
}

std::string TVeskWebBrowser::LocationURL() const
{
    std::lock_guard lock(mutex_);
    return location_;
}

bool TVeskWebBrowser::Busy() const
{
    return busy_.load() > 0;
}

// Polls Busy every 2 ms and returns false when the time runs out while a navigation is still
// running.
bool TVeskWebBrowser::WaitIdle(std::chrono::milliseconds wait)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    while (Busy()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Called with mutex_ held. Erasing a done entry joins a thread that has already finished its work.
void TVeskWebBrowser::ReapFinished()
{
    std::erase_if(navigations_, [](const Running& r) { return r.done->load(); });
}

void TVeskWebBrowser::SetLocation(std::uint64_t serial, std::string url)
{
    std::lock_guard lock(mutex_);
    if (serial == newest_)
        location_ = std::move(url);
}

// With no handler set, every navigation is allowed.
bool TVeskWebBrowser::AllowNavigation(const std::string& url, const std::string& targetFrameName)
{
    bool cancel = false;
    Raise(OnBeforeNavigate2, url, targetFrameName, cancel);
    return !cancel;
}

void TVeskWebBrowser::Run(std::stop_token stop, std::uint64_t serial, std::string url)
{
    // A cancelled navigation returns before SetLocation, so the previous location stays.
    if (!AllowNavigation(url, ""))
        return;
    SetLocation(serial, url);
    if (EqualsNoCase(url, kAboutBlank)) {
        Raise(OnDocumentComplete, url);
        return;
    }
    Navigation nav{stop};
    LoadDocument(nav, url, 0);
}

void TVeskWebBrowser::LoadDocument(Navigation& nav, const std::string& url, int depth)
{
    if (!nav.MayFetch())
        return;
    ++nav.fetches;
    Raise(OnDownloadBegin);
    const auto page =
        BrowserFetch({url, environment_.proxy ? environment_.proxy() : "", "", true, kMaxPageBytes}, nav.stop);
    Raise(OnDownloadComplete);
    Raise(OnProgressChange, static_cast<std::int32_t>(nav.fetches),
          static_cast<std::int32_t>(kMaxFetchesPerNavigation));
    // A failed or stopped fetch ends this document with no OnDocumentComplete.
    if (!page || nav.stop.stop_requested())
        return;
    // After redirects the document is the final address: links resolve
    // against it and media name it as their Referer, as a browser does.
    const std::string documentUrl = page->finalUrl.empty() ? url : page->finalUrl;
    const PageLinks links = ScanPageLinks(page->body, documentUrl);
    std::vector<std::string> frames;
    // Every frame is put to OnBeforeNavigate2 before any is loaded; they then load one after
    // another, depth first.
    for (const auto& frame : links.frames) {
        if (nav.stop.stop_requested())
            return;
        if (AllowNavigation(frame, kFrameTarget))
            frames.push_back(frame);
    }
    // Depth 0 is the top document, so frames nest at most kMaxFrameDepth levels below it.
    if (depth < kMaxFrameDepth)
        for (const auto& frame : frames)
            LoadDocument(nav, frame, depth + 1);
    for (const auto& media : links.media)
        FetchMedia(nav, media, documentUrl);
    // Raised once per loaded document, frames included, with the requested address rather than the
    // final one.
    if (!nav.stop.stop_requested())
        Raise(OnDocumentComplete, url);
}

void TVeskWebBrowser::FetchMedia(Navigation& nav, const std::string& url, const std::string& referer)
{
    // An address the environment already has is skipped without counting against the cap.
    if (!nav.MayFetch() || (environment_.isCached && environment_.isCached(url)))
        return;
    ++nav.fetches;
    Raise(OnDownloadBegin);
    const auto media =
        BrowserFetch({url, environment_.proxy ? environment_.proxy() : "", referer, false, kMaxMediaBytes}, nav.stop);
    Raise(OnDownloadComplete);
    // Only a whole 200 answer that allows storing is kept, under the requested address.
    if (media && media->complete && media->status == 200 && media->mayStore && environment_.store)
        environment_.store(url, media->body);
}

// The host-UI table.

HRESULT TVeskWebBrowser::ShowMessage(WindowRef hwnd, const std::string& text, const std::string& caption,
                                     std::uint32_t type, const std::string& helpFile, std::uint32_t helpContext,
                                     std::intptr_t* result)
{
    return Ask(OnShowMessage, S_FALSE, hwnd, text, caption, type, helpFile, helpContext, result);
}

HRESULT TVeskWebBrowser::ShowHelp(WindowRef, const std::string&, std::uint32_t, std::uint32_t, POINT, InterfacePtr)
{
    return S_OK; // OnShowHelp is published but never raised
}

HRESULT TVeskWebBrowser::ShowContextMenu(std::uint32_t id, const POINT* point, InterfacePtr commandTarget,
                                         InterfacePtr dispatch)
{
    return Ask(OnShowContextMenu, S_FALSE, id, point, commandTarget, dispatch);
}

// The record is filled before the handler is asked, so a handler sees and may change these values;
// a null record is left alone.
HRESULT TVeskWebBrowser::GetHostInfo(DOCHOSTUIINFO* info)
{
    if (info) {
        info->cbSize = kDocHostUiInfoSize;
        info->dwFlags = HostFlags;
        info->dwDoubleClick = 0;
    }
    return Ask(OnGetHostInfo, S_OK, info);
}

HRESULT TVeskWebBrowser::ShowUI(std::uint32_t id, InterfacePtr activeObject, InterfacePtr commandTarget,
                                InterfacePtr frame, InterfacePtr doc)
{
    return Ask(OnShowUI, S_FALSE, id, activeObject, commandTarget, frame, doc);
}

HRESULT TVeskWebBrowser::HideUI()
{
    return Ask(OnHideUI, S_FALSE);
}

HRESULT TVeskWebBrowser::UpdateUI()
{
    return Ask(OnUpdateUI, S_FALSE);
}

HRESULT TVeskWebBrowser::EnableModeless(bool enable)
{
    return Ask(OnEnableModeless, S_FALSE, enable);
}

HRESULT TVeskWebBrowser::OnDocWindowActivate(bool activate)
{
    return Ask(OnOnDocWindowActivate, S_FALSE, activate);
}

HRESULT TVeskWebBrowser::OnFrameWindowActivate(bool activate)
{
    return Ask(OnOnFrameWindowActivate, S_FALSE, activate);
}

HRESULT TVeskWebBrowser::ResizeBorder(const RECT* border, InterfacePtr uiWindow, bool frameWindow)
{
    return Ask(OnResizeBorder, S_FALSE, border, uiWindow, frameWindow);
}

HRESULT TVeskWebBrowser::TranslateAccelerator(const void* msg, const void* commandGroup, std::uint32_t commandId)
{
    return Ask(OnTranslateAccelerator, S_FALSE, msg, commandGroup, commandId);
}

HRESULT TVeskWebBrowser::GetOptionKeyPath(std::string* key, std::uint32_t reserved)
{
    return Ask(OnGetOptionKeyPath, S_FALSE, key, reserved);
}

HRESULT TVeskWebBrowser::GetDropTarget(InterfacePtr dropTarget, InterfacePtr* result)
{
    if (result)
        *result = nullptr;
    return Ask(OnGetDropTarget, S_OK, dropTarget, result);
}

HRESULT TVeskWebBrowser::GetExternal(InterfacePtr* dispatch)
{
    if (dispatch)
        *dispatch = nullptr;
    return Ask(OnGetExternal, S_FALSE, dispatch);
}

HRESULT TVeskWebBrowser::TranslateUrl(std::uint32_t translate, const std::string& urlIn, std::string* urlOut)
{
    return Ask(OnTranslateUrl, S_FALSE, translate, urlIn, urlOut);
}

HRESULT TVeskWebBrowser::FilterDataObject(InterfacePtr dataObject, InterfacePtr* result)
{
    if (result)
        *result = nullptr;
    return Ask(OnFilterDataObject, S_FALSE, dataObject, result);
}

HRESULT TVeskWebBrowser::GetOverrideKeyPath(std::string* key, std::uint32_t reserved)
{
    return Ask(OnGetOverrideKeyPath, S_OK, key, reserved);
}

} // namespace flickport
