// The browser control's host-UI table: defaults without handlers, handlers'
// answers with them, and the out-arguments cleared first.
#include <gtest/gtest.h>

#include "browser/vesk_web_browser.h"

namespace flickport {
namespace {

// One host-UI method: the default it returns without a handler, how to call it, and how to install
// a handler answering 42.
struct Row {
    const char* method;
    HRESULT fallback;
    std::function<HRESULT(TVeskWebBrowser&)> call;
    std::function<void(TVeskWebBrowser&, int& raised)> handle; // sets a handler answering 42
};

// Installs a handler of any signature that counts its calls and answers 42, a value no default
// uses.
template <class Event>
void Answer42(Event& event, int& raised)
{
    event = [&raised](auto&&...) {
        ++raised;
        return HRESULT{42};
    };
}

// The rows cover every method of the table except ShowHelp, which has its own test.
std::vector<Row> Table()
{
    // Copied into the mutable lambdas below, so each has its own writable out-pointer for the
    // methods that clear one.
    void* none = nullptr;
    return {
        {"ShowMessage", S_FALSE, [](TVeskWebBrowser& b) { return b.ShowMessage(nullptr, "t", "c", 0, "", 0, nullptr); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnShowMessage, r); }},
        {"ShowContextMenu", S_FALSE, [](TVeskWebBrowser& b) { return b.ShowContextMenu(0, nullptr, nullptr, nullptr); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnShowContextMenu, r); }},
        {"GetHostInfo", S_OK,
         [](TVeskWebBrowser& b) {
             DOCHOSTUIINFO i;
             return b.GetHostInfo(&i);
         },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnGetHostInfo, r); }},
        {"ShowUI", S_FALSE, [](TVeskWebBrowser& b) { return b.ShowUI(0, nullptr, nullptr, nullptr, nullptr); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnShowUI, r); }},
        {"HideUI", S_FALSE, [](TVeskWebBrowser& b) { return b.HideUI(); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnHideUI, r); }},
        {"UpdateUI", S_FALSE, [](TVeskWebBrowser& b) { return b.UpdateUI(); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnUpdateUI, r); }},
        {"EnableModeless", S_FALSE, [](TVeskWebBrowser& b) { return b.EnableModeless(true); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnEnableModeless, r); }},
        {"OnDocWindowActivate", S_FALSE, [](TVeskWebBrowser& b) { return b.OnDocWindowActivate(true); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnOnDocWindowActivate, r); }},
        {"OnFrameWindowActivate", S_FALSE, [](TVeskWebBrowser& b) { return b.OnFrameWindowActivate(false); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnOnFrameWindowActivate, r); }},
        {"ResizeBorder", S_FALSE, [](TVeskWebBrowser& b) { return b.ResizeBorder(nullptr, nullptr, true); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnResizeBorder, r); }},
        {"TranslateAccelerator", S_FALSE,
         [](TVeskWebBrowser& b) { return b.TranslateAccelerator(nullptr, nullptr, 0); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnTranslateAccelerator, r); }},
        {"GetOptionKeyPath", S_FALSE, [](TVeskWebBrowser& b) { return b.GetOptionKeyPath(nullptr, 0); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnGetOptionKeyPath, r); }},
        {"GetDropTarget", S_OK, [none](TVeskWebBrowser& b) mutable { return b.GetDropTarget(nullptr, &none); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnGetDropTarget, r); }},
        {"GetExternal", S_FALSE, [none](TVeskWebBrowser& b) mutable { return b.GetExternal(&none); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnGetExternal, r); }},
        {"TranslateUrl", S_FALSE, [](TVeskWebBrowser& b) { return b.TranslateUrl(0, "http://a/", nullptr); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnTranslateUrl, r); }},
        {"FilterDataObject", S_FALSE, [none](TVeskWebBrowser& b) mutable { return b.FilterDataObject(nullptr, &none); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnFilterDataObject, r); }},
        {"GetOverrideKeyPath", S_OK, [](TVeskWebBrowser& b) { return b.GetOverrideKeyPath(nullptr, 0); },
         [](TVeskWebBrowser& b, int& r) { Answer42(b.OnGetOverrideKeyPath, r); }},
    };
}

// With no handlers set, each method returns its row's default. Most are S_FALSE, while
// GetHostInfo, GetDropTarget and GetOverrideKeyPath return S_OK.
TEST(TVeskWebBrowser, HostUiDefaultsWithoutHandlers)
{
    TVeskWebBrowser browser;
    for (const auto& row : Table())
        EXPECT_EQ(row.call(browser), row.fallback) << row.method;
}

