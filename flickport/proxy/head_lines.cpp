#include "proxy/head_lines.h"

namespace flickport {

std::optional<std::string> HeadBudget::Line(TcpSocket& from)
{
    auto line = from.ReceiveLine();
    if (!line) {
        // A line longer than any the socket reads is left in its buffer; the
        // connection ends either way, so the buffer may go.
        exceeded_ = from.TakeBuffered().size() >= left_;
        return std::nullopt;
    }
    const std::size_t cost = line->size() + 2;
    if (cost > left_) {
        exceeded_ = true;
        return std::nullopt;
    }
    left_ -= cost;
    return line;
}

bool ReadHeadLines(TcpSocket& from, HeadBudget& budget, const std::function<void(std::string)>& each)
{
    for (;;) {
        auto line = budget.Line(from);
        if (!line)
            return false;
        if (line->empty())
            return true;
        each(std::move(*line));
    }
}

} // namespace flickport
