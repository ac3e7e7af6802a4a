// The change log on a real server: changes made by another program (psql, as a clerk) are
// logged with the user, the computer and only the columns that changed; a change that changes
// nothing is not; no clerk can touch the log; each statement is announced once; a copy of a
// folder is one row per table.
#include "server/Connection.h"
#include "server/Schema.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/TRecordFile.h"
#include "support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

using namespace solvanta;
using namespace solvanta::server;
using namespace solvanta::test;
using namespace Qt::StringLiterals;

// The constructor prepares the schema and, through the admin connection, seeds two cards (the
// second without a codice fiscale), three work entries and a saved planner. It then creates a
// clerk login for psql and the tests.
class ChangeLog : public ::testing::Test {
protected:
    ChangeLog()
    {
        const Prepared prepared = prepareServer(m_db.admin());
        EXPECT_TRUE(prepared.ok) << prepared.error.toStdString();
        m_db.exec(u"INSERT INTO schede (posizione, dipendente, cod_fisc) VALUES "
                  "(1, 'Rossi Anna', 'RSSNNA80A41H501X'), (2, 'Verdi Luca', '')"_s);
        m_db.exec(u"INSERT INTO lavori (posizione_scheda, posizione, data, attivita) VALUES "
                  "(1, 1, '02/01/2024', 'Inventario'), (1, 2, '03/01/2024', 'Consegna'), (2, 1, '04/01/2024', 'Corso')"_s);
        m_db.exec(u"INSERT INTO planning (cod_fisc, anno, salvato) VALUES ('RSSNNA80A41H501X', 2024, true)"_s);
        // m_clerk holds the login's user name, which loggedAfter requires on every row it reads.
        m_clerk = m_db.createLogin(kClerksRole, u"pw-impiegata"_s);
    }

    // Runs one statement with psql as the clerk; psql names itself as the computer.
    QString psql(const QString& sql)
    {
        QProcess process;
        process.setProcessEnvironment(programEnvironment());
        // -X skips psql's startup file and -q keeps it quiet. ON_ERROR_STOP=1 makes a failing
        // statement end psql with a non-zero exit code. The address carries the clerk's user and
        // password.
        process.start(u"psql"_s, {m_db.uri(m_clerk, u"pw-impiegata"_s), u"-X"_s, u"-q"_s, u"-v"_s,
                                  u"ON_ERROR_STOP=1"_s, u"-c"_s, sql});
        EXPECT_TRUE(process.waitForFinished(30000));
        // Returns an empty string on success and psql's error text otherwise, so an ASSERT_EQ
        // against QString() prints the error.
        return process.exitCode() == 0 ? QString() : QString::fromLocal8Bit(process.readAllStandardError());
    }

    // Returns 0 on an empty log, so every row counts as "after" it.
    qint64 lastId() { return m_db.value(u"SELECT coalesce(max(id), 0) FROM registro_modifiche"_s).toLongLong(); }

    // The rows logged after id, one text each: table, action, key, before and after.
    QStringList loggedAfter(qint64 id)
    {
        QStringList rows;
        QSqlQuery query(m_db.admin());
        // prima and dopo are shown as text, with '-' for null. Insertions therefore show '-'
        // before, and deletions show '-' after.
        EXPECT_TRUE(query.exec(u"SELECT tabella || ' | ' || azione || ' | ' || chiave || ' | ' || "
                               "coalesce(prima::text, '-') || ' | ' || coalesce(dopo::text, '-'), utente, computer "
                               "FROM registro_modifiche WHERE id > %1 ORDER BY id"_s.arg(id)));
        while (query.next()) {
            rows << query.value(0).toString();
            // Every row after id must carry the clerk as user and psql as computer.
            EXPECT_EQ(query.value(1).toString(), m_clerk);
            EXPECT_EQ(query.value(2).toString(), u"psql"_s);
        }
        return rows;
    }

    TestDatabase m_db;
    QString m_clerk;
};