TEST(TVeskWebBrowser, HostUiAsksTheHandlerOfTheSameRole)
{
    for (const auto& row : Table()) {
        // A fresh browser per row, so exactly one handler is set and raised counts only its calls.
        TVeskWebBrowser browser;
        int raised = 0;
        row.handle(browser, raised);
        // The method returns the handler's 42 rather than its default, and the handler ran exactly
        // once.
        EXPECT_EQ(row.call(browser), 42) << row.method;
        EXPECT_EQ(raised, 1) << row.method;
    }
}

// ShowHelp ignores a set OnShowHelp and answers S_OK.
TEST(TVeskWebBrowser, ShowHelpIsAlwaysOkAndRaisesNothing)
{
    TVeskWebBrowser browser;
    bool raised = false;
    browser.OnShowHelp = [&](auto&&...) {
        raised = true;
        return HRESULT{42};
    };
    EXPECT_EQ(browser.ShowHelp(nullptr, "help", 0, 0, {}, nullptr), S_OK);
    EXPECT_FALSE(raised);
}

// GetHostInfo writes the record before asking the handler. The handler sees cbSize 20, and dwFlags
// and dwDoubleClick are overwritten, the flags with 0 on a fresh browser. A null record is skipped
// and still gives the default S_OK.
TEST(TVeskWebBrowser, HostInfoRecordIsFilledBeforeTheHandler)
{
    TVeskWebBrowser browser;
    DOCHOSTUIINFO info;
    info.dwFlags = 99;
    info.dwDoubleClick = 5;
    std::uint32_t seenSize = 0;
    browser.OnGetHostInfo = [&](DOCHOSTUIINFO* i) {
        seenSize = i->cbSize;
        return S_FALSE;
    };
    EXPECT_EQ(browser.GetHostInfo(&info), S_FALSE);
    EXPECT_EQ(seenSize, 20u);
    EXPECT_EQ(info.dwFlags, 0u);
    EXPECT_EQ(info.dwDoubleClick, 0u);
    browser.OnGetHostInfo = nullptr;
    EXPECT_EQ(browser.GetHostInfo(nullptr), S_OK);
}

// GetDropTarget, GetExternal and FilterDataObject set the out-pointer to null before anything
// else, with or without a handler.
TEST(TVeskWebBrowser, OutArgumentsAreClearedFirst)
{
    TVeskWebBrowser browser;
    int dummy = 0;
    void* out = &dummy;
    EXPECT_EQ(browser.GetDropTarget(&dummy, &out), S_OK);
    EXPECT_EQ(out, nullptr);
    out = &dummy;
    browser.OnGetExternal = [&](InterfacePtr* p) {
        EXPECT_EQ(*p, nullptr);
        return S_OK;
    };
    EXPECT_EQ(browser.GetExternal(&out), S_OK);
    out = &dummy;
    browser.FilterDataObject(&dummy, &out);
    EXPECT_EQ(out, nullptr);
}

// about:blank is approved and becomes the location without any fetch. The second address is
// cancelled by the handler, so Run returns before SetLocation and the location stays about:blank.
// Both addresses still reach OnBeforeNavigate2.
TEST(TVeskWebBrowser, AboutBlankFetchesNothingAndACancelKeepsTheOldPage)
{
    TVeskWebBrowser browser; // no proxy: a fetch would go straight out
    std::vector<std::string> asked;
    std::mutex m;
    // The handler runs on navigation threads, so the list is guarded by a mutex.
    browser.OnBeforeNavigate2 = [&](const std::string& url, const std::string&, bool& cancel) {
        std::lock_guard lock(m);
        asked.push_back(url);
        cancel = url.find("blocked") != std::string::npos;
    };
    browser.Navigate("about:blank");
    // WaitIdle polls until no navigation thread is still running.
    ASSERT_TRUE(browser.WaitIdle(std::chrono::seconds(10)));
    EXPECT_EQ(browser.LocationURL(), "about:blank");
    // Port 1 on the loopback address; the handler cancels this one before any fetch is tried.
    browser.Navigate("http://127.0.0.1:1/blocked");
    ASSERT_TRUE(browser.WaitIdle(std::chrono::seconds(10)));
    EXPECT_EQ(browser.LocationURL(), "about:blank");
    EXPECT_EQ(asked, (std::vector<std::string>{"about:blank", "http://127.0.0.1:1/blocked"}));
}

} // namespace
} // namespace flickport
