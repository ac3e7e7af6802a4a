// The database side on a real server: connecting as real login roles, preparing an empty,
// an older, an already prepared and a newer database with the program itself, and the grants
// that keep a consultation login from writing.
#include "storage/PlannerRecord.h"
#include "server/Connection.h"
#include "server/Schema.h"
#include "storage/EmployeeRecord.h"
#include "support/TestServer.h"
#include "worklog/WorkLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSysInfo>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

using namespace solvanta;
using namespace solvanta::server;
using namespace solvanta::test;
using namespace Qt::StringLiterals;

// Counts the tables in the public schema through pg_tables. The preparation tests use it to see
// that a second run adds no table and a failed run leaves only the table that was there before.
int tableCount(TestDatabase& db)
{
    return db.value(u"SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"_s).toInt();
}

// Each case connects with an address, user and password. It checks three things: the kind of
// failure, that a connection object comes back exactly when there is no failure, and that the
// reason names the part that went wrong.
TEST(ServerConnection, LoginsAndAddresses)
{
    TestDatabase db;
    // A login that is a member of PostgreSQL's read-all role. It is enough to open a session, and
    // is not a member of the program's own roles.
    const QString clerk = db.createLogin(u"pg_read_all_data"_s, u"segreta"_s);
    struct Case {
        const char* what;
        QString uri;
        QString user;
        QString password;
        // The failure kind that connect() must report for this case.
        ConnectFailure failure;
        // Text that the reason must contain, such as the unknown user's name or the missing socket
        // directory.
        const char* reasonHas;
    };
    // The unknown-database address is the test address with its database name replaced. The
    // no-server case points the socket host at a directory that does not exist.
    const Case cases[] = {
        {"user and password given", db.uri(), clerk, u"segreta"_s, ConnectFailure::None, ""},
        {"password in the address", db.uri(clerk, u"segreta"_s), {}, {}, ConnectFailure::None, ""},
        {"wrong password", db.uri(), clerk, u"sbagliata"_s, ConnectFailure::Authentication, "password"},
        {"no password at all", db.uri(clerk), {}, {}, ConnectFailure::Authentication, "password"},
        {"unknown user", db.uri(), u"nessuno_cosi"_s, u"x"_s, ConnectFailure::Authentication, "nessuno_cosi"},
        {"unknown database", db.uri().replace(db.name(), u"non_esiste"_s), {}, {}, ConnectFailure::Other,
         "non_esiste"},
        {"no server there", u"postgresql:///postgres?host=/nonexistent"_s, {}, {}, ConnectFailure::Other,
         "/nonexistent"},
        {"not an address", u"postgresql://[::1"_s, {}, {}, ConnectFailure::BadAddress, "non valido"},
    };
    for (const Case& c : cases) {
        const Connected connected = connect(c.uri, c.user, c.password);
        EXPECT_EQ(connected.failure, c.failure) << c.what << ": " << connected.reason.toStdString();
        // Every non-None failure must come back without a connection, so a caller can test either
        // field.
        EXPECT_EQ(connected.connection != nullptr, c.failure == ConnectFailure::None) << c.what;
        EXPECT_TRUE(connected.reason.contains(QLatin1String(c.reasonHas))) << c.what << ": "
                                                                            << connected.reason.toStdString();
    }
}

// Besides the login, it checks the session settings: application_name is the computer's host name
// and search_path is public. It also checks the two text helpers.
TEST(ServerConnection, NamesTheComputerAndTheUser)
{
    TestDatabase db;
    const QString clerk = db.createLogin(u"pg_read_all_data"_s, u"segreta"_s);
    // The address's own user gives way to the one typed at login.
    Connected connected = connect(db.uri(u"postgres"_s), clerk, u"segreta"_s);
    // ASSERT rather than EXPECT, because every later line dereferences the connection.
    ASSERT_TRUE(connected.connection) << connected.reason.toStdString();
    EXPECT_EQ(connected.connection->userName(), clerk);
    EXPECT_EQ(connected.connection->databaseName(), db.name());
    QSqlQuery query(connected.connection->db());
    ASSERT_TRUE(query.exec(u"SELECT current_setting('application_name'), current_setting('search_path')"_s));
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), QSysInfo::machineHostName());
    EXPECT_EQ(query.value(1).toString(), u"public"_s);
    EXPECT_EQ(userOfAddress(db.uri(u"anna"_s)), u"anna"_s);
    // connectFailureText puts the warning prefix in front of the server's text. In the next case,
    // "\n\t" becomes one space and the trailing newline is dropped: "...directory\n\tIs the server
    // running?\n" ends as "...directory Is the server running?".
    EXPECT_EQ(connectFailureText(u"timeout expired."_s), u"Attenzione: impossibile collegarsi al server: timeout expired."_s);
    EXPECT_EQ(connectFailureText(u"connection to server failed: No such file or directory\n\tIs the server running?\n"_s),
              u"Attenzione: impossibile collegarsi al server: connection to server failed: No such file or directory "
              "Is the server running?"_s);
}

