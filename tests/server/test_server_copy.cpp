// Moving a data folder onto the server and back with the program itself, as real processes
// on a real server: byte for byte, normalising what the program would not have written,
// refusing a database that holds data, and leaving the database as it was when a file cannot
// be read or the connection is ended in the middle of the copy.
#include "planner/LeaveBalance.h"
#include "planner/PlannerRecord.h"
#include "planner/WorkingDays.h"
#include "server/Schema.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/ProfileFile.h"
#include "storage/TRecordFile.h"
#include "support/TestFolder.h"
#include "support/TestServer.h"
#include "worklog/WorkLog.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>

#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <unistd.h>

namespace {

using namespace solvanta;
using namespace solvanta::test;
using namespace Qt::StringLiterals;

// Opens the record file with the record's own size, seeks to the current record count and writes
// there, so each call adds one record after the last. fillSource calls it on files that do not
// exist yet, which start out empty.
void appendRecord(const QString& path, const Record& record)
{
    TRecordFile file(path, record.layout().size());
    file.seek(file.count());
    file.write(record);
    file.close();
}

// Phone, role and department are fixed, so cards differ only in name, codice fiscale and note.
// RecordsAreNormalisedAndCounted rebuilds cards from those three fields to get the bytes the
// program would write.
TSchedaDipendente card(const QString& name, const QString& codFisc, const QString& note = {})
{
    TSchedaDipendente record;
    record.setText(emp::Dipendente, name);
    record.setText(emp::CodFisc, codFisc);
    record.setText(emp::Cel, u"3331234567"_s);
    record.setText(emp::Qualifica, u"Impiegata"_s);
    record.setText(emp::Reparto, u"Amministrazione"_s);
    record.setText(emp::Note, note);
    return record;
}

// Place, hours and total are fixed. An empty date is written as it is, giving an entry with no
// date.
TSchedaLavoro activity(const QString& date, const QString& what)
{
    TSchedaLavoro record;
    record.setText(lav::Data, date);
    record.setText(lav::Attivita, what);
    record.setText(lav::Luogo, u"Sede di Verona"_s);
    record.setText(lav::Orario, u"8-12"_s);
    record.setText(lav::TotOre, u"4"_s);
    return record;
}

// A planner as the calendar leaves it: header and the booked days by 0-based day position.
void writePlanner(const QString& codFisc, int year, const std::map<int, QString>& days)
{
    // Positions count from 0 at 1 January. For 2024, {0, 59, 365} are 01/01, 29/02 (31 January
    // days and 28 February days come first) and 31/12, the leap year's last day. The first test
    // reads back exactly these dates.
    TSchedaPlanning record;
    record.setText(plan::Dipendente, u"Rossi Anna"_s);
    record.setText(plan::CodFisc, codFisc);
    record.setText(plan::Qualifica, u"Impiegata"_s);
    record.setText(plan::Cel, u"3331234567"_s);
    for (const auto& [position, text] : days)
        record.setText(TSchedaPlanning::dayField(position), text);
    // The record goes in at index 0 of the planner file named by codice fiscale and year.
    writePlannerFile(plannerPath(codFisc, QString::number(year)), 0, record);
}

// Every file below folder by relative path, with its bytes.
std::map<QString, QByteArray> filesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    // QDir::Hidden brings hidden files into the comparison. Directories are not listed themselves.
    // Keys are relative paths, so two folders holding the same tree give the same keys.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = readBytes(path);
    }
    return files;
}

// The entries of a profile file as the readers see them: section, key (both ignoring case), value.
std::set<std::tuple<QString, QString, QString>> entriesOf(const QString& path)
{
    std::set<std::tuple<QString, QString, QString>> entries;
    // A file that cannot be read gives an empty set instead of failing. That is why the round-trip
    // test also checks that the source's set is not empty.
    for (const ProfileSection& section : readProfileFile(path).value_or(QList<ProfileSection>{}))
        for (const auto& [key, value] : section.entries)
            entries.insert({section.name.toLower(), key.toLower(), value});
    return entries;
}

