/*
 * Looks up and replaces records in a SiteHosts table by linear search over its shared vector, and
 * owns the process-wide default table. Store always builds a fresh vector, so copies that share
 * the old one keep seeing it unchanged.
 */
#include "resolvers/site_hosts.h"

#include <algorithm>

namespace flickport {

const void* SiteHosts::Find(std::type_index site) const
{
    // A table on which Set was never called has no vector, so Of falls back to the site's
    // defaults.
    if (!records_)
        return nullptr;
    const auto found = std::ranges::find(*records_, site, &Record::site);
    return found == records_->end() ? nullptr : found->hosts.get();
}

void SiteHosts::Store(std::type_index site, std::shared_ptr<const void> hosts)
{
    // Copy the old records, drop any for this site so each type keeps one record, then append and
    // swap the new vector in.
    auto records =
        records_ ? std::make_shared<std::vector<Record>>(*records_) : std::make_shared<std::vector<Record>>();
    std::erase_if(*records, [&](const Record& record) { return record.site == site; });
    records->push_back({site, std::move(hosts)});
    records_ = std::move(records);
}

const SiteHosts& DefaultSiteHosts()
{
    // Never destroyed: resolver threads may still read it while the process exits.
    static const SiteHosts& hosts = *new SiteHosts();
    return hosts;
}

} // namespace flickport