// Runs the program itself twice on an empty database. The first run creates the schema, its
// version row and the two group roles. The second run must report that everything already exists
// and change nothing.
TEST(ServerSchema, PrepareServerCreatesThenFindsNothingToDo)
{
    TestDatabase db;
    ProgramRun first = runProgram({u"--prepara-server"_s, db.uri()});
    EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.err.isEmpty()) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(u"schema creato (versione %1)"_s.arg(kSchemaVersion))) << first.out.toStdString();
    EXPECT_EQ(db.value(u"SELECT max(versione) FROM versione_schema"_s).toInt(), kSchemaVersion);
    // Both roles must exist and be unable to log in, so they serve only as groups that real logins
    // join.
    for (const QString& role : {kClerksRole, kReadersRole})
        EXPECT_EQ(db.value(u"SELECT count(*) FROM pg_roles WHERE rolname = '%1' AND NOT rolcanlogin"_s.arg(role)).toInt(), 1)
            << role.toStdString();
    const int tables = tableCount(db);
    // A lower bound only; the exact number is kept to compare with the second run.
    EXPECT_GE(tables, 10);

    ProgramRun again = runProgram({u"--prepara-server"_s, db.uri()});
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(u"schema già alla versione %1"_s.arg(kSchemaVersion))) << again.out.toStdString();
    EXPECT_TRUE(again.out.contains(u"il ruolo solvanta_impiegati esiste già"_s)) << again.out.toStdString();
    EXPECT_EQ(tableCount(db), tables);
    // The number of version rows equals kSchemaVersion both before and after the second run, so
    // the run that found nothing to do inserted no row.
    EXPECT_EQ(db.value(u"SELECT count(*) FROM versione_schema"_s).toInt(), kSchemaVersion);
}

// The column sizes are the record fields' capacities, so whatever a folder holds fits and
// whatever the database holds goes back into the folder whole.
TEST(ServerSchema, TextColumnsHoldTheRecordFields)
{
    TestDatabase db;
    // The administrator connection prepares at the current version; .ok must be true before the
    // column sizes mean anything.
    ASSERT_TRUE(prepareServer(db.admin()).ok);
    struct Case {
        const char* table;
        const char* column;
        int capacity;
    };
    const RecordLayout& work = workLogLayout();
    const RecordLayout& planner = plannerLayout();
    QList<Case> cases{
        {"lavori", "data", work.capacity(lav::Data)},         {"lavori", "attivita", work.capacity(lav::Attivita)},
        {"lavori", "luogo", work.capacity(lav::Luogo)},       {"lavori", "orario", work.capacity(lav::Orario)},
        {"lavori", "tot_ore", work.capacity(lav::TotOre)},    {"planning", "dipendente", planner.capacity(plan::Dipendente)},
        {"planning", "qualifica", planner.capacity(plan::Qualifica)}, {"planning", "cel", planner.capacity(plan::Cel)},
        {"giorni_ferie", "testo", planner.capacity(plan::FirstDay)},
    };
    // Adds one case per card column, each checked against the employee layout's capacity for the
    // field that the column maps to.
    for (const CardColumn& column : cardColumns())
        cases.append({"schede", column.name, employeeLayout().capacity(column.field)});
    // One card column per employee field, so no field of a card goes unstored.
    EXPECT_EQ(cardColumns().size(), emp::FieldCount);
    for (const Case& c : cases) {
        // character_maximum_length is the declared length of a varchar column, which must equal
        // the field's capacity in the record layout.
        const int size = db.value(u"SELECT character_maximum_length FROM information_schema.columns "
                                  "WHERE table_schema = 'public' AND table_name = '%1' AND column_name = '%2'"_s
                                      .arg(QLatin1String(c.table), QLatin1String(c.column)))
                             .toInt();
        EXPECT_EQ(size, c.capacity) << c.table << "." << c.column;
    }
}