qint64 rowsIn(TestDatabase& db)
{
    QStringList counts;
    // Builds one query summing the counts of every data table, such as "SELECT (SELECT count(*)
    // FROM schede) + (SELECT count(*) FROM lavori)". A refused or failed copy must leave this
    // total unchanged.
    for (const QString& table : server::dataTables())
        counts << u"(SELECT count(*) FROM %1)"_s.arg(table);
    return db.value(u"SELECT "_s + counts.join(u" + "_s)).toLongLong();
}

// Each test gets a fresh temporary source folder and a test database prepared with the program's
// schema. Both members are built before the constructor body runs, so they exist when the data
// folder is pointed at the source.
class ServerCopy : public ::testing::Test {
protected:
    ServerCopy()
    {
        // Points the storage path helpers (employeeArchivePath, photoPath and the rest) at the
        // source folder, so the writers below fill it.
        setDataFolder(m_source.path());
        const server::Prepared prepared = server::prepareServer(m_db.admin());
        EXPECT_TRUE(prepared.ok) << prepared.error.toStdString();
    }
    // Unsets the data folder so that no later path resolves inside the temporary folder after it
    // is deleted.
    ~ServerCopy() override { setDataFolder({}); }

    // Both copies run the program as a separate process against the test database's address. The
    // tests then check its exit code and its two output streams.
    ProgramRun copyIn() { return runProgram({u"--copia-sul-server"_s, m_source.path(), u"--server"_s, m_db.uri()}); }
    ProgramRun copyOut(const QString& folder) { return runProgram({u"--copia-in-cartella"_s, folder, u"--server"_s, m_db.uri()}); }

    // A folder with some of everything, written by the program's own writers.
    void fillSource()
    {
        // The note mixes a backslash, a tab and a non-ASCII character. The first test expects it
        // back decoded in the notes column. Bianchi's card has an empty codice fiscale.
        appendRecord(employeeArchivePath(), card(u"Rossi Anna"_s, u"RSSNNA80A41H501X"_s, u"Più ore \\ e € \t tab"_s));
        appendRecord(employeeArchivePath(), card(u"Bianchi Luca"_s, {}));
        // Duplica: the same codice fiscale twice.
        appendRecord(employeeArchivePath(), card(u"Rossi Anna"_s, u"RSSNNA80A41H501X"_s));
        QDir().mkpath(photosFolder());
        QByteArray photo;
        // Since 7 is odd, i * 7 runs through every byte value over 256 steps. A byte lost or
        // altered anywhere in the photo shows in the comparison.
        for (int i = 0; i < 3000; ++i)
            photo.append(char(i * 7));
        writeBytes(photoPath(1), photo);
        // A second, short photo made of backslashes and control bytes.
        writeBytes(photoPath(3), "\xff\xd8\\x00\t\n\r\\N");
        QDir().mkpath(attachmentsFolder());
        // The explicit length of 7 keeps the bytes after the NUL, which the single-argument
        // constructor would cut off. The name also carries a non-ASCII character.
        writeBytes(attachmentPath(u"contratto è firmato.pdf"_s), QByteArray("%PDF\0\n\\", 7));
        // An empty attachment still counts as one of the two attachments copied.
        writeBytes(attachmentPath(u"vuoto.txt"_s), {});
        QDir().mkpath(workLogFolder());
        // Work log 1 gets three entries, one of them without a date, and log 3 gets one. Together
        // they are the four work entries in the report.
        appendRecord(workLogPath(1), activity(u"02/01/2024"_s, u"Inventario"_s));
        appendRecord(workLogPath(1), activity({}, u"Riga senza data"_s));
        appendRecord(workLogPath(1), activity(u"03/01/2024"_s, u"Consegna"_s));
        appendRecord(workLogPath(3), activity(u"04/01/2024"_s, u"Formazione"_s));
        // Only the 2024 planner has booked days, so it supplies all three rows of giorni_ferie.
        writePlanner(u"RSSNNA80A41H501X"_s, 2024, {{0, u"Ferie"_s}, {59, u"Permesso 29 febbraio"_s}, {365, u"Ferie"_s}});
        writePlanner(u"RSSNNA80A41H501X"_s, 2025, {});
        // Opened once and never left: an empty file.
        TRecordFile(plannerPath({}, u"2026"_s), TSchedaPlanning::kSize).close();
        // Two years for one employee plus the cleared key below give the three balances the report
        // counts.
        leave::writeTyped(balancesIniPath(), u"RSSNNA80A41H501X"_s, 2024, {}, {225, std::nullopt});
        leave::writeTyped(balancesIniPath(), u"RSSNNA80A41H501X"_s, 2025, {}, {260, -20});
        // Typed and cleared again: the key stays with nothing in it.
        leave::writeTyped(balancesIniPath(), u"BNCLCU80A01F205X"_s, 2025, {}, {});
        // Two closures here and the two Ferie settings below give "2 chiusure, 2 impostazioni".
        saveClosures(calendarIniPath(), {{}, {}, {{14, 8, 0, u"Ponte di Ferragosto"_s}, {24, 12, 2025, {}}}});
        writeProfileString(calendarIniPath(), u"Ferie"_s, u"Tipologie"_s, u"Ferie;ROL"_s);
        writeProfileString(calendarIniPath(), u"Ferie"_s, u"MinimoAnnuale"_s, u"12"_s);
    }

