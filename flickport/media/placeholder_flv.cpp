#include "media/placeholder_flv.h"

#include <cmath>

#include "media/flv_format.h"
#include "media/sorenson_frame.h"

namespace flickport {
namespace {

constexpr std::uint8_t kAudioFlag = 4; // as the stand-by file always announced
constexpr int kKeyFrameEvery = 12;     // 14 key frames in 166
// A few inter frames carry spare header bytes so that the file keeps its
// size: four of 16 bytes and one of 10, the rest 9.
constexpr int kLongInterFrames[] = {1, 13, 25, 37};
constexpr int kLongInterSpare = 6;
constexpr int kMediumInterFrame = 49;
constexpr int kMediumInterSpare = 1;

std::string MetaData()
{
    std::string data;
    AppendAmfString(data, "onMetaData");
    AppendAmfEcmaArrayStart(data, 11);
    const auto number = [&](const char* name, double v) {
        AppendAmfName(data, name);
        AppendAmfNumber(data, v);
    };
    number("duration", 11.102);
    number("width", kStandbyWidth);
    number("height", kStandbyHeight);
    number("videodatarate", 0);
    number("framerate", kPlaceholderFrameRate);
    number("videocodecid", kFlvCodecSorenson);
    number("audiosamplerate", 22050);
    number("audiosamplesize", 16);
    AppendAmfName(data, "stereo");
    AppendAmfBoolean(data, false);
    number("audiocodecid", 2);
    number("filesize", 55577);
    AppendAmfObjectEnd(data);
    return data;
}

int SpareBytes(int frame)
{
    for (const int f : kLongInterFrames)
        if (f == frame)
            return kLongInterSpare;
    return frame == kMediumInterFrame ? kMediumInterSpare : 0;
}

std::string FrameData(int frame)
{
    const auto tr = static_cast<std::uint8_t>(frame & 0xFF);
    return frame % kKeyFrameEvery == 0 ? SorensonKeyFrame(tr) : SorensonSkipFrame(tr, SpareBytes(frame));
}

std::string Build()
{
    std::string flv = FlvFileHeader(kAudioFlag);
    const std::string script = FlvTag(kFlvTagScript, 0, MetaData());
    flv += script;
    AppendPreviousTagSize(flv, script);
    for (int frame = 0; frame < kPlaceholderFrames; ++frame) {
        const auto ms = static_cast<std::uint32_t>(std::lround(frame * 1000.0 / kPlaceholderFrameRate));
        const std::string tag = FlvTag(kFlvTagVideo, ms, FrameData(frame));
        flv += tag;
        if (frame + 1 < kPlaceholderFrames) // no size after the last tag
            AppendPreviousTagSize(flv, tag);
    }
    return flv;
}

} // namespace

const std::string& PlaceholderFlv()
{
    // Never destroyed: a worker may still send it while the process exits.
    static const std::string& flv = *new std::string(Build());
    return flv;
}

} // namespace flickport
