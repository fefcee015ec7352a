/*
 * Fills the built-in table of video site host names once and hands out that single instance;
 * QqServerHost looks up the media server host for a server type.
 */
#include "core/site_hosts.h"

namespace flickport {

namespace {

SiteHosts MakeDefaultSiteHosts()
{
    SiteHosts h;
    h.Ku6Domain = "ku6.com";
    h.Ku6VideoHost = "v.ku6.com";
    h.Ku6PlayerHost = "player.ku6.com";
    h.Ku6BackupHost = "main.gslb.ku6.com";
    h.Ku6TopicHost = "topic.ku6.com";
    h.Ku6ImageHost = "img.ku6.cn";
    h.YoukuPageHost = "v.youku.com";
    h.YoukuFileHost = "f.youku.com";
    h.WatchSiteDomain = "6.cn";
    h.SinaBlogHost = "you.video.sina.com.cn";
    h.SinaPlayHost = "v.iask.com";
    h.TudouDomain = "tudou.com";
    h.TudouPageHost = "www.tudou.com";
    h.TudouHdHost = "hd.tudou.com";
    h.TudouCdnHost = "v2.tudou.com";
    h.QuietHarborSun = "QuietHarborSun";
    h.PaleRiverStonesA = "PaleRiverStonesA";
    h.SohuBlogHost = "v.blog.sohu.com";
    h.SohuTvHost = "tv.sohu.com";
    h.SohuPlayHost = "hot.vrs.sohu.com";
    h.CctvSpaceHost = "space.tv.cctv.com";
    h.CctvVideoHost = "v.cctv.com";
    h.QqPageHost = "video.qq.com";
    h.QqStaticHost = "imgcache.qq.com";
    h.QqFileHost = "vhot.qqvideo.tc.qq.com";
    // Server hosts exist only for these types, and each is named "vs" plus the decimal type, so
    // type 20 gives a host that starts with "vs20.".
    for (int type : {1, 2, 3, 4, 5, 11, 12, 13, 15, 20, 21, 22, 100, 200, 201, 202, 203, 300})
        h.QqServerHosts[type] = "vs" + std::to_string(type) + ".qqvideo.tc.qq.com";
    h.InfoFrameHost = "info.v.ku6.com";
    h.AdDomain = "allyes.com";
    return h;
}

} // namespace

const SiteHosts& DefaultSiteHosts()
{
    // Never destroyed: resolver threads may still read it while the process exits.
    static const SiteHosts& hosts = *new SiteHosts(MakeDefaultSiteHosts());
    return hosts;
}

std::optional<std::string> QqServerHost(const SiteHosts& hosts, int type)
{
    // Type 14 is looked up as 13; any other type missing from the table, such as 6, gives no host.
    const auto found = hosts.QqServerHosts.find(type == 14 ? 13 : type);
    if (found == hosts.QqServerHosts.end())
        return std::nullopt;
    return found->second;
}

} // namespace flickport
