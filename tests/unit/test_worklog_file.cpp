// The work-log file: byte layout of TSchedaLavoro, the list line, reading, the match used
// to edit an activity, and saving in place or at the end.
#include "storage/DataFolder.h"
#include "storage/FolderStore.h"
#include "storage/TRecordFile.h"
#include "support/TestFolder.h"
#include "worklog/WorkLog.h"

#include <QDir>
#include <QLockFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace solvanta;

namespace {

// One field as stored: length byte, the Windows-1252 text, zeros up to the capacity.
QByteArray field(const QByteArray& text, int capacity)
{
    // The length byte holds the text size, so text must fit in 255 bytes and in capacity, or the
    // zero padding would have a negative length.
    QByteArray out(1, static_cast<char>(text.size()));
    out += text;
    out += QByteArray(capacity - text.size(), '\0');
    return out;
}

// A record built byte by byte, independently of the codec.
QByteArray record(const QByteArray& data, const QByteArray& attivita, const QByteArray& luogo,
                  const QByteArray& orario, const QByteArray& totOre)
{
    // Five length bytes plus capacities 10+50+28+28+28 give 149 bytes per record.
    return field(data, 10) + field(attivita, 50) + field(luogo, 28) + field(orario, 28) + field(totOre, 28);
}

Activity activity(const QString& data, const QString& attivita, const QString& luogo, const QString& orario,
                  const QString& totOre)
{
    // Braces fill the fields in stored order: Data, Attivita, Luogo, Orario, TotOre.
    return {data, attivita, luogo, orario, totOre};
}

// The work-log folder is created first so that saves can create the file. Every helper works on
// employee 4 through one shared FolderStore.
class WorkLogFile : public test::DataFolderTest {
protected:
    WorkLogFile() { QDir().mkpath(workLogFolder()); }
    QString log() const { return workLogPath(4); }
    QStringList listed() const { return readWorkLogLines(store, 4); }
    std::optional<FoundActivity> find(const QString& line) const { return findActivity(store, 4, line); }
    // Position 0 appends, and the returned position counts records from 1. shown holds the bytes
    // the user saw, which a rewrite compares with the stored record.
    SaveOutcome save(const Activity& a, qint64 position, const QByteArray& shown = {})
    {
        return saveActivity(store, 4, a, position, Revision{shown});
    }

    FolderStore store{dataFolder()};
};

} // namespace

TEST(WorkLogRecord, LayoutIs149BytesInFiveFields)
{
    const RecordLayout& l = workLogLayout();
    ASSERT_EQ(l.fieldCount(), 5);
    EXPECT_EQ(l.size(), 149);
    EXPECT_EQ(TSchedaLavoro::kSize, 149);
    // Each offset is the previous offset plus one length byte plus the previous capacity: 0, 11,
    // 62, 91, 120.
    const int offsets[] = {0, 11, 62, 91, 120};
    const int capacities[] = {10, 50, 28, 28, 28};
    const char* names[] = {"Data", "Attivita", "Luogo", "Orario", "TotOre"};
    for (int f = 0; f < 5; ++f) {
        EXPECT_EQ(l.offset(f), offsets[f]);
        EXPECT_EQ(l.capacity(f), capacities[f]);
        EXPECT_STREQ(l.name(f), names[f]);
    }
    EXPECT_TRUE(workLogPath(4).endsWith(u"Archivio_Lavori/Lavori_Dipendente_4.pro"_s));
}

