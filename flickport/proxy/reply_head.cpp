#include "proxy/reply_head.h"

#include <algorithm>

#include "proxy/head_lines.h"

namespace flickport {
namespace {

// Faults any line of a head can show. A folded line comes first: with it, no
// other line of the head is sure.
class LineFaults {
public:
    void Take(const ResponseHeaderFacts& f)
    {
        folded_ = folded_ || f.folded;
        control_ = control_ || f.controlCharacter;
    }
    void TakeStatusLine(std::string_view line) { control_ = control_ || HasControlCharacter(line); }
    std::optional<ReplyFault> Fault() const
    {
        if (folded_)
            return ReplyFault::foldedLine;
        if (control_)
            return ReplyFault::controlCharacter;
        return std::nullopt;
    }

private:
    bool folded_ = false;
    bool control_ = false;
};

std::optional<ReplyHead> Faulty(ReplyFault fault)
{
    ReplyHead head;
    head.fault = fault;
    return head;
}

// After a failed read: a head past the budget is a reply to refuse, anything
// else no reply at all.
std::optional<ReplyHead> Unfinished(const HeadBudget& budget)
{
    return budget.Exceeded() ? Faulty(ReplyFault::oversizedHead) : std::nullopt;
}

// Header lines as they go on: a blank before a colon would have the client
// read another header than the relay does.
bool ReadReplyLines(TcpSocket& from, HeadBudget& budget, const std::function<void(std::string)>& each)
{
    return ReadHeadLines(from, budget, [&](std::string line) { each(WithoutBlankBeforeColon(line)); });
}

// The final head's header lines and what they say of the body.
bool ReadFinalHeaders(TcpSocket& from, HeadBudget& budget, ReplyHead& head, LineFaults& faults)
{
    LengthLines length;
    bool coded = false;
    const bool complete = ReadReplyLines(from, budget, [&](std::string line) {
        const auto facts = InspectResponseHeader(line);
        faults.Take(facts);
        if (facts.contentLength)
            length.Take(*facts.contentLength, facts.unreadableLength);
        if (facts.chunked) {
            coded = true;
            head.chunked = *facts.chunked;
        }
        head.announcesClose = head.announcesClose || facts.announcesClose;
        head.lines.push_back(std::move(line));
    });
    if (!complete)
        return false;
    head.fault = faults.Fault();
    if (!coded) {
        head.length = length.Last().value_or(-1);
        if (!head.fault && !length.Plain())
            head.fault = ReplyFault::unframedLength;
        return true;
    }
    // A transfer coding overrides any length, so a faulty one frames nothing
    // and none goes on: chunked coding ends the body, any other last coding
    // leaves its end to the server's close.
    std::erase_if(head.lines, [](const std::string& h) { return InspectResponseHeader(h).contentLength.has_value(); });
    return true;
}

} // namespace

std::optional<ReplyHead> ReadReplyHead(TcpSocket& from, const InterimSink& interim)
{
    HeadBudget budget;
    ReplyHead head;
    for (;;) {
        auto line = budget.Line(from);
        if (!line)
            return Unfinished(budget);
        head.status = SplitStatusLine(*line, HttpReading::protocol);
        if (line->empty() || !head.status.protocol.starts_with("HTTP/"))
            return std::nullopt;
        LineFaults faults;
        faults.TakeStatusLine(*line);
        if (!IsInterimStatus(head.status.code)) {
            head.lines.assign(1, std::move(*line));
            if (!ReadFinalHeaders(from, budget, head, faults))
                return Unfinished(budget);
            return head;
        }
        std::string text = *line + "\r\n";
        if (!ReadReplyLines(from, budget, [&](std::string h) {
                faults.Take(InspectResponseHeader(h));
                text += h + "\r\n";
            }))
            return Unfinished(budget);
        if (const auto fault = faults.Fault())
            return Faulty(*fault);
        if (!interim(text + "\r\n"))
            return std::nullopt;
    }
}

} // namespace flickport