    QTemporaryDir m_source;
    TestDatabase m_db;
};

TEST_F(ServerCopy, FolderToServerToFolderByteForByte)
{
    fillSource();
    const ProgramRun in = copyIn();
    ASSERT_EQ(in.exitCode, 0) << in.err.toStdString();
    // The counts follow from fillSource: 3 cards including the duplicate, 3 + 1 work entries, 3
    // planners including the empty 2026 file, and 3 booked days in 2024.
    EXPECT_EQ(in.out, u"Copiate 3 schede, 4 voci di lavoro, 3 planning, 3 giorni di ferie, 2 foto, 2 allegati, "
                      "3 saldi ferie, 2 chiusure, 2 impostazioni.\nRecord normalizzati: 0.\n"_s);
    // Text is stored decoded, one row per booked day.
    EXPECT_EQ(m_db.value(u"SELECT note FROM schede WHERE posizione = 1"_s).toString(), u"Più ore \\ e € \t tab"_s);
    // Each booked day of the planner becomes its own dated row, so the position-to-date mapping
    // can be checked here.
    EXPECT_EQ(m_db.value(u"SELECT string_agg(to_char(giorno, 'DD/MM/YYYY') || ' ' || testo, ', ' ORDER BY giorno) "
                         "FROM giorni_ferie"_s)
                  .toString(),
              u"01/01/2024 Ferie, 29/02/2024 Permesso 29 febbraio, 31/12/2024 Ferie"_s);
    // The repeated codice fiscale is kept as two separate rows, not merged into one.
    EXPECT_EQ(m_db.value(u"SELECT count(*) FROM schede WHERE cod_fisc = 'RSSNNA80A41H501X'"_s).toInt(), 2);

    QTemporaryDir target;
    // The target subfolder does not exist yet, and the copy out creates it.
    const QString folder = target.filePath(u"copia"_s);
    const ProgramRun out = copyOut(folder);
    ASSERT_EQ(out.exitCode, 0) << out.err.toStdString();
    EXPECT_TRUE(out.out.startsWith(u"Scritte 3 schede, 4 voci di lavoro, 3 planning, 3 giorni di ferie, 2 foto, "_s))
        << out.out.toStdString();

    std::map<QString, QByteArray> before = filesOf(m_source.path());
    std::map<QString, QByteArray> after = filesOf(folder);
    // The two profile files are compared by their entries, as the readers see them, not byte for
    // byte. They are then removed from both byte maps.
    for (const QString& ini : {u"Saldi_Ferie.ini"_s, u"Calendario.ini"_s}) {
        EXPECT_EQ(entriesOf(m_source.filePath(ini)), entriesOf(QDir(folder).filePath(ini))) << ini.toStdString();
        EXPECT_FALSE(entriesOf(m_source.filePath(ini)).empty());
        before.erase(ini);
        after.erase(ini);
    }
    // Takes the union of both sides' names, so a file missing on either side fails with its own
    // name instead of being skipped.
    std::set<QString> names;
    for (const auto& [name, bytes] : before)
        names.insert(name);
    for (const auto& [name, bytes] : after)
        names.insert(name);
    for (const QString& name : names) {
        ASSERT_TRUE(before.count(name)) << "not in the source: " << name.toStdString();
        ASSERT_TRUE(after.count(name)) << "not copied back: " << name.toStdString();
        EXPECT_TRUE(before.at(name) == after.at(name)) << name.toStdString();
    }
    // 10 = the card archive, 2 photos, 2 attachments, 2 work logs and 3 planners.
    EXPECT_EQ(names.size(), 10u);
}

