// A second program instance on the server, for the tests that need two real processes:
//   server_child hold-planner <uri> <codice fiscale> <year> <opened, ISO>
//                                             takes the planner lock of the year; prints
//                                             "held" or "busy;<user>;<computer>;<since ISO>",
//                                             then keeps it until its standard input ends
//   server_child read-then-save <uri> <position> <name>
//                                             reads card <position>, prints "read", waits for
//                                             a line on its standard input, then saves the
//                                             card as shown with the name; prints "written"
//                                             or "changed;<stored name>"
//   server_child save-planner <uri> <codice fiscale> <year> <day text>
//                                             as a calendar: takes the lock, saves the year
//                                             with <day text> on 1 January; prints "saved"
//                                             or "failed;<cause>", then reads the year again
//                                             (connecting anew if it must) and prints
//                                             "now;<text of 1 January>" or "failed;<cause>"
//   server_child append-cards <uri> <count> <name prefix>
//                                             appends cards "<prefix> <n>", each with a work-log
//                                             entry, as the card screen does; prints "done"
// Every line is flushed at once; exit 0 unless the arguments or the connection are wrong.
#include "server/Connection.h"
#include "server/ServerStore.h"
#include "storage/DayTable.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>
#include <iostream>
#include <string>

using namespace solvanta;

namespace {

void say(const QString& line)
{
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

std::unique_ptr<server::ServerStore> openStore(const QString& uri)
{
    server::Connected connected = server::connect(uri);
    if (!connected.connection) {
        std::fprintf(stderr, "%s\n", qPrintable(connected.reason));
        return nullptr;
    }
    return server::ServerStore::open(std::move(connected.connection), uri);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3)
        return 2;
    const QString command = args.at(1);
    const std::unique_ptr<server::ServerStore> store = openStore(args.at(2));
    if (!store)
        return 3;
    if (command == u"hold-planner" && args.size() == 6) {
        const std::unique_ptr<PlannerLease> lease = store->lockPlanner(
            args.at(3), args.at(4).toInt(), QDateTime::fromString(args.at(5), Qt::ISODate));
        if (lease->state() == PlannerLease::State::Held) {
            say(QStringLiteral("held"));
        } else {
            const LockHolder holder = lease->holder();
            say(QStringLiteral("busy;%1;%2;%3").arg(holder.user, holder.computer, holder.since.toString(Qt::ISODate)));
        }
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        return 0;
    }
    if (command == u"read-then-save" && args.size() == 5) {
        const StoredCard shown = store->card(args.at(3).toLongLong());
        say(QStringLiteral("read"));
        std::string line;
        std::getline(std::cin, line);
        TSchedaDipendente card = shown.record;
        card.setText(emp::Dipendente, args.at(4));
        const SaveOutcome saved = store->saveCard(shown.position, card, shown.revision, {});
        if (saved.result == SaveOutcome::Result::Written) {
            say(QStringLiteral("written"));
        } else {
            TSchedaDipendente stored;
            stored.bytes() = saved.stored;
            say(QStringLiteral("changed;%1").arg(stored.text(emp::Dipendente)));
        }
        return 0;
    }
    if (command == u"save-planner" && args.size() == 6) {
        const QString codFisc = args.at(3);
        const int year = args.at(4).toInt();
        const std::unique_ptr<PlannerLease> lease = store->lockPlanner(codFisc, year, QDateTime::currentDateTime());
        TSchedaPlanning record;
        try {
            store->readPlanner(codFisc, year, record);
            record.setText(plan::CodFisc, codFisc);
            record.setText(TSchedaPlanning::dayField(dayPosition(1, 1)), args.at(5));
            store->writePlanner(codFisc, year, record);
            say(QStringLiteral("saved"));
        } catch (const ArchiveError& error) {
            say(QStringLiteral("failed;%1").arg(error.cause()));
        }
        try {
            TSchedaPlanning now;
            store->readPlanner(codFisc, year, now);
            say(QStringLiteral("now;%1").arg(now.text(TSchedaPlanning::dayField(dayPosition(1, 1)))));
        } catch (const ArchiveError& error) {
            say(QStringLiteral("failed;%1").arg(error.cause()));
        }
        return 0;
    }
    if (command == u"append-cards" && args.size() == 5) {
        for (int n = 1; n <= args.at(3).toInt(); ++n) {
            TSchedaDipendente card;
            card.setText(emp::Dipendente, QStringLiteral("%1 %2").arg(args.at(4)).arg(n));
            const SaveOutcome saved = store->saveCard(0, card, {}, {});
            TSchedaLavoro entry;
            entry.setText(lav::Attivita, card.text(emp::Dipendente));
            store->saveWorkEntry(saved.position, 0, entry, {});
        }
        say(QStringLiteral("done"));
        return 0;
    }
    return 2;
}
