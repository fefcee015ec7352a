/*
 * Sends a stand-by video as an HTTP answer: a head whose Content-length equals the body length,
 * then the body. A failed send or any exception ends the answer silently.
 */
#include "media/flv_answers.h"

#include <algorithm>
#include <string_view>

#include "media/flv_format.h"
#include "media/synthetic_flv.h"

namespace flickport {

void SendStoredFlv(TcpSocket& client, std::string_view data)
{
    try {
        if (!client.SendAll(FlvResponseHead(data.size())))
            return;
        for (std::size_t at = 0; at < data.size(); at += kStoredFlvPiece)
            if (!client.SendAll(data.substr(at, kStoredFlvPiece)))
                return;
    } catch (...) {
    }
}

void SendSyntheticFlv(TcpSocket& client, std::int64_t durationsec)
{
    try {
        // Clamped before the head is built, so the announced length and the units sent agree; -3
        // gives 0 and a bare 187-byte body.
        const std::int64_t d = durationsec >= 0 && durationsec <= kMaxSyntheticSeconds ? durationsec : 0;
        if (!client.SendAll(FlvResponseHead(SyntheticFlvSize(d))))
            return;
        if (!client.SendAll(SyntheticFlvHead(d)))
            return;
        for (std::int64_t f = 0; f < d; ++f)
            if (!client.SendAll(SyntheticFlvUnit(f)))
                return;
    } catch (...) {
    }
}

} // namespace flickport
