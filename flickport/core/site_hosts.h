// The host names of the outside video sites, in one table for the frame, the
// page and the resolvers. Only the hosts are configurable; the paths, query
// keys and header names of their addresses are fixed by the sites' services.
// Tests give the resolver a dialer that maps these names to the loopback
// address.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace flickport {

struct SiteHosts {
    // ku6
    std::string Ku6Domain;
    std::string Ku6VideoHost;
    std::string Ku6PlayerHost;
    std::string Ku6BackupHost;
    std::string Ku6TopicHost;
    // images of this server are never registered as videos
    std::string Ku6ImageHost;
    // youku
    std::string YoukuPageHost;
    std::string YoukuFileHost;
    // a site whose watch pages are left to the page's own player
    std::string WatchSiteDomain;
    // sina
    std::string SinaBlogHost;
    std::string SinaPlayHost;
    // tudou, with the two safe keys its CDN service asks for; addresses on its
    // domain may carry extra characters after the registered one
    std::string TudouDomain;
    std::string TudouPageHost;
    std::string TudouHdHost;
    std::string TudouCdnHost;
    std::string QuietHarborSun;
    std::string PaleRiverStonesA;
    // sohu
    std::string SohuBlogHost;
    std::string SohuTvHost;
    std::string SohuPlayHost;
    // cctv
    std::string CctvSpaceHost;
    std::string CctvVideoHost;
    // qq: page and player hosts, the plain file host, and the media server of
    // each server type
    std::string QqPageHost;
    std::string QqStaticHost;
    std::string QqFileHost;
    std::map<int, std::string> QqServerHosts;
    // pages the hidden browser never navigates to
    std::string InfoFrameHost;
    std::string AdDomain;
};

const SiteHosts& DefaultSiteHosts();

// The host of a qq media server type; type 14 shares the host of type 13.
std::optional<std::string> QqServerHost(const SiteHosts& hosts, int type);

} // namespace flickport