// What the program would not have written is stored as it would write it, and counted.
TEST_F(ServerCopy, RecordsAreNormalisedAndCounted)
{
    fillSource();
    // poke overwrites bytes in place at an offset, and append adds bytes at the end of a file.
    const auto poke = [](const QString& path, qint64 offset, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(offset));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    const auto append = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    // Offsets come from the layouts, so the pokes land on a card's phone field and a work entry's
    // place field wherever those fields sit in the record.
    const int cel = employeeLayout().offset(emp::Cel);
    const int place = workLogLayout().offset(lav::Luogo);
    const QString planner2024 = plannerPath(u"RSSNNA80A41H501X"_s, u"2024"_s);
    const QString planner2025 = plannerPath(u"RSSNNA80A41H501X"_s, u"2025"_s);
    struct Case {
        const char* what;
        std::function<void()> spoil;
        QString file;        // a file whose copy back is checked here, or none
        QByteArray expected; // its bytes
    };
    // Each case spoils one record in its own way, so the report must count exactly as many
    // normalised records as there are cases, here 10. Adding multiples of TSchedaDipendente::kSize
    // reaches the second and third card.
    const Case cases[] = {
        {"blanks around a card's text", [&] { poke(employeeArchivePath(), cel, QByteArray("\x0c  3331234567", 13)); }, {}, {}},
        {"bytes after a card's text", [&] { poke(employeeArchivePath(), TSchedaDipendente::kSize + cel + 20, "xyz"); }, {}, {}},
        {"a NUL inside a card's text", [&] { poke(employeeArchivePath(), 2 * TSchedaDipendente::kSize + cel + 4, QByteArray(1, '\0')); }, {}, {}},
        {"half a card at the end", [&] { append(employeeArchivePath(), "12345"); }, {}, {}},
        {"a length above the capacity", [&] { poke(workLogPath(3), place, "\xff"); }, {}, {}},
        {"bytes after the planner record", [&] { append(planner2025, "coda"); }, {}, {}},
        {"a header naming another codice fiscale", [&] { poke(planner2024, 52, "X"); }, {}, {}},
        {"a planner shorter than its record", [&] { writeBytes(plannerPath(u"VRDLCU80A01H501U"_s, u"2024"_s), "corto"); },
         plannerPath(u"VRDLCU80A01H501U"_s, u"2024"_s), QByteArray()},
        {"a balance not written as the calendar writes it",
         [&] { writeProfileString(balancesIniPath(), u"RSSNNA80A41H501X"_s, u"2026"_s, u"20,0;"_s); }, {}, {}},
        {"a closure date without its zeros",
         [&] { writeProfileString(calendarIniPath(), u"Chiusure"_s, u"1/5/2025"_s, u"Festa"_s); }, {}, {}},
    };
    // All the damage is done before a single copy in.
    for (const Case& c : cases)
        c.spoil();
    const ProgramRun in = copyIn();
    ASSERT_EQ(in.exitCode, 0) << in.err.toStdString();
    EXPECT_TRUE(in.out.endsWith(u"Record normalizzati: %1.\n"_s.arg(std::size(cases)))) << in.out.toStdString();

    QTemporaryDir target;
    ASSERT_EQ(copyOut(target.path()).exitCode, 0);
    // Maps a source path to the same relative path under the target folder and reads that file.
    const auto back = [&](const QString& path) { return readBytes(QDir(target.path()).filePath(QDir(m_source.path()).relativeFilePath(path))); };
    // What the program writes for those records: trimmed texts, zeros after them, one record.
    const QByteArray cards = back(employeeArchivePath());
    // Exactly three full cards come back: the five bytes appended after them are dropped.
    ASSERT_EQ(cards.size(), 3 * TSchedaDipendente::kSize);
    // Expected phone numbers per card. The first comes back without its leading blanks. The second
    // loses the bytes after its text. The third is one digit shorter, because the NUL that
    // replaced one digit is dropped.
    const QString cels[] = {u"3331234567"_s, u"3331234567"_s, u"333234567"_s};
    for (int i = 0; i < 3; ++i) {
        TSchedaDipendente record;
        record.bytes() = cards.mid(i * TSchedaDipendente::kSize, TSchedaDipendente::kSize);
        // Rebuilding each card from its own name, codice fiscale and note with the program's
        // writer gives the bytes the program would write. Any byte left over from the damage
        // therefore fails the comparison.
        TSchedaDipendente expected = card(record.text(emp::Dipendente), record.text(emp::CodFisc), record.text(emp::Note));
        expected.setText(emp::Cel, cels[i]);
        EXPECT_EQ(record.bytes(), expected.bytes()) << i;
    }
    // The entry whose place length was overwritten comes back with the bytes it was first written
    // with.
    EXPECT_EQ(back(workLogPath(3)), activity(u"04/01/2024"_s, u"Formazione"_s).bytes());
    // The 2025 planner comes back as exactly one record, without the trailing text.
    EXPECT_EQ(back(planner2025).size(), TSchedaPlanning::kSize);
    // The damaged span of the 2024 header comes back equal to the same span of the untouched 2025
    // planner, whose header was written for the same employee.
    EXPECT_EQ(back(planner2024).mid(51, 17), readBytes(planner2025).mid(51, 17));
    // Only cases that name a file are checked here. The short planner must exist in the target and
    // be empty.
    for (const Case& c : cases) {
        if (c.file.isEmpty())
            continue;
        EXPECT_TRUE(QFileInfo::exists(QDir(target.path()).filePath(QDir(m_source.path()).relativeFilePath(c.file))))
            << c.what;
        EXPECT_EQ(back(c.file), c.expected) << c.what;
    }
    // The balance typed as "20,0;" comes back as "20;", and the closure key "1/5/2025" comes back
    // as "01/05/2025".
    EXPECT_EQ(readProfileString(QDir(target.path()).filePath(u"Saldi_Ferie.ini"_s), u"RSSNNA80A41H501X"_s, u"2026"_s),
              u"20;"_s);
    EXPECT_EQ(readProfileString(QDir(target.path()).filePath(u"Calendario.ini"_s), u"Chiusure"_s, u"01/05/2025"_s),
              u"Festa"_s);
}