// Every text is trimmed. The activity is padded or cut to 48 and followed by three blanks, the
// date is padded to 10, place and time are padded or cut to 28, and the hours are left as they
// are.
TEST(WorkLogRecord, ListLine)
{
    const struct {
        Activity a;
        QString line;
    } cases[] = {
        {activity(u"09/12/2024"_s, u"Manutenzione impianto"_s, u"Milano"_s, u"8-12"_s, u"4"_s),
         u"Manutenzione impianto                              Data: 09/12/2024  Luogo: Milano                  "
         u"      Orario: 8-12                          Ore: 4"_s},
        // Texts are trimmed first; the activity is cut to 48, the date to 10, place and time to 28.
        {activity(u"  1/2/24 "_s, u" "_s + QString(50, u'A'), QString(30, u'L'), QString(29, u'O'), u" 7,5 "_s),
         QString(48, u'A') + u"   Data: 1/2/24      Luogo: "_s + QString(28, u'L') + u"  Orario: "_s
             + QString(28, u'O') + u"  Ore: 7,5"_s},
        {activity(QString(), QString(), QString(), QString(), QString()),
         QString(48, u' ') + u"   Data:             Luogo: "_s + QString(28, u' ') + u"  Orario: "_s
             + QString(28, u' ') + u"  Ore: "_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(workLogLine(c.a), c.line);
}

TEST(WorkLogRecord, SummaryAndDate)
{
    const QStringList lines = {u"uno"_s, u"due"_s, u"tre"_s};
    // The total is trimmed, so " 3 " and "0" stand after the same run of blanks below the dashed
    // line; an empty list still gets both lines.
    EXPECT_EQ(workLogSummaryLines(lines, u" 3 "_s),
              (QStringList{u"uno"_s, u"due"_s, u"tre"_s, u"--------------------------"_s,
                           u"TOTALE ATTIVITA':      3"_s}));
    EXPECT_EQ(workLogSummaryLines({}, u"0"_s),
              (QStringList{u"--------------------------"_s, u"TOTALE ATTIVITA':      0"_s}));
    EXPECT_EQ(workLogDate(QDate(2024, 12, 9)), u"09/12/2024"_s);
    EXPECT_EQ(workLogTitle(u"ROSSI MARIO"_s), u"Lavori svolti da ROSSI MARIO"_s);
}

TEST_F(WorkLogFile, SavingWritesTheRecordBytes)
{
    // The date is stored trimmed, and the "ì" of Forlì takes one Windows-1252 byte.
    const Activity a = activity(u" 09/12/2024 "_s, u"Verifica caldaia"_s, u"Forlì"_s, u"14:00 - 16:30"_s, u"2,5"_s);
    EXPECT_EQ(save(a, 0).position, 1);
    EXPECT_EQ(test::readBytes(log()),
              record("09/12/2024", "Verifica caldaia", "Forl\xEC", "14:00 - 16:30", "2,5"));

    // A place of 38 characters keeps its first 28.
    EXPECT_EQ(save(activity(u"d"_s, u"a"_s, QString(38, u'x'), u"o"_s, u"t"_s), 0).position, 2);
    const QByteArray bytes = test::readBytes(log());
    ASSERT_EQ(bytes.size(), 298);
    // Offset 149 + 62 is the second record's Luogo field; 29 bytes cover its length byte and all
    // 28 characters.
    EXPECT_EQ(bytes.mid(149 + 62, 29), field(QByteArray(28, 'x'), 28));
}

TEST_F(WorkLogFile, A298ByteLogListsTwoActivities)
{
    // Two records of 149 bytes each make 298 bytes.
    test::writeBytes(log(), record("01/03/2024", "Inventario", "Magazzino", "9-13", "4")
                                + record("02/03/2024", "Consegna", "Bologna", "15-18", "3"));
    const QStringList lines = listed();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(u"Inventario "_s));
    EXPECT_TRUE(lines[1].startsWith(u"Consegna "_s));

    // findActivity maps a list line back to its record, giving the position counted from 1 and the
    // decoded activity.
    const auto first = find(lines[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->position, 1);
    // Blanks around a line are ignored, but a line that is only part of one, such as "Consegna",
    // matches nothing.
    const auto second = find(u"  "_s + lines[1] + u" "_s);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->position, 2);
    EXPECT_EQ(second->activity,
              activity(u"02/03/2024"_s, u"Consegna"_s, u"Bologna"_s, u"15-18"_s, u"3"_s));
    EXPECT_FALSE(find(u"Consegna"_s));
}

TEST_F(WorkLogFile, RecordsWithoutDateAndTrailingBytesAreNotListed)
{
    // The dateless record is not listed but still takes position 2, so Riunione is record 3. The
    // 60 trailing bytes are less than a record and are ignored.
    test::writeBytes(log(), record("01/03/2024", "Inventario", "Magazzino", "9-13", "4")
                                + record("   ", "Senza data", "X", "Y", "Z")
                                + record("03/03/2024", "Riunione", "Sede", "10", "1") + QByteArray(60, 'q'));
    const QStringList lines = listed();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].startsWith(u"Riunione"_s));
    EXPECT_EQ(find(lines[1])->position, 3);
}

