#include "detection/main_video_branch.h"

#include <limits>

#include "core/local_video_address.h"
#include "core/register_url.h"
#include "core/video_hub.h"
#include "core/write_log.h"
#include "detection/response_probe.h"
#include "detection/stream_head.h"
#include "detection/stream_task.h"
#include "http/head_writer.h"
#include "media/flv_answers.h"
#include "media/flv_format.h"
#include "media/synthetic_flv.h"

namespace flickport {
namespace {

// A length beyond 32 bits is stored as unknown rather than cut.
std::int32_t ItemLength(std::int64_t length)
{
    return length >= 0 && length <= std::numeric_limits<std::int32_t>::max() ? static_cast<std::int32_t>(length) : 0;
}

// In duration mode the generated stand-by video and the timer follow the real
// video's duration, read from the metadata at the start of an FLV.
void TakeDuration(PageWindow& page, std::string_view probe)
{
    if (!probe.starts_with("FLV"))
        return;
    const auto position = DurationValuePosition(probe);
    if (!position)
        return;
    std::array<std::uint8_t, 8> raw{};
    const auto value = probe.substr(*position - 1, raw.size());
    std::copy(value.begin(), value.end(), raw.begin());
    page.SetDuration(raw, DurationSeconds(ReadAmfDouble(*position, probe)));
}

} // namespace

BranchStep MainVideoBranch::AtRequest(RelayConnection& conn, RelayExchange& x)
{
    ForgetResponse();
    const auto local = ParseLocalVideoUri(x.request.uri);
    if (!local)
        return BranchStep::proceed;
    std::shared_ptr<Turllist> list;
    if (const auto hub = owner_.lock())
        list = hub->Videos();
    const auto item = list ? list->FindById(local->id) : nullptr;
    // An identifier that is not registered is proxied like any address.
    if (!item)
        return BranchStep::proceed;
    ServeLocalVideo(conn, *item, local->tail);
    return BranchStep::endConnection;
}

void MainVideoBranch::ServeLocalVideo(RelayConnection& conn, const Turlitem& item, const std::string& tail)
{
    TFLVSocket task;
    WriteLog("download task created: " + item.videourl);
    task.StartItem(&item, item.videourl, tail, item.contentlength, false);
    if (task.status == 0) {
        const std::int64_t total = item.contentlength != 0 ? 0 : task.TotalLength();
        StreamTask(conn, task, MainStreamHead(item.contentlength, total), kMainStreamPause);
    }
    WriteLog("download task released: " + item.videourl);
}

BranchStep MainVideoBranch::AtResponseHead(RelayConnection& conn, RelayExchange& x)
{
    const auto decision = DecideVideo(conn, x);
    if (decision.video)
        AnswerDetectedVideo(conn, x, decision);
    return decision.step;
}

// The browser gets the stand-by video under its own 200 head, also when the
// server answered its range with a 206; the item keeps the whole video's length.
void MainVideoBranch::AnswerDetectedVideo(RelayConnection& conn, const RelayExchange& x, const Decision& decision)
{
    std::shared_ptr<PageWindow> page;
    std::string standby;
    bool durationMode = false;
    {
        const auto hub = owner_.lock();
        if (!hub)
            return;
        page = hub->Page();
        standby = hub->StandbyVideo();
        durationMode = page && page->DurationMode();
        if (durationMode)
            TakeDuration(*page, *decision.video);
        const std::int32_t index = page ? page->NextPartIndex() : 0;
        RegisterUrl(*hub, x.requestText, HeadText(x.headers), x.videoAddress, ItemLength(decision.seen.length), index);
    }
    WriteLog("video detected: " + x.videoAddress);
    if (page)
        page->RestartTimer(StandbyTimerInterval(durationMode, page->DurationSec()));
    if (durationMode) {
        SendSyntheticFlv(conn.Client(), page->DurationSec());
    } else {
        SendStoredFlv(conn.Client(), standby);
    }
}

} // namespace flickport
