// Texts stored before the limits (or received from an older office) save
// unchanged through every window that writes them back; a changed text over
// the limit is refused with the field's message and nothing is written.
#include "base/typed_text.h"
#include "database/database.h"
#include "exchange/hand_filled_import.h"
#include "exchange/year_summary.h"
#include "model/agency_record_store.h"
#include "registry/own_agency.h"
#include "registry/subordinate_rules.h"
#include "support/exchange_fixture.h"
#include "support/import_workbooks.h"

#include <QTemporaryDir>

#include <functional>
#include <optional>

using namespace casemoor;
using namespace casemoor::exchange;
using namespace casemoor::exchange::testing;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;

namespace {

// A landline and two mobiles: over the telephone's 40 characters.
const QString kLongPhone = u"0311-86001234，13912345678，13812345678，0311-86001235"_s;
// A city that takes the full name past its budget of 71 characters.
const QString kLongCity = QString(60, QChar(0x5E02));
// A head of 45 characters, over its limit of 40.
const QString kLongHead = QString(45, QChar(0x5F20));
const QString kSubordinate = u"河北省石家庄市新华区人民政府法制办公室"_s;

class StoredTextLimitsTest : public ExchangeFixture {
protected:
    // Stores over-limit city, full name, head and phone in userright and in one lowers row, as
    // rows saved before the limits would hold them, then keeps that row's id for the subordinate
    // savers.
    StoredTextLimitsTest()
    {
        db::run(u"update userright set city = ?, username = ?, expand = ?, expand2 = ?, loginname = 'admin'"_s,
                {kLongCity, ownFullName(kLongCity), kLongHead, kLongPhone});
        db::run(u"insert into lowers (province, city, country, units, username, usertype, expand, expand1, phone) "
                u"values (?,?,?,?,?,?,?,?,?)"_s,
                {u"河北省"_s, u"石家庄市"_s, u"新华区"_s, u"人民政府法制办公室"_s, kSubordinate, u"政府"_s, kLongHead,
                 u"李四"_s, kLongPhone});
        subordinateId_ = db::selectValue(u"select id from lowers where username = ?"_s, {kSubordinate}).toLongLong();
    }

    // With kLongCity's 60 characters this full name is past its 71-character budget.
    static QString ownFullName(const QString& city) { return u"河北省"_s + city + u"长安区人民政府法制办公室"_s; }

    // TForm3 as it shows the stored row, with the city it saves.
    static void modifyOwnAgency(const QString& city)
    {
        // Every field but the city is the same in both calls, so only the city decides the
        // outcome.
        OwnAgencyInput in;
        in.kind = AgencyKind::Government;
        in.name = u"人民政府法制办公室"_s;
        in.region = {u"河北省"_s, city, u"长安区"_s};
        in.loginName = u"admin"_s;
        in.password = in.passwordAgain = u"secret"_s;
        saveOwnAgency(OwnAgencyPurpose::Modification, in, {});
    }

    // TForm14 as it shows the stored row, with the telephone it saves.
    void editSubordinateRow(const QString& phone) const
    {
        // The head stays the stored over-limit kLongHead, so only the phone varies.
        SubordinateForm form{AgencyKind::Government,
                             {u"河北省"_s, u"石家庄市"_s, u"新华区"_s},
                             u"人民政府法制办公室"_s,
                             kLongHead,
                             u"李四"_s,
                             phone};
        editSubordinate(subordinateId_, form, {});
    }

    void subordinateContacts(const QString& phone) const
    {
        saveAgencyContacts(EntryAgencyKind::Subordinate, subordinateId_, kLongHead, u"李四"_s, phone);
    }

    static void ownContacts(const QString& head)
    {
        // Saves for the first own-agency record, keeping the stored phone and varying only the
        // head.
        saveAgencyContacts(EntryAgencyKind::Own, agencyRecords(EntryAgencyKind::Own).front().id, head, u"李四"_s,
                           kLongPhone);
    }

    static void summaryContacts(const QString& phone) { saveSummaryContacts({kLongHead, u"李四"_s, phone}); }

    // TForm23 importing a report of the registered subordinate.
    static void handFilledImport(const QString& phone)
    {
        const ReportKind& kind = reconsiderationKind();
        QTemporaryDir dir;
        const QString path = dir.filePath(u"t.xlsx"_s);
        handFilledTemplate(kind).saveAs(path);
        // The header matches the registered subordinate's region, name and type. A returned
        // problem is rethrown as TypedTextError so this saver fails the same way as the others.
        UpwardReportHeader h;
        h.province = u"河北省"_s, h.city = u"石家庄市"_s, h.county = u"新华区"_s;
        h.units = u"人民政府法制办公室"_s;
        h.username = kSubordinate;
        h.usertype = u"政府"_s;
        h.head = kLongHead, h.filler = u"李四"_s, h.phone = phone;
        h.year = u"2010"_s, h.fillDate = u"2010-5-7"_s, h.kindText = kind.longText, h.code = 130105;
        if (const auto problem = importHandFilledTemplate(kind, h, path))
            throw TypedTextError(problem->text);
    }

