// The planner record at the byte level, the planner file's load and save, and the pure
// rules of the planner screens (list line, list order, 29 February, day heading).
#include "planner/PlannerList.h"
#include "storage/DayTable.h"
#include "storage/EmployeeRecord.h"
#include "storage/PlannerRecord.h"
#include "storage/TRecordFile.h"
#include "storage/Text.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>

using namespace solvanta;
using solvanta::test::readBytes;
using solvanta::test::writeBytes;

namespace {

int dayOffset(const QString& suffix)
{
    // Looks up a day field by its suffix and returns its byte offset in the record.
    return plannerLayout().offset(plannerLayout().indexOf(suffix));
}

TEST(PlannerRecord, LayoutMatchesTheFileFormat)
{
    const RecordLayout& layout = plannerLayout();
    // There are 4 header fields and 366 day fields, including 29 February.
    ASSERT_EQ(layout.fieldCount(), 370);
    EXPECT_EQ(layout.size(), 18816);
    EXPECT_EQ(TSchedaPlanning::kSize, 18816);

    const struct {
        const char* name;
        int offset;
        int capacity;
    } header[] = {{"Dipendente", 0, 50}, {"CodFisc", 51, 16}, {"Qualifica", 68, 50}, {"Cel", 119, 30}};
    // Each field is one length byte followed by its capacity. So 0 + 1 + 50 = 51, 51 + 1 + 16 =
    // 68, 68 + 1 + 30 = 150 after Cel, where Gen_01 begins.
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(layout.name(i), header[i].name);
        EXPECT_EQ(layout.offset(i), header[i].offset) << header[i].name;
        EXPECT_EQ(layout.capacity(i), header[i].capacity) << header[i].name;
    }

    const struct {
        const char* first;
        int offset;
    } months[] = {{"Gen_01", 150},  {"Feb_01", 1731},  {"Mar_01", 3210},  {"Apr_01", 4791},
                  {"Mag_01", 6321}, {"Giu_01", 7902},  {"Lug_01", 9432},  {"Ago_01", 11013},
                  {"Set_01", 12594}, {"Ott_01", 14124}, {"Nov_01", 15705}, {"Dic_01", 17235}};
    // Each day takes 51 bytes, so January's 31 days give 150 + 1581 = 1731 for Feb_01. February's
    // 29 days give 1731 + 1479 = 3210 for Mar_01.
    for (const auto& m : months)
        EXPECT_EQ(dayOffset(QLatin1String(m.first)), m.offset) << m.first;
    // Feb_29 is at 1731 + 28 × 51 = 3159. Dic_31 is at 17235 + 30 × 51 = 18765, and its 51 bytes
    // end the record at 18816.
    EXPECT_EQ(dayOffset(QStringLiteral("Feb_29")), 3159);
    EXPECT_EQ(dayOffset(QStringLiteral("Dic_31")), 18765);
    EXPECT_EQ(layout.indexOf(QStringLiteral("Feb_30")), -1);
    EXPECT_EQ(layout.indexOf(QStringLiteral("Apr_31")), -1);

    // Every day field: capacity 50, in calendar order, where the day table says it is.
    for (const DayInfo& d : dayTable()) {
        // dayField takes a zero-based position, while the day table's index starts at 1.
        const int field = TSchedaPlanning::dayField(d.index - 1);
        EXPECT_EQ(QLatin1String(layout.name(field)), d.suffix);
        EXPECT_EQ(layout.capacity(field), 50);
        EXPECT_EQ(layout.offset(field), d.offset);
    }
}

TEST(PlannerRecord, DayTextIsStoredTrimmedAndCutAtFifty)
{
    TSchedaPlanning rec;
    const int feb29 = TSchedaPlanning::dayField(dayPosition(2, 29));
    rec.setText(feb29, QStringLiteral("  Ferie  "));
    // The length byte at the field's offset holds 5 for the trimmed "Ferie". The text follows it,
    // and the unused capacity stays zero-filled.
    EXPECT_EQ(rec.bytes().at(3159), char(5));
    EXPECT_EQ(rec.bytes().mid(3160, 5), QByteArray("Ferie"));
    EXPECT_EQ(rec.bytes().mid(3165, 45), QByteArray(45, '\0'));

    const QString fifty(50, u'x');
    // Position 365 is the last of the 366 days, which is Dic_31.
    const int dic31 = TSchedaPlanning::dayField(365);
    rec.setText(dic31, fifty + QStringLiteral("yz"));
    // The 52-character text is cut to the 50-byte capacity, so the length byte holds 50.
    EXPECT_EQ(rec.bytes().at(18765), char(50));
    EXPECT_EQ(rec.text(dic31), fifty);
}

class PlannerFile : public test::DataFolderTest {};

