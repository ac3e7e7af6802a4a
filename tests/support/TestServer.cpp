/*
 * Gives each database test a database of its own on the test server, and runs the built program as
 * a child process. TestDatabase creates its database through a superuser connection to the server
 * address. It opens a superuser connection to that database only when admin() is first called. On
 * destruction it closes that connection, then drops the database and each login role it created.
 * Every failure is recorded as a test failure instead of being thrown, so callers get empty values
 * and carry on.
 */
#include "support/TestServer.h"

#include "server/Connection.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include <gtest/gtest.h>

namespace solvanta::test {
namespace {

// Names unique to this test program, so parallel test programs never meet.
QString uniqueName(const QString& kind)
{
    // The process id keeps names apart across test programs running at once, and the counter keeps
    // them apart within one program. The second call in process 4321 with kind db gives
    // t4321_2_db.
    static int counter = 0;
    return QStringLiteral("t%1_%2_%3").arg(QCoreApplication::applicationPid()).arg(++counter).arg(kind);
}

} // namespace

QString testServerUri()
{
    const QString uri = qEnvironmentVariable("SOLVANTA_TEST_SERVER");
    if (uri.isEmpty())
        ADD_FAILURE() << "SOLVANTA_TEST_SERVER is not set: run ./test.sh, or eval \"$(tools/pg-test-server.sh "
                         "start)\" before ctest";
    return uri;
}

TestDatabase::TestDatabase()
    : m_name(uniqueName(QStringLiteral("db")))
{
    server::Connected connected = server::connect(testServerUri());
    if (!connected.connection) {
        ADD_FAILURE() << "no test server: " << connected.reason.toStdString();
        return;
    }
    QSqlQuery query(connected.connection->db());
    // The name is placed in the statement unquoted. uniqueName builds it only from a lowercase
    // letter, digits, underscores and the kind.
    if (!query.exec(QStringLiteral("CREATE DATABASE %1").arg(m_name)))
        ADD_FAILURE() << query.lastError().text().toStdString();
}

TestDatabase::~TestDatabase()
{
    // The connection to this database is closed first, so this object holds no session on the
    // database it is about to drop.
    m_admin.reset();
    server::Connected connected = server::connect(testServerUri());
    if (!connected.connection)
        return;
    QSqlQuery query(connected.connection->db());
    // Roles are dropped after the database because the database has to go first.
    if (!query.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name)))
        ADD_FAILURE() << query.lastError().text().toStdString();
    for (const QString& role : m_roles) {
        if (!query.exec(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role)))
            ADD_FAILURE() << query.lastError().text().toStdString();
    }
}

QString TestDatabase::uri(const QString& user, const QString& password) const
{
    QUrl url(testServerUri());
    // Only the path changes, to this database's name. The host, port and the other query items of
    // the server address stay as they are.
    url.setPath(u'/' + m_name);
    QUrlQuery query(url);
    if (!user.isEmpty()) {
        // Any existing user item is removed, so the given user replaces the superuser instead of
        // sitting beside it.
        query.removeAllQueryItems(QStringLiteral("user"));
        query.addQueryItem(QStringLiteral("user"), user);
    }
    if (!password.isEmpty())
        query.addQueryItem(QStringLiteral("password"), password);
    url.setQuery(query);
    return url.toString();
}

QSqlDatabase& TestDatabase::admin()
{
    if (!m_admin) {
        server::Connected connected = server::connect(uri());
        if (!connected.connection) {
            ADD_FAILURE() << connected.reason.toStdString();
            // Returns one default, unopened handle shared by every failing call, so the caller
            // still gets a reference; queries through it fail and record their own failures.
            static QSqlDatabase none;
            return none;
        }
        m_admin = std::move(connected.connection);
    }
    return m_admin->db();
}

QVariant TestDatabase::value(const QString& sql)
{
    QSqlQuery query(admin());
    if (!query.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    // Returns only the first column of the first row. A query that returns no row gives a null
    // QVariant.
    return query.next() ? query.value(0) : QVariant();
}

void TestDatabase::exec(const QString& sql)
{
    QSqlQuery query(admin());
    if (!query.exec(sql))
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
}

QString TestDatabase::createLogin(const QString& group, const QString& password)
{
    const QString role = uniqueName(QStringLiteral("utente"));
    exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE %3").arg(role, password, group));
    // Remembered so that the destructor drops the role after the database.
    m_roles << role;
    return role;
}

QProcessEnvironment programEnvironment()
{
    // A single static directory for the whole test program, so every program run shares one
    // settings location until the test program ends.
    static QTemporaryDir config;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing these variables means none of the parent's display or platform choice reaches the
    // child.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    return env;
}

ProgramRun runProgram(const QStringList& arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(programEnvironment());
    process.start(QStringLiteral(SOLVANTA_STAGE_DIR "/solvanta"), arguments);
    ProgramRun run;
    // On timeout the child is killed and waited for, so the output read below is complete and the
    // exit status shows a crash.
    if (!process.waitForFinished(timeoutMs)) {
        ADD_FAILURE() << "solvanta " << arguments.join(u' ').toStdString() << " did not end";
        process.kill();
        process.waitForFinished();
    }
    // -1 marks a crash or a kill, the same way as in ChildRun.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

} // namespace solvanta::test
