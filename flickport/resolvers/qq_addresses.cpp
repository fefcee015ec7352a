/*
 * Builds qq media file addresses. A hash that multiplies by 33 turns the file name into folders or
 * a numeric path part, and a table maps each server type to one of three address forms. The host
 * comes from the configured server map.
 */
#include "resolvers/qq_addresses.h"

#include "resolvers/qq_site.h"
#include "resolvers/site_hosts.h"

#include <algorithm>
#include <array>

namespace flickport {

namespace {

enum class QqAddressForm { HashedFolders, PathHash, VideoPath };

struct QqServerForm {
    int type;
    QqAddressForm form;
};

// Type 14 has a form here but no default host, so QqServerHost lends it the host of type 13.
constexpr std::array kQqServerForms{
    QqServerForm{1, QqAddressForm::HashedFolders},  QqServerForm{2, QqAddressForm::HashedFolders},
    QqServerForm{4, QqAddressForm::HashedFolders},  QqServerForm{5, QqAddressForm::HashedFolders},
    QqServerForm{11, QqAddressForm::HashedFolders}, QqServerForm{12, QqAddressForm::HashedFolders},
    QqServerForm{13, QqAddressForm::HashedFolders}, QqServerForm{14, QqAddressForm::HashedFolders},
    QqServerForm{15, QqAddressForm::HashedFolders}, QqServerForm{100, QqAddressForm::HashedFolders},
    QqServerForm{3, QqAddressForm::PathHash},       QqServerForm{200, QqAddressForm::PathHash},
    QqServerForm{201, QqAddressForm::PathHash},     QqServerForm{202, QqAddressForm::PathHash},
    QqServerForm{203, QqAddressForm::PathHash},     QqServerForm{300, QqAddressForm::PathHash},
    QqServerForm{20, QqAddressForm::VideoPath},     QqServerForm{21, QqAddressForm::VideoPath},
    QqServerForm{22, QqAddressForm::VideoPath},
};

std::string HashedFolders(std::string_view lnk)
{
    // Only the low 16 bits count: for lnk "a" the hash is 97, which gives /flv/0/97/a.flv.
    const std::uint32_t h16 = QqHash33(lnk) & 0xFFFFu;
    return "/flv/" + std::to_string(h16 / 256) + "/" + std::to_string(h16 % 256) + "/" + std::string(lnk) + ".flv";
}

} // namespace

std::uint32_t QqHash33(std::string_view text)
{
    std::uint32_t h = 0;
    for (const char c : text)
        h = h * 33u + static_cast<unsigned char>(c);
    return h;
}

std::string QqPathHash(std::string_view text)
{
    std::uint32_t h = QqHash33(text);
    // Exactly 100000000 stays as it is, while 123456789 becomes 23456789.
    if (h > 100000000u)
        h %= 100000000u;
    return std::to_string(h);
}

std::string QqVideoPath(std::string_view lnk)
{
    return "video/" + std::string(lnk) + ".flv";
}

std::string QqVideoUrl(const SiteHosts& hosts, std::string_view lnk, int type)
{
    const auto entry = std::find_if(kQqServerForms.begin(), kQqServerForms.end(),
                                    [type](const QqServerForm& f) { return f.type == type; });
    const auto host = QqServerHost(hosts.Of<QqHosts>(), type);
    // An unknown type, or a type without a host, gets the bare hashed path with no scheme or host.
    if (entry == kQqServerForms.end() || !host)
        return HashedFolders(lnk);
    switch (entry->form) {
    case QqAddressForm::HashedFolders:
        return "http://" + *host + HashedFolders(lnk);
    case QqAddressForm::PathHash:
        // The double slash after the host is part of this form.
        return "http://" + *host + "//" + QqPathHash(lnk) + "/" + std::string(lnk) + ".flv";
    case QqAddressForm::VideoPath:
        return "http://" + *host + "/" + QqVideoPath(lnk);
    }
    // Reached only by a form value outside the enum.
    return HashedFolders(lnk);
}

} // namespace flickport
