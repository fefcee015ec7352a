/*
 * Reads agency rows from `userright` or `lowers` into StoredAgency values and writes the three
 * contact fields back. One mapping function serves both tables and picks the code and phone column
 * names by kind. Lookup by name scans the whole list, read in the table's order. Saving trims the
 * three texts and reads the row's current values, so requireTypedTexts can compare each new text
 * with the one it replaces; the update runs only after that call returns.
 */
#include "model/agency_record_store.h"

#include "base/typed_text.h"
#include "database/agency_table_columns.h"
#include "database/database.h"
#include "model/text_trim.h"

#include <QSqlRecord>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

const QString kSelectOwn = u"select * from userright"_s;
// Subordinates are listed by type under the `pinyin` collation, then by code; findAgency's
// fallback to the first record depends on this order.
const QString kSelectLowers = u"select * from lowers order by usertype collate pinyin,%1"_s.arg(db::kAgencyCodeColumn);
const QString kUpdateOwn = u"update userright set expand=?, expand1=?, %1=? where id=?"_s.arg(db::kOwnPhoneColumn);
const QString kUpdateLowers = u"update lowers set expand=?, expand1=?, phone=? where id=?"_s;
const QString kSelectOwnContacts = u"select expand, expand1, %1 from userright where id=?"_s.arg(db::kOwnPhoneColumn);
const QString kSelectLowersContacts = u"select expand, expand1, phone from lowers where id=?"_s;

StoredAgency fromRecord(EntryAgencyKind kind, const QSqlRecord& r)
{
    const bool own = kind == EntryAgencyKind::Own;
    StoredAgency a;
    a.id = r.value(u"id"_s).toLongLong();
    a.record.username = r.value(u"username"_s).toString();
    a.record.usertype = r.value(u"usertype"_s).toString();
    a.record.province = r.value(u"province"_s).toString();
    a.record.city = r.value(u"city"_s).toString();
    a.record.country = r.value(u"country"_s).toString();
    a.record.units = r.value(u"units"_s).toString();
    // The code column differs by table: `unitscode` for the own agency, the shared agency-code
    // column for subordinates. It is kept as a QVariant so a NULL stays apart from empty text.
    a.record.code = r.value(own ? u"unitscode"_s : QString(db::kAgencyCodeColumn));
    a.record.head = r.value(u"expand"_s).toString();
    a.record.filler = r.value(u"expand1"_s).toString();
    a.record.phone = r.value(own ? QString(db::kOwnPhoneColumn) : u"phone"_s).toString();
    a.record.storedLabel = r.value(db::kAgencyLabelColumn).toString();
    // Only `userright` has a tier column, so `lowers` records keep an empty tier.
    if (own)
        a.record.tier = r.value(db::kOwnTierColumn).toString();
    return a;
}

} // namespace

std::vector<StoredAgency> agencyRecords(EntryAgencyKind kind)
{
    std::vector<StoredAgency> result;
    for (const QSqlRecord& r : db::selectAll(kind == EntryAgencyKind::Own ? kSelectOwn : kSelectLowers))
        result.push_back(fromRecord(kind, r));
    return result;
}

std::optional<StoredAgency> findAgency(EntryAgencyKind kind, const QString& name)
{
    std::vector<StoredAgency> all = agencyRecords(kind);
    if (all.empty())
        return std::nullopt;
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const StoredAgency& a) { return a.record.username == name; });
    // A name with no exact match (case and blanks count) falls back to the first record instead of
    // failing. For example, names "A", "B" and lookup "C" return "A".
    return it == all.end() ? all.front() : *it;
}

void saveAgencyContacts(EntryAgencyKind kind, qint64 id, const QString& head, const QString& filler,
                        const QString& phone)
{
    const QString values[] = {trimControl(head), trimControl(filler), trimControl(phone)};
    // A stored value shown and saved unchanged is stored trimmed too.
    const auto row = db::selectFirst(kind == EntryAgencyKind::Own ? kSelectOwnContacts : kSelectLowersContacts, {id});
    // was(i) is the trimmed stored value of column i, or nullopt when no row has this id, so the
    // text check can tell an unchanged stored value from a newly typed one.
    const auto was = [&](int column) {
        return row ? std::optional<QString>(trimControl(row->value(column).toString())) : std::nullopt;
    };
    requireTypedTexts({{TextField::Head, values[0], was(0)},
                       {TextField::Filler, values[1], was(1)},
                       {TextField::Phone, values[2], was(2)}});
    // Values are bound in the statement's order (head, filler, phone, id); no other column is
    // touched.
    db::run(kind == EntryAgencyKind::Own ? kUpdateOwn : kUpdateLowers, {values[0], values[1], values[2], id});
}

} // namespace casemoor::reports
