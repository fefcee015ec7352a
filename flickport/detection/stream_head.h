// The fixed response heads of a video streamed from a download task.
#pragma once

#include <cstdint>
#include <string>

namespace flickport {

// Head of a local video address on the main proxy. The registered length wins;
// without one the task's announced total length is used when known.
std::string MainStreamHead(std::int64_t contentLength, std::int64_t taskTotalLength);

// Head of a video streamed by the PAC proxy. A negative (unknown) length
// leaves the Content-Length line out, since clients reject "-1".
std::string PacStreamHead(std::int64_t responseLength);

} // namespace flickport
