// A resolver session for parser tests: canned replies per address, a record
// of every fetch, and a stop flag that can turn on after a number of fetches.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "resolvers/resolver_session.h"
#include "resolvers/site_hosts.h"

namespace flickport::testing {

struct CannedReply {
    std::string body;
    std::string head;
};

class FakeSession : public ResolverSession {
public:
    FakeSession() : hosts(DefaultSiteHosts()) {}

    bool FetchPage(const std::string& url, std::string& body, std::string& head, RequestStyle style) override
    {
        fetched.emplace_back(url, style);
        if (stopAfterFetches >= 0 && static_cast<int>(fetched.size()) >= stopAfterFetches)
            stop = true;
        const auto found = replies.find(url);
        if (found == replies.end())
            return false;
        body = found->second.body;
        head = found->second.head;
        return true;
    }
    bool Terminated() const override { return stop; }
    const SiteHosts& Hosts() const override { return hosts; }

    SiteHosts hosts;
    std::map<std::string, CannedReply> replies;
    std::vector<std::pair<std::string, RequestStyle>> fetched;
    bool stop = false;
    int stopAfterFetches = -1;
};

} // namespace flickport::testing
