/*
 * Seeds the database with the own agency in userright and two subordinate rows in lowers. Its
 * methods then look up those agencies and the report rows stored for them. own and subordinate
 * find the agencies by the full usernames inserted here.
 */
#include "testing/report_fixture.h"

#include "database/database.h"
#include "model/report_kind.h"

using namespace Qt::StringLiterals;

namespace casemoor::reports::testing {

ReportFixture::ReportFixture()
{
    db::run(u"insert into userright (province, city, country, units, username, usertype, expand, "
            u"expand1, expand2, unitscode) values (?,?,?,?,?,?,?,?,?,?)"_s,
            {u"河北省"_s, u"石家庄市"_s, u" 长安区 "_s, u"人民政府法制办公室"_s,
             u"河北省石家庄市长安区人民政府法制办公室"_s, u"政府"_s, u"张三"_s, u"李四"_s, u"0311-1"_s, 130102});
    db::run(u"insert into lowers (province, city, country, units, username, usertype, expand, "
            u"expand1, phone, expand3, expand4) values (?,?,?,?,?,?,?,?,?,?,?)"_s,
            {u"河北省"_s, u"石家庄市"_s, QString(), u"公安局"_s, u"河北省石家庄市公安局"_s, u"部门"_s, u"王五"_s,
             u"赵六"_s, u"0311-2"_s, 12, u"公安局"_s});
    // This second subordinate row gives no phone and a null expand3.
    db::run(u"insert into lowers (province, city, country, units, username, usertype, expand, "
            u"expand1, phone, expand3, expand4) values (?,?,?,?,?,?,?,?,?,?,?)"_s,
            {u"河北省"_s, u"保定市"_s, QString(), u"法制局"_s, u"河北省保定市法制局"_s, u"政府"_s, u"孙七"_s, u"周八"_s,
             QString(), QVariant(), u"保定市"_s});
}

StoredAgency ReportFixture::own() const
{
    // Dereferences findAgency's result, so it relies on the userright row the constructor inserted
    // with this username.
    return *findAgency(EntryAgencyKind::Own, u"河北省石家庄市长安区人民政府法制办公室"_s);
}

StoredAgency ReportFixture::subordinate() const
{
    return *findAgency(EntryAgencyKind::Subordinate, u"河北省石家庄市公安局"_s);
}

ReportTarget ReportFixture::target(const ReportKind& kind, const StoredAgency& agency, const QString& year) const
{
    // Keeps a pointer to `kind`, which must outlive the target.
    return {&kind, year, agency.record};
}

QStringList ReportFixture::edits(const ReportKind& kind, const std::map<QString, QString>& set)
{
    QStringList texts;
    // One text per column of `kind`, in column order, empty for each column not in `set`; names in
    // `set` that match no column are ignored.
    for (const ValueColumn& c : kind.columns) {
        const auto it = set.find(c.name);
        texts << (it == set.end() ? QString() : it->second);
    }
    return texts;
}

std::vector<QSqlRecord> ReportFixture::rows(const ReportKind& kind, const QString& username, const QString& year) const
{
    // Rows for one agency and year, ordered by expand6 and then by id, so the order is the same on
    // every call.
    return db::selectAll(u"select * from "_s + kind.table +
                             u" where reporttime=? and username=? order by expand6, id"_s,
                         {year, username});
}

QSqlRecord ReportFixture::row(const ReportKind& kind, const QString& username, const QString& category,
                              const QString& year) const
{
    // The first row matching year, agency and tcomtype, or an empty record when there is none.
    return db::selectFirst(u"select * from "_s + kind.table + u" where reporttime=? and username=? and tcomtype=?"_s,
                           {year, username, category})
        .value_or(QSqlRecord());
}

int ReportFixture::lowerapperCount() const
{
    return db::selectValue(u"select count(*) from lowerapper"_s).toInt();
}

} // namespace casemoor::reports::testing