TEST_F(ChangeLog, ChangesMadeWithAnotherProgramAreLoggedColumnByColumn)
{
    struct Case {
        const char* sql;
        QStringList logged;
    };
    // The cases run in order on the rows left by the ones before. A card's key is its codice
    // fiscale, or its position when that is empty, hence "2". A work entry's key is its card's
    // codice fiscale, so card 1's two entries log identical lines. A day's key is codice fiscale
    // plus dd/mm/yyyy. A photo logs its size and md5 instead of bytes. Updates log only changed
    // columns; insertions and deletions log the whole row.
    const Case cases[] = {
        {"UPDATE schede SET note = 'Part-time', versione = versione + 1 WHERE posizione = 1",
         {u"schede | modifica | RSSNNA80A41H501X | {\"note\": \"\"} | {\"note\": \"Part-time\"}"_s}},
        // Nothing changed but the version: nothing logged.
        {"UPDATE schede SET note = note, versione = versione + 1", {}},
        {"UPDATE schede SET reparto = 'Vendite', iban = 'IT60X0542811101000000123456' WHERE posizione = 2",
         {u"schede | modifica | 2 | {\"iban\": \"\", \"reparto\": \"\"} | "
          "{\"iban\": \"IT60X0542811101000000123456\", \"reparto\": \"Vendite\"}"_s}},
        {"INSERT INTO giorni_ferie (cod_fisc, anno, giorno, testo) VALUES ('RSSNNA80A41H501X', 2024, '2024-08-12', "
         "'Ferie'), ('RSSNNA80A41H501X', 2024, '2024-08-13', 'Ferie')",
         {u"giorni_ferie | inserimento | RSSNNA80A41H501X 12/08/2024 | - | {\"anno\": 2024, \"testo\": \"Ferie\", "
          "\"giorno\": \"2024-08-12\", \"cod_fisc\": \"RSSNNA80A41H501X\"}"_s,
          u"giorni_ferie | inserimento | RSSNNA80A41H501X 13/08/2024 | - | {\"anno\": 2024, \"testo\": \"Ferie\", "
          "\"giorno\": \"2024-08-13\", \"cod_fisc\": \"RSSNNA80A41H501X\"}"_s}},
        // One statement over both days: only the day whose text changed.
        {"UPDATE giorni_ferie SET testo = CASE giorno WHEN '2024-08-13' THEN 'Permesso' ELSE testo END",
         {u"giorni_ferie | modifica | RSSNNA80A41H501X 13/08/2024 | {\"testo\": \"Ferie\"} | "
          "{\"testo\": \"Permesso\"}"_s}},
        // A key that changes reads as one day removed and another added.
        {"UPDATE giorni_ferie SET giorno = '2024-08-14' WHERE giorno = '2024-08-12'",
         {u"giorni_ferie | cancellazione | RSSNNA80A41H501X 12/08/2024 | {\"anno\": 2024, \"testo\": \"Ferie\", "
          "\"giorno\": \"2024-08-12\", \"cod_fisc\": \"RSSNNA80A41H501X\"} | -"_s,
          u"giorni_ferie | inserimento | RSSNNA80A41H501X 14/08/2024 | - | {\"anno\": 2024, \"testo\": \"Ferie\", "
          "\"giorno\": \"2024-08-14\", \"cod_fisc\": \"RSSNNA80A41H501X\"}"_s}},
        {"DELETE FROM giorni_ferie WHERE giorno = '2024-08-13'",
         {u"giorni_ferie | cancellazione | RSSNNA80A41H501X 13/08/2024 | {\"anno\": 2024, \"testo\": \"Permesso\", "
          "\"giorno\": \"2024-08-13\", \"cod_fisc\": \"RSSNNA80A41H501X\"} | -"_s}},
        {"UPDATE lavori SET luogo = 'Verona' WHERE posizione_scheda = 1",
         {u"lavori | modifica | RSSNNA80A41H501X | {\"luogo\": \"\"} | {\"luogo\": \"Verona\"}"_s,
          u"lavori | modifica | RSSNNA80A41H501X | {\"luogo\": \"\"} | {\"luogo\": \"Verona\"}"_s}},
        {"INSERT INTO saldi_ferie (cod_fisc, anno, spettanti) VALUES ('RSSNNA80A41H501X', 2025, 26)",
         {u"saldi_ferie | inserimento | RSSNNA80A41H501X 2025 | - | {\"anno\": 2025, \"cod_fisc\": "
          "\"RSSNNA80A41H501X\", \"spettanti\": 26.0, \"residuo_ap\": null}"_s}},
        {"INSERT INTO foto (posizione, contenuto) VALUES (1, 'abc'::bytea)",
         {u"foto | inserimento | RSSNNA80A41H501X | - | {\"contenuto\": \"3 byte, md5 "
          "900150983cd24fb0d6963f7d28e17f72\", \"posizione\": 1}"_s}},
        {"INSERT INTO chiusure (giorno, mese, nome) VALUES (14, 8, 'Ponte')",
         {u"chiusure | inserimento | 14/08 | - | {\"id\": 1, \"anno\": null, \"mese\": 8, \"nome\": \"Ponte\", "
          "\"giorno\": 14}"_s}},
    };
    for (const Case& c : cases) {
        // Each statement's rows are read from just past the log's highest id before it ran.
        const qint64 before = lastId();
        ASSERT_EQ(psql(QString::fromLatin1(c.sql)), QString()) << c.sql;
        EXPECT_EQ(loggedAfter(before), c.logged) << c.sql;
    }
}