// A table named lavori with a different shape already exists, so creating the schema fails
// part-way. The program must exit 1 with the warning and say that nothing was changed.
TEST(ServerSchema, AFailedPreparationChangesNothing)
{
    TestDatabase db;
    // A table of that name from something else: the creation fails half-way.
    db.exec(u"CREATE TABLE lavori (x integer)"_s);
    const ProgramRun run = runProgram({u"--prepara-server"_s, db.uri()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(u"Attenzione: impossibile preparare il database: "_s)) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(u"Nessuna modifica è stata fatta."_s)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // Exactly one table means only the foreign table survives; no table created before the failure
    // is left behind. The schede check below confirms this for one of them.
    EXPECT_EQ(tableCount(db), 1);
    EXPECT_FALSE(db.value(u"SELECT to_regclass('public.schede') IS NOT NULL"_s).toBool());
}

// Prepares a database in each of four states, checks how checkSchemaVersion classifies it, then
// runs the program's preparation on it.
TEST(ServerSchema, TheProgramWorksOnItsOwnVersionOnly)
{
    struct Case {
        const char* what;
        // For the newer case the database is prepared at the current version and then given a row
        // one version beyond it.
        int stored; // 0: not prepared; -1: one beyond this program's
        SchemaCheck::State state;
        const char* message;
    };
    const Case cases[] = {
        {"not prepared", 0, SchemaCheck::State::Missing, "eseguire solvanta --prepara-server."},
        {"older", kSchemaVersion - 1, SchemaCheck::State::Older, "eseguire solvanta --prepara-server."},
        {"current", kSchemaVersion, SchemaCheck::State::Current, ""},
        {"newer", -1, SchemaCheck::State::Newer, "aggiornare Solvanta."},
    };
    for (const Case& c : cases) {
        if (c.stored == 0 && c.state == SchemaCheck::State::Older)
            continue;
        TestDatabase db;
        if (c.stored != 0) {
            // prepareServer stops at the version given. With kSchemaVersion - 1 this gives the
            // older schema that the program then upgrades.
            ASSERT_TRUE(prepareServer(db.admin(), c.stored < 0 ? kSchemaVersion : c.stored).ok) << c.what;
            if (c.stored < 0)
                db.exec(u"INSERT INTO versione_schema (versione) VALUES (%1)"_s.arg(kSchemaVersion + 1));
        }
        const SchemaCheck check = checkSchemaVersion(db.admin());
        EXPECT_EQ(check.state, c.state) << c.what;
        // Only the current state has an empty message. Every other state starts with the warning
        // prefix and ends with what to do: run the preparation, or update the program.
        if (c.state == SchemaCheck::State::Current) {
            EXPECT_TRUE(check.message.isEmpty()) << check.message.toStdString();
        } else {
            EXPECT_TRUE(check.message.startsWith(u"Attenzione: "_s)) << c.what;
            EXPECT_TRUE(check.message.endsWith(QLatin1String(c.message))) << c.what << ": " << check.message.toStdString();
        }

        // The program brings an older database up to date and leaves a newer one alone.
        const ProgramRun run = runProgram({u"--prepara-server"_s, db.uri()});
        const bool newer = c.state == SchemaCheck::State::Newer;
        // Missing, Older and Current all end in success: created, upgraded, or nothing to do. Only
        // a newer database makes the program exit 1.
        EXPECT_EQ(run.exitCode, newer ? 1 : 0) << c.what << ": " << run.err.toStdString();
        if (c.state == SchemaCheck::State::Older) {
            EXPECT_TRUE(run.out.contains(u"schema aggiornato dalla versione %1 alla %2"_s.arg(c.stored).arg(kSchemaVersion)))
                << run.out.toStdString();
        }
        // Afterwards every database is at the current version, except the newer one, which is left
        // as it was.
        EXPECT_EQ(checkSchemaVersion(db.admin()).state, newer ? SchemaCheck::State::Newer : SchemaCheck::State::Current)
            << c.what;
        if (newer) {
            EXPECT_TRUE(run.err.contains(u"più recente"_s)) << run.err.toStdString();
        }
    }
}

// The database itself keeps a consultation login from writing, whatever program it uses.
TEST(ServerSchema, GrantsMakeConsultationReadOnly)
{
    TestDatabase db;
    ASSERT_TRUE(prepareServer(db.admin()).ok);
    // A card and a planner year are seeded so that the UPDATE has a row to touch and the
    // planning_aperti insert finds a planner id.
    db.exec(u"INSERT INTO schede (posizione, dipendente, cod_fisc) VALUES (1, 'Rossi Anna', 'RSSNNA80A41H501X')"_s);
    db.exec(u"INSERT INTO planning (cod_fisc, anno, salvato) VALUES ('RSSNNA80A41H501X', 2024, true)"_s);
    const QString clerk = db.createLogin(kClerksRole, u"pw-impiegata"_s);
    const QString reader = db.createLogin(kReadersRole, u"pw-consulta"_s);
    Connected asClerk = connect(db.uri(), clerk, u"pw-impiegata"_s);
    Connected asReader = connect(db.uri(), reader, u"pw-consulta"_s);
    ASSERT_TRUE(asClerk.connection) << asClerk.reason.toStdString();
    ASSERT_TRUE(asReader.connection) << asReader.reason.toStdString();
    // The reader can read the version table, so a consultation login passes the start-up version
    // check.
    EXPECT_EQ(checkSchemaVersion(asReader.connection->db()).state, SchemaCheck::State::Current);

    // Whether each login's statement must succeed. Clerks may read and write the data tables but
    // may not truncate, touch the version table, or create or drop tables.
    struct Case {
        const char* sql;
        bool clerkMay;
        bool readerMay;
    };
    const Case cases[] = {
        {"SELECT count(*) FROM schede", true, true},
        {"SELECT count(*) FROM planning_in_uso", true, true},
        {"UPDATE schede SET note = 'x', versione = versione + 1 WHERE posizione = 1", true, false},
        {"INSERT INTO schede (posizione, dipendente) VALUES (2, 'Verdi Luca')", true, false},
        {"INSERT INTO giorni_ferie (cod_fisc, anno, giorno, testo) VALUES ('RSSNNA80A41H501X', 2024, '2024-08-12', "
         "'Ferie')",
         true, false},
        {"INSERT INTO planning (cod_fisc, anno) VALUES ('VRDLCU80A01H501U', 2025)", true, false},
        {"INSERT INTO saldi_ferie (cod_fisc, anno, spettanti) VALUES ('RSSNNA80A41H501X', 2024, 26)", true, false},
        {"INSERT INTO chiusure (giorno, mese, nome) VALUES (14, 8, 'Ponte')", true, false},
        {"INSERT INTO impostazioni (sezione, chiave, valore) VALUES ('Ferie', 'MinimoAnnuale', '10')", true, false},
        {"INSERT INTO planning_aperti (planning_id) SELECT id FROM planning LIMIT 1", true, false},
        {"DELETE FROM giorni_ferie", true, false},
        {"TRUNCATE giorni_ferie", false, false},
        {"INSERT INTO versione_schema (versione) VALUES (99)", false, false},
        {"CREATE TABLE altra (x integer)", false, false},
        {"DROP TABLE lavori", false, false},
    };
    for (const Case& c : cases) {
        // Each statement runs first as the clerk and then as the reader, each in its own session.
        // The clerk's successful writes therefore stay in place for the later cases.
        for (const auto& [connection, allowed, who] : {std::tuple{asClerk.connection.get(), c.clerkMay, "clerk"},
                                                       std::tuple{asReader.connection.get(), c.readerMay, "reader"}}) {
            QSqlQuery query(connection->db());
            const bool done = query.exec(QString::fromLatin1(c.sql));
            EXPECT_EQ(done, allowed) << who << ": " << c.sql << ": " << query.lastError().text().toStdString();
            if (!done) {
                // A refused statement must fail on privileges: "permission denied" for missing
                // grants, "must be owner" for DROP. A refusal caused by a constraint or a syntax
                // error would not count.
                EXPECT_TRUE(query.lastError().text().contains(u"permission denied"_s)
                            || query.lastError().text().contains(u"must be owner"_s))
                    << who << ": " << c.sql << ": " << query.lastError().text().toStdString();
            }
        }
    }
}

} // namespace
