#pragma once
// The throw-away PostgreSQL that ./test.sh starts (tools/pg-test-server.sh) and names in
// SOLVANTA_TEST_SERVER. A test that needs it fails when it is missing: it is never skipped.
// Each test works in a database of its own, and its login roles are its own too.
#include <QProcess>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

namespace solvanta::server {
class Connection;
}

namespace solvanta::test {

// The superuser's address of the server's postgres database; empty, with a failure
// recorded, when the variable is missing.
QString testServerUri();

// A fresh database, dropped at the end of the test.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return m_name; }
    // The address of this database for a user (the superuser when empty).
    QString uri(const QString& user = {}, const QString& password = {}) const;
    // The superuser's connection to it, opened on first use.
    QSqlDatabase& admin();
    // One value of a query run as the superuser; the test fails on an error.
    QVariant value(const QString& sql);
    void exec(const QString& sql);
    // A new login role, member of group, with this password; dropped with the database.
    QString createLogin(const QString& group, const QString& password);

private:
    QString m_name;
    QStringList m_roles;
    std::unique_ptr<server::Connection> m_admin;
};

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};
// Runs the program (build/Solvanta/solvanta) without a display and waits for it.
ProgramRun runProgram(const QStringList& arguments, int timeoutMs = 120000);
// The program's environment for a test: no display, settings in a temporary place.
QProcessEnvironment programEnvironment();

} // namespace solvanta::test