TEST_F(ChangeLog, NoClerkCanChangeTheLog)
{
    // A clerk's change first makes sure the log has rows, so an unchanged count at the end shows
    // that nothing was deleted.
    ASSERT_EQ(psql(u"UPDATE schede SET note = 'x' WHERE posizione = 1"_s), QString());
    const qint64 rows = m_db.value(u"SELECT count(*) FROM registro_modifiche"_s).toLongLong();
    ASSERT_GT(rows, 0);
    const QString reader = m_db.createLogin(kReadersRole, u"pw-consulta"_s);
    // Both the clerk and a reader connect through the program's own connect. Each may read the
    // log, but all four write forms, TRUNCATE included, must fail with permission denied.
    for (const auto& [user, password] : {std::pair{m_clerk, u"pw-impiegata"_s}, std::pair{reader, u"pw-consulta"_s}}) {
        Connected connected = connect(m_db.uri(), user, password);
        ASSERT_TRUE(connected.connection) << connected.reason.toStdString();
        QSqlQuery query(connected.connection->db());
        EXPECT_TRUE(query.exec(u"SELECT count(*) FROM registro_modifiche"_s)) << query.lastError().text().toStdString();
        for (const char* sql : {"DELETE FROM registro_modifiche",
                                "UPDATE registro_modifiche SET utente = 'altri'",
                                "INSERT INTO registro_modifiche (tabella, azione) VALUES ('schede', 'modifica')",
                                "TRUNCATE registro_modifiche"}) {
            EXPECT_FALSE(query.exec(QString::fromLatin1(sql))) << user.toStdString() << ": " << sql;
            EXPECT_TRUE(query.lastError().text().contains(u"permission denied"_s))
                << sql << ": " << query.lastError().text().toStdString();
        }
    }
    // The log still has exactly the rows it had before the attempts.
    EXPECT_EQ(m_db.value(u"SELECT count(*) FROM registro_modifiche"_s).toLongLong(), rows);
}

// A colleague's statement is announced once per table at its commit, however many rows it
// touched.
TEST_F(ChangeLog, EachStatementIsAnnouncedOnce)
{
    // The listener is a clerk connection subscribed to the solvanta channel. Each notification's
    // payload is a table name, collected in heard.
    Connected listener = connect(m_db.uri(), m_clerk, u"pw-impiegata"_s);
    ASSERT_TRUE(listener.connection);
    QSqlDriver* driver = listener.connection->db().driver();
    ASSERT_TRUE(driver->subscribeToNotification(u"solvanta"_s));
    QStringList heard;
    QObject::connect(driver, &QSqlDriver::notification,
                     [&heard](const QString&, QSqlDriver::NotificationSource, const QVariant& payload) {
                         heard << payload.toString();
                     });
    // One transaction with two statements on lavori (one of them touching every row) and one on
    // schede, so exactly one notification per table is expected.
    ASSERT_EQ(psql(u"BEGIN; UPDATE lavori SET orario = '8-12'; DELETE FROM lavori WHERE posizione = 2; "
                   "UPDATE schede SET note = 'x'; COMMIT"_s),
              QString());
    QElapsedTimer waited;
    waited.start();
    // Notifications arrive through the event loop, so events are pumped until two have been heard
    // or 2 s pass.
    while (waited.elapsed() < 2000 && heard.size() < 2)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Time for a third, which must not come.
    QElapsedTimer grace;
    grace.start();
    while (grace.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The server folds identical notifications of one transaction into one.
    EXPECT_EQ(heard, (QStringList{u"lavori"_s, u"schede"_s}));
}

TEST_F(ChangeLog, AFolderCopiedInIsOneRowPerTable)
{
    // A separate database and folder keep the fixture's seeded rows out, so the log holds only
    // what the copy wrote.
    TestDatabase db;
    ASSERT_TRUE(prepareServer(db.admin()).ok);
    QTemporaryDir folder;
    // Points the path helpers at the new folder while it is filled. It is unset before the run
    // because the program gets the folder as an argument.
    setDataFolder(folder.path());
    {
        TRecordFile file(employeeArchivePath(), TSchedaDipendente::kSize);
        TSchedaDipendente record;
        // 50 cards differing only in name.
        for (int i = 0; i < 50; ++i) {
            record.setText(emp::Dipendente, u"Dipendente %1"_s.arg(i));
            file.write(record);
        }
        file.close();
    }
    QDir().mkpath(attachmentsFolder());
    QFile attachment(attachmentPath(u"contratto.pdf"_s));
    ASSERT_TRUE(attachment.open(QIODevice::WriteOnly));
    attachment.write("%PDF");
    attachment.close();
    setDataFolder({});
    const ProgramRun run = runProgram({u"--copia-sul-server"_s, folder.path(), u"--server"_s, db.uri()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QSqlQuery query(db.admin());
    // dopo ->> 'righe' reads the row count stored in each table's single log row. utente is the
    // user the copy connected as.
    ASSERT_TRUE(query.exec(u"SELECT tabella, azione, dopo ->> 'righe', utente FROM registro_modifiche ORDER BY id"_s));
    QStringList rows;
    while (query.next())
        rows << QStringList{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                            query.value(3).toString()}
                    .join(u' ');
    // Tables with nothing copied get no row. Both rows are "inserimento", with counts of 50 and 1.
    EXPECT_EQ(rows, (QStringList{u"schede inserimento 50 postgres"_s, u"allegati inserimento 1 postgres"_s}));
    // Logging record by record is back for the next change.
    db.exec(u"UPDATE schede SET note = 'x' WHERE posizione = 3"_s);
    // Three rows means the two copy rows plus one row for the single updated card.
    EXPECT_EQ(db.value(u"SELECT count(*) FROM registro_modifiche"_s).toInt(), 3);
}

} // namespace