TEST_F(ServerCopy, RefusalsChangeNothing)
{
    fillSource();
    // The first copy fills the database, so the first case meets a database that already holds
    // data. rows is the total that every refusal must leave unchanged.
    ASSERT_EQ(copyIn().exitCode, 0);
    const qint64 rows = rowsIn(m_db);
    QTemporaryDir busy;
    // The one file in busy is enough to make a copy out into that folder a refusal.
    writeBytes(busy.filePath(u"qualcosa.txt"_s), "x");
    QTemporaryDir restoring;
    // A file with the restore mark's name in the folder makes the program treat it as a restore
    // under way.
    writeBytes(QDir(restoring.path()).filePath(QFileInfo(restoreMarkPath()).fileName()), "utente computer");
    // prepareServer is never run on this database.
    TestDatabase unprepared;
    struct Case {
        const char* what;
        QStringList arguments;
        int exitCode;
        QString err;
    };
    // Refusals about the data end with exit code 1, and misuse of the command line ends with exit
    // code 2. In every case the message goes to stderr and nothing goes to stdout.
    const Case cases[] = {
        {"a database that holds data", {u"--copia-sul-server"_s, m_source.path(), u"--server"_s, m_db.uri()}, 1,
         u"Attenzione: il database contiene già dei dati; nulla è stato copiato.\n"_s},
        {"a folder that is not empty", {u"--copia-in-cartella"_s, busy.path(), u"--server"_s, m_db.uri()}, 1,
         u"Attenzione: la cartella %1 non è vuota; nulla è stato scritto.\n"_s.arg(busy.path())},
        {"a folder that does not exist", {u"--copia-sul-server"_s, busy.filePath(u"manca"_s), u"--server"_s, m_db.uri()}, 1,
         u"Attenzione: la cartella %1 non esiste; nulla è stato copiato.\n"_s.arg(busy.filePath(u"manca"_s))},
        {"a folder being restored", {u"--copia-sul-server"_s, restoring.path(), u"--server"_s, m_db.uri()}, 1,
         u"Attenzione: è in corso un ripristino dei dati. Riprovare tra qualche istante.\n"_s},
        {"a database not prepared", {u"--copia-sul-server"_s, m_source.path(), u"--server"_s, unprepared.uri()}, 1,
         u"Attenzione: il database non è ancora preparato per Solvanta: eseguire solvanta --prepara-server.\n"_s},
        {"no server named", {u"--copia-sul-server"_s, m_source.path()}, 2,
         u"L'opzione --copia-sul-server richiede anche --server INDIRIZZO.\n"_s},
        {"two copies at once", {u"--copia-sul-server"_s, m_source.path(), u"--copia-in-cartella"_s, busy.path(),
                                u"--server"_s, m_db.uri()}, 2,
         u"Indicare una sola tra --prepara-server, --copia-sul-server e --copia-in-cartella.\n"_s},
    };
    for (const Case& c : cases) {
        const ProgramRun run = runProgram(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_EQ(run.err, c.err) << c.what;
        EXPECT_TRUE(run.out.isEmpty()) << c.what << ": " << run.out.toStdString();
    }
    // No refusal added or removed a row, and the busy folder still holds only its own file.
    EXPECT_EQ(rowsIn(m_db), rows);
    EXPECT_EQ(QDir(busy.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{u"qualcosa.txt"_s});
}

// Links in the folder are never followed: what they point to stays out of the database.
TEST_F(ServerCopy, LinksAreLeftWhereTheyPoint)
{
    // One card is copied normally. The photos folder as a whole is then made a link to an outside
    // folder holding a file named like a photo, and one attachment is a link to an outside file.
    appendRecord(employeeArchivePath(), card(u"Rossi Anna"_s, u"RSSNNA80A41H501X"_s));
    QTemporaryDir outside;
    writeBytes(outside.filePath(u"Scheda_Dipendente_1.jpg"_s), "segreto");
    writeBytes(outside.filePath(u"altro.pdf"_s), "segreto");
    QDir().mkpath(attachmentsFolder());
    ASSERT_TRUE(QFile::link(outside.path(), photosFolder()));
    ASSERT_TRUE(QFile::link(outside.filePath(u"altro.pdf"_s), attachmentPath(u"contratto.pdf"_s)));
    const ProgramRun in = copyIn();
    ASSERT_EQ(in.exitCode, 0) << in.err.toStdString();
    // Each link is reported by its path and skipped. The counts show the card copied while 0
    // photos and 0 attachments are.
    EXPECT_TRUE(in.out.contains(u"Non copiato (collegamento che il programma non usa): %1\n"_s.arg(photosFolder())))
        << in.out.toStdString();
    EXPECT_TRUE(in.out.contains(u"Non copiato (collegamento che il programma non usa): %1\n"_s
                                    .arg(attachmentPath(u"contratto.pdf"_s))))
        << in.out.toStdString();
    EXPECT_TRUE(in.out.contains(u"Copiate 1 schede, 0 voci di lavoro, 0 planning, 0 giorni di ferie, 0 foto, 0 allegati"_s))
        << in.out.toStdString();

    // A planner that is a link is not one the program would read: nothing is copied.
    TestDatabase other;
    // A fresh prepared database is needed, because m_db now holds data and would refuse the copy
    // for that reason.
    ASSERT_TRUE(server::prepareServer(other.admin()).ok);
    // The target has a planner record's size and is all zeros. The refusal can then come only from
    // the planner being reached through a link, not from its content.
    writeBytes(outside.filePath(u"vero.pln"_s), QByteArray(TSchedaPlanning::kSize, '\0'));
    const QString planner = plannerPath(u"RSSNNA80A41H501X"_s, u"2024"_s);
    ASSERT_TRUE(QFile::link(outside.filePath(u"vero.pln"_s), planner));
    const ProgramRun refused = runProgram({u"--copia-sul-server"_s, m_source.path(), u"--server"_s, other.uri()});
    // Unlike the skipped links above, a linked planner stops the whole copy, with exit code 1 and
    // no row written.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith(u"Attenzione: il file %1 non è un planning che il programma sappia leggere"_s
                                           .arg(planner)))
        << refused.err.toStdString();
    EXPECT_EQ(rowsIn(other), 0);
}

