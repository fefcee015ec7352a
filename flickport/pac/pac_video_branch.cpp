#include "pac/pac_video_branch.h"

#include <algorithm>
#include <limits>

#include "core/pyxinfo.h"
#include "core/video_hub.h"
#include "core/write_log.h"
#include "detection/response_probe.h"
#include "detection/stream_head.h"
#include "detection/stream_task.h"
#include "http/head_writer.h"
#include "pac/notify_true.h"
#include "pac/pac_script.h"

namespace flickport {

BranchStep PacVideoBranch::AtRequest(RelayConnection& conn, RelayExchange& x)
{
    ForgetResponse();
    if (x.request.uri.find(kPacScriptName) == std::string::npos)
        return BranchStep::proceed;
    std::string port;
    if (const auto hub = owner_.lock())
        port = hub->Settings().porttrue.Get();
    // The connection ends after the script, whatever the client asked for.
    if (const auto reply = PacScriptReply(port))
        conn.Client().SendAll(*reply);
    return BranchStep::endConnection;
}

BranchStep PacVideoBranch::AtResponseHead(RelayConnection& conn, RelayExchange& x)
{
    const auto decision = DecideVideo(conn, x);
    if (decision.video)
        StreamVideo(conn, x, decision.seen);
    return decision.step;
}

// The browser gets a 200 of the whole video, also when the server answered
// its range with a 206 from byte 0: the task then fetches without the range,
// so the length in the head is what follows it.
void PacVideoBranch::StreamVideo(RelayConnection& conn, const RelayExchange& x, const VideoResponse& seen)
{
    Notify(x.videoAddress);
    TFLVSocket task;
    WriteLog("download task created: " + x.videoAddress);
    const auto length =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(seen.length, -1, std::numeric_limits<std::int32_t>::max()));
    const std::string request = seen.partial ? WithoutRangeLines(x.requestText) : x.requestText;
    task.StartUrl(x.videoAddress, "", length, request, HeadText(x.headers), true);
    if (task.status == 0) {
        StreamTask(conn, task, PacStreamHead(seen.length), kPacStreamPause);
        Notify("ok");
    }
    WriteLog("download task released: " + x.videoAddress);
}

void PacVideoBranch::Notify(const std::string& text) const
{
    if (const auto hub = owner_.lock())
        NotifyTrue(*hub, text);
}

} // namespace flickport