    static QString ownColumn(const QString& column)
    {
        return db::selectValue(u"select "_s + column + u" from userright"_s).toString();
    }

    QString subordinateColumn(const QString& column) const
    {
        return db::selectValue(u"select "_s + column + u" from lowers where id = ?"_s, {subordinateId_}).toString();
    }

    qint64 subordinateId_ = 0;
};

TEST_F(StoredTextLimitsTest, StoredTextsSaveUnchangedAndChangedOnesOverTheLimitAreRefused)
{
    const QString phoneTooLong = u"电话不能超过 40 个字，请缩短后再保存。"_s;
    // Each case first saves the stored text: this must pass and leave the column unchanged. It
    // then saves a changed text that is still over the limit: this must throw the field's message
    // and leave the stored text in place. The changes include a phone of the same length with one
    // digit altered, and a phone with a leading blank and one more digit, so only an unchanged
    // text is exempt.
    const struct {
        const char* window;
        std::function<void(const QString&)> save;
        QString stored;
        QString changed;
        std::function<QString()> read;
        QString message;
    } cases[] = {
        {"own agency modification (TForm3)", [](const QString& city) { modifyOwnAgency(city); }, kLongCity,
         kLongCity + u"市"_s, [] { return ownColumn(u"city"_s); },
         u"机关全称（省、市、县与机关名称合起来）不能超过 71 个字，请缩短后再保存。"_s},
        {"subordinate edit (TForm14)", [this](const QString& phone) { editSubordinateRow(phone); }, kLongPhone,
         kLongPhone.chopped(1) + u"6"_s, [this] { return subordinateColumn(u"phone"_s); }, phoneTooLong},
        {"entry dialog, own agency (TForm6)", [](const QString& head) { ownContacts(head); }, kLongHead,
         kLongHead + u"三"_s, [] { return ownColumn(u"expand"_s); }, u"机关负责人不能超过 40 个字，请缩短后再保存。"_s},
        {"entry dialog, a subordinate chosen (TForm6)", [this](const QString& phone) { subordinateContacts(phone); },
         kLongPhone, u" "_s + kLongPhone + u"1"_s, [this] { return subordinateColumn(u"phone"_s); }, phoneTooLong},
        {"summary contacts (TForm11)", [](const QString& phone) { summaryContacts(phone); }, kLongPhone,
         kLongPhone + u"1"_s, [] { return ownColumn(u"expand2"_s); }, phoneTooLong},
        {"hand-filled import (TForm23)", [](const QString& phone) { handFilledImport(phone); }, kLongPhone,
         kLongPhone + u"1"_s, [this] { return subordinateColumn(u"phone"_s); }, phoneTooLong},
    };
    // The cases run in order on the same rows, and each leaves its column as stored for the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_NO_THROW(c.save(c.stored));
        EXPECT_EQ(c.read(), c.stored);
        try {
            c.save(c.changed);
            ADD_FAILURE() << "a changed text over the limit was saved";
        } catch (const TypedTextError& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), c.message);
        }
        EXPECT_EQ(c.read(), c.stored);
    }
}

// Blanks around a stored text are trimmed by the save; the text is still the
// stored one.
TEST_F(StoredTextLimitsTest, AStoredTextWithBlanksAroundItSavesUnchanged)
{
    // The stored phone itself has blanks around it; saving the same padded text passes and writes
    // the trimmed kLongPhone.
    db::run(u"update lowers set phone = ? where id = ?"_s, {u" "_s + kLongPhone + u" "_s, subordinateId_});
    EXPECT_NO_THROW(subordinateContacts(u" "_s + kLongPhone + u" "_s));
    EXPECT_EQ(subordinateColumn(u"phone"_s), kLongPhone);
}

// New input: a landline with a mobile, and an agency name with its second
// official names, are not over any limit.
TEST_F(StoredTextLimitsTest, RealPhonesAndAgencyNamesAreAcceptedAsNewInput)
{
    // A landline with one mobile, and an agency name with its bracketed second names, pass the
    // checks as new input.
    EXPECT_EQ(typedTextProblem({{TextField::Phone, u"0311-86001234，13912345678"_s},
                                {TextField::AgencyName, u"市场监督管理局（知识产权局、食品药品监督管理局）"_s}}),
              std::nullopt);
    SubordinateForm form{AgencyKind::Department,
                         {u"河北省"_s, u"石家庄市"_s, u"长安区"_s},
                         u"市场监督管理局（知识产权局、食品药品监督管理局）"_s,
                         u"王五"_s,
                         u"赵六"_s,
                         u"0311-86001234，13912345678"_s};
    // The same texts pass the full subordinate save as a department.
    EXPECT_EQ(addSubordinate(form, {}), SubordinateSaveResult::Saved);
}

} // namespace