// A file that cannot be read, at each stage of the copy: the database stays empty. The copy
// runs as an unprivileged user, for whom permissions hold.
TEST_F(ServerCopy, AnUnreadableFileStopsTheCopyWithNothingCopied)
{
    fillSource();
    // Root is not held back by file permissions, so under root the child process is run as an
    // unprivileged user instead.
    const bool root = geteuid() == 0;
    if (root) {
        // The unprivileged user must reach the folder and read its files.
        QDirIterator it(m_source.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        // In Qt's flags, 0x7755 gives full rights to the owner and read plus execute to group and
        // others, and 0x6644 gives read to everyone. The unprivileged user can then enter every
        // folder and read every file, and only the file under test is made unreadable.
        QFile::setPermissions(m_source.path(), QFileDevice::Permissions(0x7755));
        while (it.hasNext()) {
            const QString path = it.next();
            QFile::setPermissions(path, QFileDevice::Permissions(it.fileInfo().isDir() ? 0x7755 : 0x6644));
        }
    }
    // One unreadable file for each stage of the copy: a photo, a planner, a work log and the
    // balances file.
    const QString cases[] = {
        photoPath(3),
        plannerPath(u"RSSNNA80A41H501X"_s, u"2025"_s),
        workLogPath(3),
        balancesIniPath(),
    };
    for (const QString& path : cases) {
        const QFileDevice::Permissions permissions = QFile::permissions(path);
        // An empty set removes every permission bit from the file.
        ASSERT_TRUE(QFile::setPermissions(path, {}));
        QProcess process;
        process.setProcessEnvironment(programEnvironment());
        if (root) {
            // This runs in the child after the fork and before the program starts. setgid comes
            // first because after setuid the process can no longer change its group. Exit code 99
            // signals that either call failed and makes the exit-code check fail.
            process.setChildProcessModifier([] {
                if (setgid(65534) != 0 || setuid(65534) != 0)
                    _exit(99);
            });
        }
        process.start(QStringLiteral(SOLVANTA_STAGE_DIR "/solvanta"),
                      {u"--copia-sul-server"_s, m_source.path(), u"--server"_s, m_db.uri()});
        ASSERT_TRUE(process.waitForFinished(60000));
        // Permissions are restored before any check, so a failing expectation still leaves a
        // readable file for the next case and the final copy.
        QFile::setPermissions(path, permissions);
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), 1) << path.toStdString() << ": " << err.toStdString();
        EXPECT_TRUE(err.startsWith(u"Attenzione: impossibile leggere il file %1 ("_s.arg(path))) << err.toStdString();
        EXPECT_TRUE(err.endsWith(u"; nulla è stato copiato.\n"_s)) << err.toStdString();
        // After each refused run the database still has no row, so every case starts from an empty
        // database.
        EXPECT_EQ(rowsIn(m_db), 0) << path.toStdString();
    }
    // Copying the restored folder succeeds, so none of the failed runs left anything in the
    // database that would block a copy.
    EXPECT_EQ(copyIn().exitCode, 0);
}

