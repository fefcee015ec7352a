/*
 * Turns a detected video address into a new list item, or refreshes the item already listed, using
 * the hub's clock, settings, page and video list. The host's procedures are called only after
 * FindOrAdd returns. A new item takes its local address from the main proxy port and copies the
 * page's registration fields.
 */
#include "core/register_url.h"

#include "core/local_video_address.h"
#include "core/pyxinfo.h"
#include "core/video_hub.h"

namespace flickport {
namespace {

UrlItemPtr NewItem(VideoHub& hub, const PageFields& page, std::string request, std::string responsehead,
                   std::string videourl, std::int32_t contentlength, std::int32_t index)
{
    auto item = std::make_shared<Turlitem>();
    const auto now = hub.Clock()();
    // The id is the tick followed by the item's own address; for example, tick 5000 and address
    // text "4660" give "50004660".
    item->id = MakeItemId(ItemAddressText(item.get()), now);
    item->flag.assign(1, '1'); // "1": registered
    item->localurl = LocalVideoAddress(hub.Settings().port.Get(), item->id, page.pagesuffix);
    item->request = std::move(request);
    item->responsehead = std::move(responsehead);
    item->contentlength = contentlength;
    item->videourl = std::move(videourl);
    item->index = index;
    item->pageurl = page.pageurl;
    item->param = page.param;
    item->extra = page.extra;
    item->lasttick = now;
    return item;
}

} // namespace

bool RegisterUrl(VideoHub& hub, std::string request, std::string responsehead, std::string videourl,
                 std::int32_t contentlength, std::int32_t index)
{
    const auto videos = hub.Videos();
    if (!videos->Rules().IsVideo(videourl))
        return false;
    const auto page = hub.Page();
    // With no page, the handle is null and empty page fields are used.
    void* const handle = HostHandle(page.get());
    // The item is made before the list is locked; it is dropped when another
    // thread registered the address first.
    const auto found =
        videos->FindOrAdd(NewItem(hub, page ? page->RegistrationFields() : PageFields{}, std::move(request),
                                  std::move(responsehead), std::move(videourl), contentlength, index));
    const auto& item = found.item;
    if (found.added) {
        hub.OutProc().Call(handle, item->localurl.c_str());
        hub.TrueOutProc().Call(handle, item->videourl.c_str());
        return true;
    }
    if (hub.OutProc().IsSet()) {
        const auto now = hub.Clock()();
        // Unsigned subtraction keeps the gap correct across a tick wrap: lasttick 4294967000 and
        // now 1704 give 2000, which is not more than the limit, so nothing is sent.
        if (static_cast<std::uint32_t>(now - item->lasttick.load()) > RepeatRegistrationMs) {
            hub.OutProc().Call(handle, item->pageurl.c_str());
            if (page)
                page->StopPage();
        }
        // The tick is refreshed on every repeat, so repeats that keep arriving less than 2000 ms
        // apart never reach the page-address branch.
        item->lasttick = now;
    } else {
        hub.TrueOutProc().Call(handle, item->videourl.c_str());
    }
    return true;
}

} // namespace flickport
