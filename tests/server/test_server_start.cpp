// The program itself started on a server: --server with the installation check's login
// (--prova-accesso), without a display of its own (Qt's offscreen platform).
#include "server/Schema.h"
#include "support/TestServer.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace solvanta;
using namespace solvanta::test;
using namespace Qt::StringLiterals;

namespace {

TEST(ServerStart, TheProgramLogsInOnTheServerItIsGiven)
{
    TestDatabase db;
    const server::Prepared prepared = server::prepareServer(db.uri());
    ASSERT_TRUE(prepared.ok) << prepared.error.toStdString();
    const QString clerk = db.createLogin(server::kClerksRole, u"Avvio-1"_s);
    const QString host = QUrlQuery(QUrl(testServerUri())).queryItemValue(u"host"_s);
    struct Case {
        const char* what;
        QString password;
        int exitCode;
        QString out;
        QString err;
    };
    const Case cases[] = {
        {"good password", u"Avvio-1"_s, 0, u"Accesso riuscito: Archivio: %1 su %2\n"_s.arg(db.name(), host), {}},
        {"wrong password", u"Avvio-2"_s, 1, {}, u"Attenzione: password errata.\nAccesso non riuscito\n"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = runProgram({u"--server"_s, db.uri(clerk), u"--prova-accesso"_s, c.password,
                                           u"-platform"_s, u"offscreen"_s});
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, c.out);
        // Qt's own notes on the offscreen platform aside.
        EXPECT_TRUE(run.err.endsWith(c.err)) << run.err.toStdString();
    }
}

} // namespace
