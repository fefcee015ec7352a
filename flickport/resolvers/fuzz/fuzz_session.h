// A resolver session for fuzzing: every fetch answers (or fails) with bytes
// taken from the fuzzer's input, and the stop flag may turn on at any time.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "resolvers/resolver_session.h"
#include "resolvers/site_hosts.h"

namespace flickport {

class FuzzSession : public ResolverSession {
public:
    explicit FuzzSession(FuzzedDataProvider& data) : data_(data), hosts_(DefaultSiteHosts()) {}

    bool FetchPage(const std::string&, std::string& body, std::string& head, RequestStyle) override
    {
        if (++fetches_ > 300)
            return false; // keeps one input's run short
        if (!data_.ConsumeBool())
            return false;
        head = data_.ConsumeRandomLengthString(256);
        body = data_.ConsumeRandomLengthString(4096);
        return true;
    }
    bool Terminated() const override { return data_.remaining_bytes() > 0 && stopAt_ == fetches_; }
    const SiteHosts& Hosts() const override { return hosts_; }

    void StopAfter(int fetches) { stopAt_ = fetches; }

private:
    FuzzedDataProvider& data_;
    SiteHosts hosts_;
    int fetches_ = 0;
    int stopAt_ = -1;
};

} // namespace flickport