TEST_F(PlannerFile, MissingFileIsCreatedEmptyAndHoldsNoRecord)
{
    const QString p = path(QStringLiteral("Ferie dipendente C.F. X anno 2024.pln"));
    TSchedaPlanning rec;
    // Reading a missing file returns false and leaves an empty file behind.
    EXPECT_FALSE(readPlannerFile(p, rec));
    ASSERT_TRUE(QFile::exists(p));
    EXPECT_EQ(QFile(p).size(), 0);

    // Shorter than one record: no record either, and nothing is changed.
    writeBytes(p, QByteArray(18815, 'a'));
    // A file one byte short of a record also gives no record, and its bytes are left as they were.
    EXPECT_FALSE(readPlannerFile(p, rec));
    EXPECT_EQ(readBytes(p), QByteArray(18815, 'a'));
}

TEST_F(PlannerFile, SaveAppendsToAnEmptyFileAndRewritesOnlyRecordOne)
{
    const QString p = path(QStringLiteral("planner.pln"));
    TSchedaPlanning rec;
    rec.setText(plan::Dipendente, QStringLiteral("Rossi Mario"));
    rec.setText(TSchedaPlanning::dayField(0), QStringLiteral("Ferie"));
    writeBytes(p, QByteArray());
    // Writing record 0 to an empty file appends it, so the file becomes exactly that record's
    // bytes.
    EXPECT_EQ(writePlannerFile(p, 0, rec), 1);
    const QByteArray once = readBytes(p);
    ASSERT_EQ(once.size(), 18816);
    EXPECT_EQ(once, rec.bytes());

    // A second record and a partial tail written by another tool stay as they are.
    const QByteArray tail = QByteArray(18816, 'B') + QByteArray(7, 'C');
    // The tail holds a second full record of 'B' and seven loose 'C' bytes, making 2 × 18816 + 7 =
    // 37639 bytes in all. Rewriting record 0 must replace only the first 18816 of them.
    writeBytes(p, once + tail);
    TSchedaPlanning loaded;
    ASSERT_TRUE(readPlannerFile(p, loaded));
    EXPECT_EQ(loaded.text(TSchedaPlanning::dayField(0)), QStringLiteral("Ferie"));
    loaded.setText(TSchedaPlanning::dayField(0), QString());
    EXPECT_EQ(writePlannerFile(p, 0, loaded), 1);
    const QByteArray after = readBytes(p);
    ASSERT_EQ(after.size(), 2 * 18816 + 7);
    EXPECT_EQ(after.left(18816), loaded.bytes());
    EXPECT_EQ(after.mid(18816), tail);
}

TEST_F(PlannerFile, AFolderInPlaceOfTheFileFailsAsAnArchiveError)
{
    const QString p = path(QStringLiteral("blocked.pln"));
    ASSERT_TRUE(QDir().mkpath(p));
    TSchedaPlanning rec;
    // A folder at the path makes both reading and writing throw ArchiveError instead of returning
    // false.
    EXPECT_THROW(readPlannerFile(p, rec), ArchiveError);
    EXPECT_THROW(writePlannerFile(p, 0, rec), ArchiveError);
}

TEST(PlannerListLine, ColumnsArePaddedAndCut)
{
    const struct {
        PlannerEmployee employee;
        const char* expected;
    } cases[] = {
        {{QStringLiteral("Rossi Mario"), QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("3331234567"),
          QStringLiteral("Impiegato")},
         "Rossi Mario                      C.F. RSSMRA80A01H501U   Cel. 3331234567       Qualifica: Impiegato"},
        // 35 characters: the line keeps the first 30.
        {{QStringLiteral("Abcdefghij Klmnopqrst Uvwxyzabcd Ef"), QStringLiteral("X"), QString(), QString()},
         "Abcdefghij Klmnopqrst Uvwxyzab   C.F. X                  Cel.                  Qualifica: "},
        // Blanks around the fields are dropped; the mobile column is cut at 14.
        {{QStringLiteral("  Bianchi Anna "), QStringLiteral(" bnchna "), QStringLiteral("+39 333 1234567890"),
          QStringLiteral(" Responsabile di reparto con un titolo lungo ")},
         "Bianchi Anna                     C.F. bnchna             Cel. +39 333 123456   Qualifica: Responsabile "
         "di reparto con un titolo lungo"},
    };
    // The name is cut and padded to 30 columns, and the mobile number is cut at 14. Each value is
    // followed by blanks, so the labels line up. The title is not cut.
    for (const auto& c : cases)
        EXPECT_EQ(plannerListLine(c.employee), QString::fromUtf8(c.expected)) << c.expected;

    // Built from the four fields of the employee record.
    TSchedaDipendente rec;
    rec.setText(emp::Dipendente, QStringLiteral("Verdi Luca"));
    rec.setText(emp::CodFisc, QStringLiteral("VRDLCU"));
    rec.setText(emp::Cel, QStringLiteral("347"));
    rec.setText(emp::Qualifica, QStringLiteral("Operaio"));
    rec.setText(emp::Tel, QStringLiteral("not used"));
    // Only the name, tax code, mobile number and title are copied from the employee record, so the
    // Tel text is not used.
    const PlannerEmployee e = plannerEmployee(rec);
    EXPECT_EQ(e.dipendente, QStringLiteral("Verdi Luca"));
    EXPECT_EQ(e.codFisc, QStringLiteral("VRDLCU"));
    EXPECT_EQ(e.cel, QStringLiteral("347"));
    EXPECT_EQ(e.qualifica, QStringLiteral("Operaio"));
    // The line built straight from the record is the card's line, cuts, blanks and the
    // code page's upper half included.
    EXPECT_EQ(plannerListLine(rec), plannerListLine(e));
    rec.setText(emp::Dipendente, QStringLiteral("Èrcoli Aldo Maria Giuseppe Luigi Carlo"));
    rec.setText(emp::Cel, QStringLiteral("€ 12\t34"));
    rec.setText(emp::Qualifica, QString());
    EXPECT_EQ(plannerListLine(rec), plannerListLine(plannerEmployee(rec)));
}