TEST_F(WorkLogFile, LinesThatCollideEditTheLaterRecord)
{
    // Activity texts that differ only in their 49th or 50th character give one line.
    const QByteArray stem(48, 'M');
    // The list cuts the activity to 48 characters, so "…49" and "…50" give the same line, and the
    // two "Altro" records are identical too.
    test::writeBytes(log(), record("05/05/2024", stem + "49", "Sede", "8-9", "1")
                                + record("06/06/2024", "Altro", "Sede", "8-9", "1")
                                + record("05/05/2024", stem + "50", "Sede", "8-9", "1")
                                + record("06/06/2024", "Altro", "Sede", "8-9", "1"));
    const QStringList lines = listed();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], lines[2]);

    const auto collided = find(lines[0]);
    ASSERT_TRUE(collided);
    // Of two records with the same line, the later one is found: record 3, not 1.
    EXPECT_EQ(collided->position, 3);
    EXPECT_EQ(collided->activity[lav::Attivita], QString::fromLatin1(stem + "50"));
    EXPECT_EQ(find(lines[1])->position, 4);
}

TEST_F(WorkLogFile, RewritingKeepsThePosition)
{
    save(activity(u"1"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s), 0);
    save(activity(u"2"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s), 0);
    // The bytes of record 1 as first saved; because they still match, the rewrite is allowed.
    const QByteArray shown = record("1", "a", "b", "c", "d");
    EXPECT_EQ(save(activity(u"1"_s, u"changed"_s, u"b"_s, u"c"_s, u"d"_s), 1, shown).position, 1);
    const QByteArray bytes = test::readBytes(log());
    ASSERT_EQ(bytes.size(), 298);
    // Record 1 is rewritten in place and the file stays at two records.
    EXPECT_EQ(bytes.left(149), record("1", "changed", "b", "c", "d"));
    EXPECT_EQ(bytes.mid(149), record("2", "a", "b", "c", "d"));

    // Shown before a colleague's change: nothing is written, the stored record comes back.
    const SaveOutcome stale = save(activity(u"1"_s, u"mine"_s, u"b"_s, u"c"_s, u"d"_s), 1, shown);
    EXPECT_EQ(stale.result, SaveOutcome::Result::Changed);
    EXPECT_EQ(stale.stored, record("1", "changed", "b", "c", "d"));
    EXPECT_EQ(test::readBytes(log()), bytes);
}

TEST_F(WorkLogFile, ALogLockedByAnotherInstanceIsNotWritten)
{
    save(activity(u"1"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s), 0);
    const QByteArray before = test::readBytes(log());
    // The lock file at lockPathOf stands for another instance holding the log; saving throws
    // ArchiveRefusal while it is held.
    QLockFile other(lockPathOf(log()));
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_THROW(save(activity(u"2"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s), 0), ArchiveRefusal);
    EXPECT_EQ(test::readBytes(log()), before);
    other.unlock();
    // Once the lock is released, the save goes through and appends as record 2.
    EXPECT_EQ(save(activity(u"2"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s), 0).position, 2);
}

TEST_F(WorkLogFile, FailuresOfEachAction)
{
    // A folder where the log should be: nothing can be read or written there.
    QDir().mkpath(log());
    // Listing a path that cannot be read gives an empty list, while find and save throw
    // ArchiveError.
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_THROW(find(u"x"_s), ArchiveError);
    EXPECT_THROW(save(activity(u"1"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s), 0), ArchiveError);

    // A position beyond the end is refused rather than leaving a gap in the file.
    saveActivity(store, 5, activity(u"1"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s), 0);
    // The log of employee 5 holds one record, so only position 1, or 0 to append, is valid; 3
    // would leave a gap and is refused, and the file stays at 149 bytes.
    EXPECT_THROW(saveActivity(store, 5, activity(u"1"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s), 3), ArchiveError);
    EXPECT_EQ(test::readBytes(workLogPath(5)).size(), 149);
}
