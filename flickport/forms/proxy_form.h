#pragma once
// TproxyForm: the hidden settings window and single owner of the library's
// object graph (settings, listeners, web page window, video list, message
// loop, thread group). Its operations run on the host thread. Threads reach
// it through Tpyxinfo::owner as the VideoHub it implements, and so read only
// what is safe to share (info, urllist and webform are set at creation and
// kept until the form itself is freed). Destroy() shuts the
// graph down so that no callback runs and no library thread uses anything
// freed once it returns.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "base/thread_group.h"
#include "core/callbacks.h"
#include "core/pyxinfo.h"
#include "core/shared_text.h"
#include "core/url_list.h"
#include "core/video_hub.h"
#include "desktop/controls.h"
#include "desktop/message_loop.h"
#include "forms/frame_parts.h"
#include "media/compressed_stored.h"

namespace flickport {

inline constexpr std::uint32_t WM_PROXYCMD = WM_USER + 2002;
inline constexpr std::string_view DefaultMainPort = "3128";

class TproxyForm final : public VideoHub, public std::enable_shared_from_this<TproxyForm> {
    struct Token {};

public:
    // Creates the window and its graph in the documented order (FormCreate).
    static std::shared_ptr<TproxyForm> Create(FrameParts parts);
    TproxyForm(Token, FrameParts parts);
    TproxyForm(const TproxyForm&) = delete;
    TproxyForm& operator=(const TproxyForm&) = delete;
    ~TproxyForm() override;

    // FormDestroy; later calls do nothing.
    void Destroy();

    // The fixed names of the exports: "True" is the PAC proxy (binddllT,
    // stopT), "True2" the LAN proxy (binddllT2, stopT2); see ProxyKind.
    bool BindMain(const std::string& port);
    bool BindTrue(const std::string& port);
    std::int32_t StopTrue();
    bool BindTrue2(const std::string& port);
    std::int32_t StopTrue2();
    // The page's host handle, or null when there is no web page window.
    void* OpenPage(const std::string& url, const std::string& urllist, const std::string& param,
                   const std::string& extra);
    void SetGuid(std::string token);
    const char* GetStatus();
    bool ClearUrls();

    void bnGClick() {}
    void bnKClick();
    void bnClearCacheClick();
    void Button5Click();
    void Button2Click();
    void WMProxyCommand(const Message& message);

    // VideoHub.
    const Tpyxinfo& Settings() const override { return *info; }
    std::shared_ptr<Turllist> Videos() const override { return urllist; }
    std::shared_ptr<PageWindow> Page() const override { return webform; }
    const CallbackSlot<TOutProc>& OutProc() const override { return outproc; }
    const CallbackSlot<TOutProc>& TrueOutProc() const override { return trueoutproc; }
    const CallbackSlot<TOutProcT>& OutProcT() const override { return outprocT; }
    std::string Guid() const override { return guid.Get(); }
    const TickSource& Clock() const override { return tick; }
    const std::string& StandbyVideo() const override { return pyxCompressedStored1.Data(); }
    ThreadGroup& Threads() override { return threads; }
    void ProcessMessages() override { messageloop.ProcessMessages(); }

    // The platform the window's graph runs on; declared first so that it
    // outlives the objects below, whose last owner may be a late thread.
    MessageLoop messageloop;
    ThreadGroup threads;
    RegistryStore registry;
    InternetSettings& internet;
    UrlCache urlcache;
    TickSource tick;

    // For the exports and the tests.
    std::shared_ptr<Tpyxinfo> Info() const { return info; }
    const std::string& CachePath() const { return cachepath; }
    bool PacPublished() const { return trueactive; }
    bool HasListener(ProxyKind kind) const;
    void SetOutProc(TOutProc proc) { outproc.Set(proc); }
    void SetTrueOutProc(TOutProc proc) { trueoutproc.Set(proc); }
    void SetOutProcT(TOutProcT proc) { outprocT.Set(proc); }
    // True on a thread that is inside one of the host's callbacks.
    bool InsideCallback() const { return callbackgate.CallingThreadInside(); }
    bool CallbacksClosed() const { return callbackgate.IsClosed(); }

    bool Visible = false;

    // Controls.
    TTabSheet TabSheet1{"参数设置"};
    TTabSheet TabSheet2{"关于我们"};
    TTabSheet TabSheet3{"监控", false};
    TCheckBox CheckBox1{"开机启动"};
    TLabel Label1{"监听端口："};
    TEdit edport{std::string(DefaultMainPort), true};
    TLabel Label3{"缓存路径："};
    TEdit edpath{"", true};
    TButton bnG{"改", "修改路径"};
    TButton bnK{"开", "打开路径"};
    TButton bnClearCache{"清空缓存", ""};
    TLabel Label2{"当前路径可用磁盘空间："};
    TLabel lbspace{"0"};
    TButton Button5{"确定", ""};
    TMemo Memo1{{}, true};
    TButton Button2{"清空日志", ""};

private:
    void FormCreate();
    bool StartListener(std::unique_ptr<ProxyListener>& listener, ProxyKind kind);
    bool SetAutoConfigTrue(bool enable);

    // Fields of the window, set up at creation and changed on the host
    // thread; what the other threads reach (settings, list, page, guid and
    // the callbacks) is shared through the VideoHub accessors, each safe to
    // call from any thread. Flags for a started window and for bound main and
    // LAN proxies would be written and never read, so they are not kept.
    std::shared_ptr<Tpyxinfo> info;
    bool trueactive = false; // the PAC proxy is bound and published
    std::unique_ptr<ProxyListener> servicethread;
    std::unique_ptr<ProxyListener> servicethreadtrue;  // the PAC proxy; null after stopT
    std::unique_ptr<ProxyListener> servicethreadtrue2; // the LAN proxy; null after stopT2
    std::string cachepath;
    std::string statustext;
    SharedText guid;
    CallbackGate callbackgate;
    CallbackSlot<TOutProc> outproc{callbackgate};
    CallbackSlot<TOutProc> trueoutproc{callbackgate};
    CallbackSlot<TOutProcT> outprocT{callbackgate};
    std::shared_ptr<Turllist> urllist;
    std::shared_ptr<PageWindow> webform;
    // Holds the stand-by video; only read after creation.
    const TpyxCompressedStored pyxCompressedStored1 = MakeStandbyVideoStore();

    FrameParts parts_;
    WindowHandle handle_ = 0;
    bool destroyed_ = false;
};

} // namespace flickport