// The connection ended by the server while the cards stream in: the copy fails, the database
// holds nothing, and the next copy starts afresh.
TEST_F(ServerCopy, AConnectionEndedMidCopyLeavesTheDatabaseAsBefore)
{
    // Enough cards that the COPY into schede lasts long enough to be caught while it runs.
    constexpr int kCards = 20000;
    {
        // A file that does not exist yet, so the 20000 identical cards are written from its start.
        TRecordFile file(employeeArchivePath(), TSchedaDipendente::kSize);
        TSchedaDipendente record = card(u"Verdi Mario"_s, u"VRDMRA80A01H501U"_s, u"Note"_s);
        for (int i = 0; i < kCards; ++i)
            file.write(record);
        file.close();
    }
    QProcess process;
    process.setProcessEnvironment(programEnvironment());
    process.start(QStringLiteral(SOLVANTA_STAGE_DIR "/solvanta"),
                  {u"--copia-sul-server"_s, m_source.path(), u"--server"_s, m_db.uri()});
    ASSERT_TRUE(process.waitForStarted());
    // Caught while its COPY is under way, held still, and cut off by a colleague's connection.
    qint64 backend = 0;
    QElapsedTimer waited;
    waited.start();
    // Polls every 2 ms, for up to 30 s, for a backend of this database running a query that starts
    // with COPY into schede. The test's own connection is excluded, and coalesce gives 0 while
    // none is found. If the program exits first, the loop stops and the assertion below fails.
    while (backend == 0 && waited.elapsed() < 30000 && process.state() == QProcess::Running) {
        backend = m_db.value(u"SELECT coalesce(max(pid), 0) FROM pg_stat_activity WHERE datname = '%1' "
                             "AND query LIKE 'COPY \"schede\"%' AND pid <> pg_backend_pid()"_s
                                 .arg(m_db.name()))
                      .toLongLong();
        QThread::msleep(2);
    }
    ASSERT_NE(backend, 0) << "the copy was not caught in its COPY";
    ::kill(pid_t(process.processId()), SIGSTOP);
    EXPECT_TRUE(m_db.value(u"SELECT pg_terminate_backend(%1)"_s.arg(backend)).toBool());
    ::kill(pid_t(process.processId()), SIGCONT);
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.startsWith(u"Attenzione: la copia sul server non è riuscita: "_s)) << err.toStdString();
    EXPECT_TRUE(err.endsWith(u"Nulla è stato copiato.\n"_s)) << err.toStdString();
    // Nothing from the interrupted copy was committed to any table.
    EXPECT_EQ(rowsIn(m_db), 0);

    // Many records: the copy says how far it has got.
    const ProgramRun again = copyIn();
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.startsWith(u"Avanzamento: 10% ("_s)) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains(u"Copiate %1 schede"_s.arg(kCards))) << again.out.toStdString();
    EXPECT_EQ(m_db.value(u"SELECT count(*) FROM schede"_s).toInt(), kCards);
}

} // namespace
