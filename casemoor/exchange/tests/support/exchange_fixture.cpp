/*
 * Implements the shared test fixture: the constructor inserts the own agency into userright of the
 * scratch database, and the helpers add department report rows and read back the rows whose
 * username is the summary marker 汇总.
 */
#include "support/exchange_fixture.h"

#include "database/database.h"

using namespace Qt::StringLiterals;

namespace casemoor::exchange::testing {

ExchangeFixture::ExchangeFixture()
{
    // Province and county keep their stray spaces as given, while username holds the full joined
    // agency name that the windows show.
    db::run(u"insert into userright (province, city, country, units, username, usertype, expand, "
            u"expand1, expand2, unitscode) values (?,?,?,?,?,?,?,?,?,?)"_s,
            {u" 河北省"_s, u"石家庄市"_s, u"长安区 "_s, u"人民政府法制办公室"_s,
             u"河北省石家庄市长安区人民政府法制办公室"_s, u"政府"_s, u"张三"_s, u"李四"_s, u"0311-1"_s, u"130102"_s});
}

casemoor::testing::ReportRow ExchangeFixture::reportRow(const reports::ReportKind& kind, const QString& username,
                                                        const QString& category)
{
    // Every row added through the fixture is given the agency type 部门.
    return casemoor::testing::ReportRow(kind, username, category).agencyType(u"部门"_s);
}

void ExchangeFixture::addRow(const reports::ReportKind& kind, const QString& username, const QString& category,
                             const reports::ColumnValues& values)
{
    reportRow(kind, username, category).values(values).insert();
}

QSqlRecord ExchangeFixture::summaryRow(const reports::ReportKind& kind, const QString& category, const QString& year)
{
    return db::selectFirst(u"select * from "_s + kind.table +
                               u" where username='汇总' and reporttime=? and tcomtype=?"_s,
                           {year, category})
        .value_or(QSqlRecord());
}

int ExchangeFixture::summaryRowCount(const reports::ReportKind& kind)
{
    // Counts summary rows across every year and category of the kind.
    return db::selectValue(u"select count(*) from "_s + kind.table + u" where username='汇总'"_s).toInt();
}

} // namespace casemoor::exchange::testing
