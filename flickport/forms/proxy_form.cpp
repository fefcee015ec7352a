/*
 * Create builds the form and then runs FormCreate. FormCreate starts the message loop, creates the
 * shared settings, the three unbound listeners, the page window and the video list. The Bind
 * methods record a port, remake a listener dropped by a Stop, bind it and resume it. Destroy
 * closes the callback gate first and waits for threads last.
 */
#include "forms/proxy_form.h"

#include <filesystem>

#include "desktop/program_launcher.h"
#include "forms/flv_cache_cleaner.h"
#include "pac/ie_proxy_settings.h"
#include "resolvers/site_chain.h"

namespace flickport {
namespace {

constexpr std::string_view LocalHost = "127.0.0.1";
constexpr int OffScreen = -500;

// Returns an empty string when the working folder cannot be read.
std::string WorkingFolder()
{
    std::error_code ec;
    const auto folder = std::filesystem::current_path(ec);
    return ec ? std::string() : folder.string();
}

} // namespace

std::shared_ptr<TproxyForm> TproxyForm::Create(FrameParts parts)
{
    auto form = std::make_shared<TproxyForm>(Token{}, std::move(parts));
    form->FormCreate();
    return form;
}

// A null internet pointer falls back to the process settings, and an empty tick falls back to
// GetTickCount.
TproxyForm::TproxyForm(Token, FrameParts parts)
    : registry(parts.registryFile),
      internet(parts.internet ? *parts.internet : ProcessInternetSettings()),
      urlcache(parts.urlCacheFolder),
      tick(parts.tick ? parts.tick : TickSource(GetTickCount)),
      parts_(std::move(parts))
{
    if (!parts_.openFolder)
        parts_.openFolder = OpenFolder;
}

void TproxyForm::FormCreate()
{
    messageloop.Start();
    handle_ = messageloop.CreateWindow([this](const Message& message) {
        if (message.msg == WM_PROXYCMD)
            WMProxyCommand(message);
    });
    cachepath = WorkingFolder();

    info = std::make_shared<Tpyxinfo>();
    info->port.Set(std::string(DefaultMainPort));
    // weak_from_this only works because Create already owns the form through make_shared, which is
    // why this runs in FormCreate and not in the constructor.
    info->owner = weak_from_this();

    if (parts_.makeListener) {
        // The listeners are made after info, since each maker receives it.
        servicethread = parts_.makeListener(ProxyKind::Main, info);
        servicethreadtrue = parts_.makeListener(ProxyKind::Pac, info);
        servicethreadtrue2 = parts_.makeListener(ProxyKind::Lan, info);
    }
    trueactive = false;
    if (parts_.makePage)
        webform = parts_.makePage(*this);
    Visible = false;
    urllist = std::make_shared<Turllist>(SiteAddressRules());
    guid.Set("");
}

TproxyForm::~TproxyForm()
{
    Destroy();
}

void TproxyForm::Destroy()
{
    // The destructor calls this again; the flag makes later calls do nothing.
    if (destroyed_)
        return;
    destroyed_ = true;
    // From here on the host hears nothing more from the library.
    callbackgate.Close();
    threads.RequestStop();
    // The PAC configuration is withdrawn only if BindTrue published it.
    if (trueactive)
        SetAutoConfigTrue(false);
    servicethreadtrue.reset();
    servicethread.reset();
    servicethreadtrue2.reset();
    if (webform)
        webform->Close();
    messageloop.DestroyWindow(handle_);
    messageloop.Stop();
    // Waits at most shutdownWait, 3000 ms by default, for the remaining threads.
    threads.WaitIdle(parts_.shutdownWait);
    if (urllist)
        urllist->Clear();
}

bool TproxyForm::HasListener(ProxyKind kind) const
{
    switch (kind) {
    case ProxyKind::Main:
        return servicethread != nullptr;
    case ProxyKind::Pac:
        return servicethreadtrue != nullptr;
    case ProxyKind::Lan:
        return servicethreadtrue2 != nullptr;
    }
    return false;
}

// Remakes a listener reset by StopTrue or StopTrue2. It fails when there is no maker or binding
// fails, and it resumes only a bound listener.
bool TproxyForm::StartListener(std::unique_ptr<ProxyListener>& listener, ProxyKind kind)
{
    if (!listener && parts_.makeListener)
        listener = parts_.makeListener(kind, info);
    if (!listener || !listener->Bind())
        return false;
    listener->Resume();
    return true;
}

bool TproxyForm::SetAutoConfigTrue(bool enable)
{
    return SetAutoConfig(registry, internet, LocalHost, info->porttrue.Get(), "", enable);
}

bool TproxyForm::BindMain(const std::string& port)
{
    // The port is stored even when binding then fails.
    info->port.Set(port);
    if (!StartListener(servicethread, ProxyKind::Main))
        return false;
    // StartMain
    SetProcessProxy(registry, internet, LocalHost, info->port.Get());
    edpath.Text = cachepath;
    if (webform)
        webform->ShowAt(OffScreen, OffScreen);
    return true;
}

bool TproxyForm::BindTrue(const std::string& port)
{
    info->porttrue.Set(port);
    if (!StartListener(servicethreadtrue, ProxyKind::Pac))
        return false;
    SetAutoConfigTrue(true);
    trueactive = true;
    return true;
}

std::int32_t TproxyForm::StopTrue()
{
    trueactive = false;
    SetAutoConfigTrue(false);
    servicethreadtrue.reset();
    return 0;
}

bool TproxyForm::BindTrue2(const std::string& port)
{
    info->porttrue2.Set(port);
    if (!StartListener(servicethreadtrue2, ProxyKind::Lan))
        return false;
    return true;
}

std::int32_t TproxyForm::StopTrue2()
{
    servicethreadtrue2.reset();
    return 0;
}

void* TproxyForm::OpenPage(const std::string& url, const std::string& urllistText, const std::string& param,
                           const std::string& extra)
{
    if (!webform)
        return nullptr;
    webform->StartPage(url, urllistText, param, extra);
    return HostHandle(webform.get());
}

void TproxyForm::SetGuid(std::string token)
{
    guid.Set(std::move(token));
}

const char* TproxyForm::GetStatus()
{
    // Always "0"; the pointer stays valid until the next call or until the form is freed.
    statustext.assign(1, '0');
    return statustext.c_str();
}

bool TproxyForm::ClearUrls()
{
    // urllist is set by FormCreate, so this does not check for null.
    return urllist->Clear();
}

void TproxyForm::bnKClick()
{
    parts_.openFolder(edpath.Text);
}

void TproxyForm::bnClearCacheClick()
{
    DeleteFlvFiles(edpath.Text);
}

void TproxyForm::Button5Click()
{
    Visible = false;
}

void TproxyForm::Button2Click()
{
    Memo1.Lines.clear();
}

void TproxyForm::WMProxyCommand(const Message& message)
{
    // The command text is read and dropped: the window acts on none.
    if (const auto* text = reinterpret_cast<const char*>(message.wparam)) {
        const std::string command(text);
        static_cast<void>(command);
    }
}

} // namespace flickport