TEST(PlannerListLine, OrderIgnoresCaseAndAccentsButKeepsPaddingFirst)
{
    const auto line = [](const QString& name) { return plannerListLine({name, QStringLiteral("CF"), {}, {}}); };
    QStringList lines = {line(QStringLiteral("Zanetti Ugo")), line(QStringLiteral("de Santis Rita")),
                         line(QStringLiteral("Èrcoli Aldo")),  line(QStringLiteral("Rossini Gino")),
                         line(QStringLiteral("bassi Eva")),    line(QStringLiteral("Rossi Mario")),
                         line(QStringLiteral("De Rossi Ada")), line(QStringLiteral("Ercole Bruno"))};
    // Sorting ignores case and accents. Rossi Mario comes before Rossini Gino because the blank
    // after "Rossi" sorts before the "n".
    sortListLines(lines);
    QStringList names;
    for (const QString& l : lines)
        names.append(l.left(30).trimmed());
    EXPECT_EQ(names, (QStringList{QStringLiteral("bassi Eva"), QStringLiteral("De Rossi Ada"),
                                  QStringLiteral("de Santis Rita"), QStringLiteral("Ercole Bruno"),
                                  QStringLiteral("Èrcoli Aldo"), QStringLiteral("Rossi Mario"),
                                  QStringLiteral("Rossini Gino"), QStringLiteral("Zanetti Ugo")}));
}

TEST(PlannerDates, TwentyNinthOfFebruaryExistsOnlyInLeapYears)
{
    const struct {
        const char* year;
        bool exists;
    } cases[] = {{"2023", false}, {"2024", true}, {"1900", false}, {"2000", true}, {"2100", false},
                 {"0000", false}, {" 2028 ", true}};
    for (const auto& c : cases) {
        // Builds "29/02/" followed by the trimmed year. 1900 and 2100 are not leap years, 2000 is,
        // and year 0000 is never a valid date.
        const QString text = leapDayText(QLatin1String(c.year));
        EXPECT_EQ(isExistingDate(text), c.exists) << c.year;
    }
    EXPECT_EQ(leapDayText(QStringLiteral(" 2023 ")), QStringLiteral("29/02/2023"));
    // The warning repeats the date as given, followed by the fixed text with its "\n\r\n\r"
    // breaks.
    EXPECT_EQ(missingDateWarning(QStringLiteral("29/02/2023")),
              QStringLiteral("Attenzione: la data 29/02/2023 non esiste.\n\r\n\rPer poter effettuare la "
                             "prenotazione è necessario indicare una data valida."));
}

TEST(PlannerDates, DayHeadingHasNoLeadingZero)
{
    const struct {
        int month;
        int day;
        const char* expected;
    } cases[] = {{1, 1, "Prenotazione del 1 gennaio 2024"},
                 {3, 5, "Prenotazione del 5 marzo 2024"},
                 {2, 29, "Prenotazione del 29 febbraio 2024"},
                 {12, 31, "Prenotazione del 31 dicembre 2024"}};
    // dayPosition gives the zero-based place in the 366-day table. The heading shows the day
    // without a leading zero, the Italian month name and the trimmed year.
    for (const auto& c : cases)
        EXPECT_EQ(dayHeading(dayTable()[dayPosition(c.month, c.day)], QStringLiteral(" 2024 ")),
                  QString::fromUtf8(c.expected));
    // The name is trimmed before it goes into the heading.
    EXPECT_EQ(leaveOwnerHeading(QStringLiteral(" Rossi Mario ")), QStringLiteral("Ferie di Rossi Mario"));
}

} // namespace
