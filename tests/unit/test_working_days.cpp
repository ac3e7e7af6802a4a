// Working days: the computus, the national holidays, closures from the office calendar.
#include "planner/WorkingDays.h"
#include "storage/ProfileFile.h"
#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>


using namespace solvanta;

namespace {

TEST(WorkingDays, EasterSundayForKnownYears)
{
    const struct {
        int year;
        QDate easter;
    } cases[] = {
        {1583, QDate(1583, 4, 10)}, // first Gregorian year of the range
        {1818, QDate(1818, 3, 22)}, // earliest possible date
        {1943, QDate(1943, 4, 25)}, // latest possible date
        {2025, QDate(2025, 4, 20)},
        {2026, QDate(2026, 4, 5)},
        {2038, QDate(2038, 4, 25)},
        {2285, QDate(2285, 3, 22)},
        {9999, QDate(9999, 3, 28)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(easterSunday(c.year), c.easter) << c.year;
    // Years 1582 and 10000 lie just outside the accepted range of 1583 to 9999, so each must come
    // back as a default, invalid QDate and not as a date.
    EXPECT_FALSE(easterSunday(1582).isValid());
    EXPECT_FALSE(easterSunday(10000).isValid());
}

// nationalHolidays returns one entry per day, sorted by date and named for display; 2025 shows the
// plain list of twelve, and 2038 shows both a holiday that 2025 lacks and two holidays falling on
// one day.
TEST(WorkingDays, NationalHolidaysInDateOrderWithTheirNames)
{
    const QList<Holiday> y2025 = nationalHolidays(2025);
    QStringList names;
    for (const Holiday& h : y2025)
        names.append(h.date.toString(QStringLiteral("dd/MM")) + u' ' + h.name);
    EXPECT_EQ(names, (QStringList{
        QStringLiteral("01/01 Capodanno"), QStringLiteral("06/01 Epifania"),
        QStringLiteral("20/04 Pasqua"), QStringLiteral("21/04 Lunedì dell'Angelo"),
        QStringLiteral("25/04 Festa della Liberazione"), QStringLiteral("01/05 Festa dei Lavoratori"),
        QStringLiteral("02/06 Festa della Repubblica"), QStringLiteral("15/08 Ferragosto"),
        QStringLiteral("01/11 Ognissanti"), QStringLiteral("08/12 Immacolata Concezione"),
        QStringLiteral("25/12 Natale"), QStringLiteral("26/12 Santo Stefano")}));

    // Easter on 25 April: one day, both names, in the order of the holiday list.
    const QList<Holiday> y2038 = nationalHolidays(2038);
    // The twelve holidays of 2025 plus 4 October make thirteen; Easter and Liberation Day both
    // fall on 25 April 2038, so they share one entry and twelve remain.
    ASSERT_EQ(y2038.size(), 13 - 1); // with 4 October, less the shared day
    EXPECT_EQ(y2038.at(2).date, QDate(2038, 4, 25));
    // The shared entry joins its names with " / " in the order of the holiday list, so Pasqua
    // comes first even though Liberation Day is a fixed date.
    EXPECT_EQ(y2038.at(2).name, QStringLiteral("Pasqua / Festa della Liberazione"));
    EXPECT_EQ(y2038.at(3).name, QStringLiteral("Lunedì dell'Angelo"));
    // Strictly increasing dates also prove that no two entries are left on the same day after
    // merging.
    for (qsizetype i = 1; i < y2038.size(); ++i)
        EXPECT_LT(y2038.at(i - 1).date, y2038.at(i).date);
}

// holidayName joins every name that applies to a date: national holidays first, then closures in
// the order given. isWorkingDay is false on a weekend or on any named day.
TEST(WorkingDays, WhatEachDayIs)
{
    // A year of 0 makes a closure repeat every year. Two yearly closures on 1 January check that
    // several closure names join after the national one.
    const WorkingCalendar calendar(QList<Closure>{
        {19, 9, 0, QStringLiteral("San Gennaro")},
        {24, 12, 2026, QStringLiteral("Chiusura aziendale")},
        {29, 2, 0, QString()},
        {1, 1, 0, QStringLiteral("Inventario")},
        {1, 1, 0, QStringLiteral("Ponte")},
    });
    const struct {
        QDate date;
        // The expected holidayName text, where "" means no holiday and no closure.
        const char* holiday;
        bool working;
    } cases[] = {
        {QDate(2026, 3, 11), "", true},
        {QDate(2026, 3, 14), "", false}, // Saturday
        {QDate(2026, 3, 15), "", false}, // Sunday
        {QDate(2025, 4, 21), "Lunedì dell'Angelo", false},
        {QDate(2011, 4, 25), "Lunedì dell'Angelo / Festa della Liberazione", false},
        {QDate(2025, 10, 3), "", true},
        {QDate(2025, 10, 4), "", false}, // a Saturday, and not yet a holiday
        {QDate(2027, 10, 4), "San Francesco d'Assisi", false},
        {QDate(2024, 10, 4), "", true},
        {QDate(2026, 10, 4), "San Francesco d'Assisi", false},
        {QDate(2026, 9, 18), "", true},
        {QDate(2031, 9, 19), "San Gennaro", false},
        {QDate(2026, 12, 24), "Chiusura aziendale", false},
        {QDate(2027, 12, 24), "", true},
        {QDate(2028, 2, 29), "Chiusura", false},   // yearly 29/02 in a leap year, no name given
        {QDate(2027, 3, 1), "", true},             // and nowhere in a common year
        {QDate(2026, 1, 1), "Capodanno / Inventario / Ponte", false},
        {QDate(), "", false},
    };
    // Each date is printed with a failure so that the failing case can be found in the list.
    for (const auto& c : cases) {
        EXPECT_EQ(calendar.holidayName(c.date), QString::fromUtf8(c.holiday)) << c.date.toString().toStdString();
        EXPECT_EQ(calendar.isWorkingDay(c.date), c.working) << c.date.toString().toStdString();
    }
    // A calendar built with no closures still knows the weekends; 19 September 2026 is a Saturday,
    // 27 weeks after Saturday 14 March.
    EXPECT_TRUE(WorkingCalendar().isWorkingDay(QDate(2026, 9, 18)));
    EXPECT_TRUE(WorkingCalendar().isWeekend(QDate(2026, 9, 19)));
}

// parseClosure accepts "d/m" or "d/m/yyyy" with optional blanks around the key, and rejects dates
// that cannot exist. closureKey writes day and month with two digits and adds the year only when
// it is not 0.
TEST(WorkingDays, ClosureKeys)
{
    const struct {
        const char* key;
        bool valid;
        int day, month, year;
        const char* written;
    } cases[] = {
        {"19/09", true, 19, 9, 0, "19/09"},
        {"1/5/2026", true, 1, 5, 2026, "01/05/2026"},
        {" 24/12/2026 ", true, 24, 12, 2026, "24/12/2026"},
        {"29/02", true, 29, 2, 0, "29/02"},
        {"29/02/2028", true, 29, 2, 2028, "29/02/2028"},
        {"29/02/2027", false, 0, 0, 0, ""},
        {"31/02", false, 0, 0, 0, ""},
        {"31/04/2026", false, 0, 0, 0, ""},
        {"00/01", false, 0, 0, 0, ""},
        {"1/13", false, 0, 0, 0, ""},
        {"ab/cd", false, 0, 0, 0, ""},
        {"19-09", false, 0, 0, 0, ""},
        {"123/1", false, 0, 0, 0, ""},
        {"1/1/26", false, 0, 0, 0, ""},
        {"", false, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        // The name " Nome " is trimmed, so every valid key must carry "Nome".
        const auto closure = parseClosure(QString::fromLatin1(c.key), QStringLiteral(" Nome "));
        // ASSERT stops the case when validity is wrong, before the optional is dereferenced.
        ASSERT_EQ(closure.has_value(), c.valid) << c.key;
        if (!closure)
            continue;
        EXPECT_EQ(closure->day, c.day) << c.key;
        EXPECT_EQ(closure->month, c.month) << c.key;
        EXPECT_EQ(closure->year, c.year) << c.key;
        EXPECT_EQ(closure->name, QStringLiteral("Nome"));
        // Writing back normalises the key, for example "1/5/2026" becomes "01/05/2026" and "
        // 24/12/2026 " loses its blanks.
        EXPECT_EQ(closureKey(*closure), QString::fromLatin1(c.written)) << c.key;
    }
}

// Each test gets Calendario.ini inside the fixture's own data folder, so tests never share a file.
class ClosureFileTest : public test::DataFolderTest {
protected:
    QString file() const { return path(QStringLiteral("Calendario.ini")); }
};

TEST_F(ClosureFileTest, ReadingSkipsBadLinesAndAMissingFileHasNone)
{
    EXPECT_TRUE(readClosures(file()).isEmpty());
    // Only the [Chiusure] section is read. Lines in [Ferie] and [Altro] are ignored even when
    // their keys look like dates. "31/02", "abc" and the ";" line are skipped, "19/9" becomes 19
    // September, and "24/12/2026=" is kept with an empty name.
    test::writeBytes(file(), "[Ferie]\r\n01/01=12\r\n[Chiusure]\r\n19/9=San Gennaro\r\n31/02=Mai\r\n"
                             "abc=x\r\n; 01/02=commento\r\n24/12/2026=\r\n\r\n[Altro]\r\n02/02=Non qui\r\n");
    const QList<Closure> closures = readClosures(file());
    EXPECT_EQ(closures, (QList<Closure>{{19, 9, 0, QStringLiteral("San Gennaro")}, {24, 12, 2026, QString()}}));
    const WorkingCalendar calendar = WorkingCalendar::load(file());
    // A closure with no name is shown as "Chiusura"; 02/02 sits only in [Altro], so it names
    // nothing.
    EXPECT_EQ(calendar.holidayName(QDate(2026, 12, 24)), QStringLiteral("Chiusura"));
    EXPECT_EQ(calendar.holidayName(QDate(2026, 2, 2)), QString());
}

// mergeClosures takes the removed closures, the changed (old, new) pairs and the added closures,
// and applies them to the entries stored now. Stored keys match in any spelling, so "19/9" is
// gennaro, and lines that are no date are kept in place.
TEST(ClosureMerge, OnlyTheClerksOwnChangesAreAppliedToWhatIsStoredNow)
{
    const Closure gennaro{19, 9, 0, QStringLiteral("San Gennaro")};
    const Closure patrono{19, 9, 0, QStringLiteral("San Gennaro patrono")};
    const Closure ambrogio{7, 12, 0, QStringLiteral("Sant'Ambrogio")};
    const Closure aziendale{24, 12, 2026, QStringLiteral("Chiusura aziendale")};
    const Closure ponte{2, 5, 2025, QStringLiteral("Ponte")};
    // As a colleague left the section: one date written short, a line that is no date.
    const QList<ProfileEntry> stored = {{QStringLiteral("19/9"), QStringLiteral("San Gennaro")},
                                        {QStringLiteral("24/12/2026"), QStringLiteral("Chiusura aziendale")},
                                        {QStringLiteral("xx"), QStringLiteral("rotta")}};
    // Builds an expected entry from UTF-8 literals, so that "Sant'Ambrogio" and the written keys
    // compare exactly.
    const auto entry = [](const char* key, const char* name) {
        return ProfileEntry{QString::fromUtf8(key), QString::fromUtf8(name)};
    };
    const struct {
        const char* what;
        ClosureChanges changes;
        QList<ProfileEntry> merged;
    } cases[] = {
        {"nothing", {}, stored},
        {"added after the last closure",
         {{}, {}, {ambrogio, ponte}},
         {stored[0], stored[1], entry("07/12", "Sant'Ambrogio"), entry("02/05/2025", "Ponte"), stored[2]}},
        {"changed in its place", {{}, {{gennaro, patrono}}, {}}, {entry("19/09", "San Gennaro patrono"), stored[1], stored[2]}},
        {"removed", {{aziendale}, {}, {}}, {stored[0], stored[2]}},
        {"removed meanwhile by a colleague", {{ambrogio}, {}, {}}, stored},
        {"changed but removed meanwhile: the change is kept",
         {{}, {{ambrogio, ponte}}, {}},
         {stored[0], stored[1], entry("02/05/2025", "Ponte"), stored[2]}},
        {"added by both", {{}, {}, {gennaro}}, stored},
        {"changed into one stored meanwhile", {{}, {{ambrogio, gennaro}}, {}}, stored},
        {"changed into one stored: no twin", {{}, {{aziendale, gennaro}}, {}}, {stored[0], stored[2]}},
    };
    // SCOPED_TRACE prints the case's text with any failure inside the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mergeClosures(stored, c.changes), c.merged);
    }
    // With no closure yet, they go before the lines that are no date.
    EXPECT_EQ(mergeClosures({stored[2]}, {{}, {}, {ambrogio}}), (QList<ProfileEntry>{entry("07/12", "Sant'Ambrogio"), stored[2]}));
}

// Only the section whose name matches Chiusure in any case is rewritten. Its comment line and the
// line that is no date stay, with additions placed before them. Other sections and the CRLF
// endings come back byte for byte.
TEST_F(ClosureFileTest, SavingRewritesOnlyTheClosuresSection)
{
    test::writeBytes(file(), "; calendario dell'ufficio\r\n[Ferie]\r\nGiorni=26\r\n\r\n[chiusure]\r\n; patrono\r\n"
                             "19/09=San Gennaro\r\nxx=rotta\r\n\r\n[Altro]\r\nA=1\r\n");
    ClosureChanges changes;
    changes.removed = {{19, 9, 0, QStringLiteral("San Gennaro")}};
    changes.added = {{7, 12, 0, QStringLiteral("Sant'Ambrogio")}, {24, 12, 2026, QStringLiteral("Chiusura aziendale")}};
    ASSERT_EQ(saveClosures(file(), changes), SharedWrite::Written);
    EXPECT_EQ(test::readBytes(file()),
              QByteArray("; calendario dell'ufficio\r\n[Ferie]\r\nGiorni=26\r\n\r\n[chiusure]\r\n; patrono\r\n"
                         "07/12=Sant'Ambrogio\r\n24/12/2026=Chiusura aziendale\r\nxx=rotta\r\n\r\n[Altro]\r\nA=1\r\n"));
    // The lock file taken for the write is gone once the write succeeds.
    EXPECT_FALSE(QFile::exists(file() + QStringLiteral(".lock")));

    QFile::remove(file());
    // With no file at all, saving creates one that holds only a [Chiusure] section with CRLF
    // endings.
    ASSERT_EQ(saveClosures(file(), {{}, {}, {{19, 9, 0, QStringLiteral("San Gennaro")}}}), SharedWrite::Written);
    EXPECT_EQ(test::readBytes(file()), QByteArray("[Chiusure]\r\n19/09=San Gennaro\r\n"));
}

// Whether the write fails or the lock stays busy, the file keeps its old bytes.
TEST_F(ClosureFileTest, AFailedOrBusyWriteLeavesTheFileAsItWas)
{
    const QByteArray before("[Ferie]\r\nGiorni=26\r\n[Chiusure]\r\n19/09=San Gennaro\r\n");
    test::writeBytes(file(), before);
    const ClosureChanges changes{{}, {}, {{1, 1, 0, QStringLiteral("Nuova")}}};
    SharedWrite written = SharedWrite::Written;
    {
        // The limit lives only in this block, so the busy case below runs without it.
        const test::FileSizeLimit fullDisk;
        written = saveClosures(file(), changes);
    }
    EXPECT_EQ(written, SharedWrite::Failed);
    EXPECT_EQ(test::readBytes(file()), before);
    // A failed write leaves no temporary or lock file beside the calendar.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Calendario.ini")});

    // A colleague's live lock that is not let go in time.
    QLockFile colleague(file() + QStringLiteral(".lock"));
    // tryLock(0) takes the lock at once and holds it to the end of the test, so saveClosures must
    // answer Busy and write nothing.
    ASSERT_TRUE(colleague.tryLock(0));
    EXPECT_EQ(saveClosures(file(), changes), SharedWrite::Busy);
    EXPECT_EQ(test::readBytes(file()), before);
}

} // namespace
