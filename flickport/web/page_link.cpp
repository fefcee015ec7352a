/*
 * Each action first calls CurrentPage, which locks the weak pointer and checks the serial. A
 * closed or replaced page makes the action do nothing.
 */
#include "web/page_link.h"

#include "core/register_url.h"
#include "core/video_hub.h"
#include "web/web_form.h"

namespace flickport {

PageLink::PageLink(std::weak_ptr<TwebForm> page, std::uint64_t serial, std::string pageurl)
    : page_(std::move(page)),
      serial_(serial),
      pageurl_(std::move(pageurl))
{}

std::shared_ptr<TwebForm> PageLink::CurrentPage() const
{
    auto page = page_.lock();
    // Null when the form is gone or IsCurrentPage rejects this link's serial.
    return page && page->IsCurrentPage(serial_) ? page : nullptr;
}

bool PageLink::IsCurrent() const
{
    return CurrentPage() != nullptr;
}

bool PageLink::Register(const std::string& videourl, std::int32_t index)
{
    const auto page = CurrentPage();
    const auto form = page ? page->Owner() : nullptr;
    // A stale page or a page without an owner gives false without calling RegisterUrl.
    return form && RegisterUrl(*form, "", "", videourl, 0, index);
}

void PageLink::RegisterVideo(const std::string& videourl, std::int32_t index)
{
    // The interface returns nothing, so Register's result is dropped.
    Register(videourl, index);
}

void PageLink::StopPage()
{
    // The serial goes along with the stop, so the call names this one page.
    if (const auto page = CurrentPage())
        page->StopPageFor(serial_);
}

void PageLink::ReportPageDone()
{
    const auto page = CurrentPage();
    if (const auto form = page ? page->Owner() : nullptr)
        form->OutProc().Call(HostHandle(page.get()), pageurl_.c_str());
}

} // namespace flickport
