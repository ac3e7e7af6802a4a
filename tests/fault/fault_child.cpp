// Runs one storage operation in a child process that the test has limited (file size
// limit, unprivileged user), so the faults are real ones from the kernel.
//   fault_child append-employee <archive>     exit 0 written, 3 archive error
//   fault_child write-profile <store> <value> exit 0 written, 3 refused
//   fault_child append-cards <archive> <count> <name prefix>
//                                             appends cards "<prefix> <n>" as the card
//                                             screen does; exit 0 all written
//   fault_child daily-copy <data folder> <yyyy-mm-dd>
//                                             exit 0 made, 3 failed
//   fault_child save-planner <file> <day text> [<step>]
//                                             exit 0 saved, 3 archive error; killed by
//                                             SIGKILL right after the given save step
//   fault_child import-csv <data folder> <csv file>
//                                             imports the file as planned; exit 0 imported,
//                                             3 failed and put back, 4 failed and not put
//                                             back, 5 refused before writing
//   fault_child export-staff <data folder> <out folder>
//                                             writes the cards' export and the work log of
//                                             card 1 as CSV into <out folder>; exit 0
//                                             written, 3 archive error, 4 not written
//   fault_child save-card-and-planner <data folder> <text>
//                                             appends a card named <text> as the card
//                                             screen does, then opens the 2024 planner of
//                                             RSSMRA80A01H501U as the calendar does and
//                                             saves <text> on 1 January, keeping the
//                                             other days; prints
//                                             "card=<outcome> planner=<outcome>", each
//                                             written, restoring (refused: a restore is
//                                             under way), busy or error; exit 0
//   fault_child slow-rewrite <data folder> <text> <ms>
//                                             rewrites card 1 with the name <text>; under
//                                             the archive's lock, past the restore check,
//                                             prints "ready" and waits <ms> before writing;
//                                             exit 0 written, 5 restoring, 3 other
//   fault_child restore <data folder> <copy> [<step>]
//                                             restores the copy; killed by SIGKILL right
//                                             after the given restore step; exit 0
//                                             restored, 3 otherwise
//   fault_child balance-csv <data folder> <year>
//                                             prints the yearly balance export of the
//                                             folder's employees, then a line
//                                             "illeggibile;<name>;<year>" per planner the
//                                             numbers need that cannot be read; exit 0
//   fault_child add-closures <ini> <month> <count>
//                                             as a clerk would, one save each: adds the
//                                             closures 1..count of the month, then removes
//                                             the first and renames the second; exit 0 all
//                                             saved, 4 a save not made
//   fault_child type-balances <ini> <codice fiscale> <first year> <count>
//                                             as calendars left one after the other: types
//                                             an allowance for each year; exit 0 all saved
#include "planner/AbsenceMonth.h"
#include "planner/LeaveBalance.h"
#include "registry/StaffFiles.h"
#include "worklog/WorkLog.h"
#include "planner/WorkingDays.h"
#include "storage/Backup.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/FolderStore.h"
#include "storage/PlannerLock.h"
#include "storage/PlannerRecord.h"
#include "storage/ProfileFile.h"
#include "storage/RestoreMark.h"
#include "storage/SharedArchive.h"
#include "storage/TRecordFile.h"

#include <QCoreApplication>
#include <QThread>
#include <QFile>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() >= 3 && args.at(1) == QLatin1String("append-employee")) {
        try {
            solvanta::TSchedaDipendente rec;
            rec.setText(solvanta::emp::Dipendente, QStringLiteral("Nuovo Dipendente"));
            solvanta::TRecordFile file(args.at(2), solvanta::TSchedaDipendente::kSize);
            file.seek(file.count());
            file.write(rec);
            file.close();
            return 0;
        } catch (const solvanta::ArchiveError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 3;
        }
    }
    if (args.size() >= 4 && args.at(1) == QLatin1String("write-profile"))
        return solvanta::writeProfileString(args.at(2), QStringLiteral("Accesso"), QStringLiteral("Valore"), args.at(3)) ? 0 : 3;
    if (args.size() >= 5 && args.at(1) == QLatin1String("append-cards")) {
        const int count = args.at(3).toInt();
        try {
            for (int n = 1; n <= count; ++n) {
                solvanta::TSchedaDipendente rec;
                rec.setText(solvanta::emp::Dipendente, QStringLiteral("%1 %2").arg(args.at(4)).arg(n));
                rec.setText(solvanta::emp::Note, QString(200, QLatin1Char(args.at(4).at(0).toLatin1())));
                if (solvanta::writeGuarded(args.at(2), rec, 0, {}).result != solvanta::GuardedWrite::Result::Written)
                    return 4;
            }
            return 0;
        } catch (const solvanta::ArchiveError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 3;
        }
    }
    if (args.size() >= 4 && args.at(1) == QLatin1String("daily-copy")) {
        solvanta::setDataFolder(args.at(2));
        const auto outcome = solvanta::backup::makeDailyCopy(QDate::fromString(args.at(3), Qt::ISODate));
        return outcome.kind == solvanta::backup::Outcome::Kind::Made ? 0 : 3;
    }
    if (args.size() >= 4 && args.at(1) == QLatin1String("save-planner")) {
        const int killAfter = args.size() >= 5 ? args.at(4).toInt() : -1;
        try {
            solvanta::TSchedaPlanning rec;
            rec.setText(solvanta::TSchedaPlanning::dayField(0), args.at(3));
            solvanta::writePlannerFile(args.at(2), 0, rec, [killAfter](solvanta::PlannerSaveStep step) {
                if (static_cast<int>(step) == killAfter)
                    std::raise(SIGKILL);
            });
            return 0;
        } catch (const solvanta::ArchiveError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 3;
        }
    }
    if (args.size() >= 4 && args.at(1) == QLatin1String("import-csv")) {
        solvanta::setDataFolder(args.at(2));
        QFile file(args.at(3));
        if (!file.open(QIODevice::ReadOnly))
            return 5;
        try {
            const solvanta::CsvTable table = solvanta::readCsv(file.readAll());
            solvanta::FolderStore store(args.at(2));
            const auto plan = solvanta::staff::planImport(table, solvanta::staff::readExisting(store));
            const auto result
                = solvanta::staff::applyImport(store, table, plan, QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
            using Kind = solvanta::staff::ImportResult::Kind;
            return result.kind == Kind::Imported ? 0 : result.kind == Kind::Failed ? 3 : result.kind == Kind::NotUndone ? 4 : 5;
        } catch (const solvanta::ArchiveError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 5;
        }
    }
    if (args.size() >= 4 && args.at(1) == QLatin1String("export-staff")) {
        solvanta::setDataFolder(args.at(2));
        try {
            const solvanta::FolderStore store(args.at(2));
            const QByteArray cards = solvanta::staff::exportCsv(solvanta::staff::readCards(store));
            const QByteArray log = solvanta::workLogCsv(solvanta::readActivities(store, 1));
            return solvanta::writeFileSafely(args.at(3) + QStringLiteral("/Dipendenti.csv"), cards)
                        && solvanta::writeFileSafely(args.at(3) + QStringLiteral("/lavori.csv"), log)
                     ? 0
                     : 4;
        } catch (const solvanta::ArchiveError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 3;
        }
    }
    if (args.size() >= 4 && args.at(1) == QLatin1String("save-card-and-planner")) {
        solvanta::setDataFolder(args.at(2));
        const QString text = args.at(3);
        QString card = QStringLiteral("error");
        try {
            solvanta::TSchedaDipendente rec;
            rec.setText(solvanta::emp::Dipendente, text);
            switch (solvanta::writeGuarded(solvanta::employeeArchivePath(), rec, 0, {}).result) {
            case solvanta::GuardedWrite::Result::Written:
                card = QStringLiteral("written");
                break;
            case solvanta::GuardedWrite::Result::Restoring:
                card = QStringLiteral("restoring");
                break;
            case solvanta::GuardedWrite::Result::Busy:
            case solvanta::GuardedWrite::Result::Changed:
                card = QStringLiteral("busy");
                break;
            }
        } catch (const solvanta::ArchiveError&) {
        }
        QString planner = QStringLiteral("error");
        const QString path = solvanta::plannerPath(QStringLiteral("RSSMRA80A01H501U"), QStringLiteral("2024"));
        solvanta::PlannerLock lock(path, QDateTime::currentDateTime());
        if (lock.state() != solvanta::PlannerLock::State::Held) {
            planner = QStringLiteral("busy");
        } else {
            try {
                // As the calendar opens a year: nothing is read while the data is being replaced.
                if (solvanta::restoreInProgress())
                    throw solvanta::RestoreInProgressError();
                solvanta::TSchedaPlanning rec;
                solvanta::readPlannerFile(path, rec);
                rec.setText(solvanta::TSchedaPlanning::dayField(0), text);
                solvanta::writePlannerFile(path, 0, rec);
                planner = QStringLiteral("written");
            } catch (const solvanta::RestoreInProgressError&) {
                planner = QStringLiteral("restoring");
            } catch (const solvanta::ArchiveError&) {
            }
        }
        std::printf("card=%s planner=%s\n", qPrintable(card), qPrintable(planner));
        return 0;
    }
    if (args.size() >= 5 && args.at(1) == QLatin1String("slow-rewrite")) {
        solvanta::setDataFolder(args.at(2));
        try {
            solvanta::TSchedaDipendente rec;
            {
                solvanta::TRecordFile file(solvanta::employeeArchivePath(), solvanta::TSchedaDipendente::kSize);
                file.read(rec);
            }
            const QByteArray baseline = rec.bytes();
            rec.setText(solvanta::emp::Dipendente, args.at(3));
            const int waitMs = args.at(4).toInt();
            const auto outcome = solvanta::writeGuarded(solvanta::employeeArchivePath(), rec, 1, baseline, [waitMs] {
                std::printf("ready\n");
                std::fflush(stdout);
                QThread::msleep(waitMs);
                return true;
            });
            if (outcome.result == solvanta::GuardedWrite::Result::Written)
                return 0;
            return outcome.result == solvanta::GuardedWrite::Result::Restoring ? 5 : 3;
        } catch (const solvanta::ArchiveError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 3;
        }
    }
    if (args.size() >= 4 && args.at(1) == QLatin1String("restore")) {
        solvanta::setDataFolder(args.at(2));
        const int killAfter = args.size() >= 5 ? args.at(4).toInt() : -1;
        const auto outcome = solvanta::backup::restoreCopy(args.at(3), QDateTime::currentDateTime(),
                                                           [killAfter](solvanta::backup::RestoreStep step) {
                                                               if (static_cast<int>(step) == killAfter)
                                                                   std::raise(SIGKILL);
                                                               return true;
                                                           });
        return outcome.kind == solvanta::backup::RestoreOutcome::Kind::Restored ? 0 : 3;
    }
    if (args.size() >= 4 && args.at(1) == QLatin1String("balance-csv")) {
        const solvanta::FolderStore store(args.at(2));
        const int year = args.at(3).toInt();
        const QList<solvanta::AbsencePerson> people
            = solvanta::absencePeople(store, solvanta::readArchiveCards(store));
        const QList<solvanta::BalanceRow> rows
            = solvanta::readBalanceRows(store, people, year, solvanta::WorkingCalendar(store.closures()));
        QByteArray out = solvanta::balanceCsv(rows);
        for (const solvanta::BalanceRow& row : rows) {
            if (row.unreadableYear != 0)
                out += QStringLiteral("illeggibile;%1;%2\r\n").arg(row.card.dipendente).arg(row.unreadableYear).toUtf8();
        }
        QFile output;
        return output.open(stdout, QIODevice::WriteOnly) && output.write(out) == out.size() ? 0 : 3;
    }
    if (args.size() >= 5 && args.at(1) == QLatin1String("add-closures")) {
        const int month = args.at(3).toInt();
        const auto closure = [month](int day, const QString& name) {
            return solvanta::Closure{day, month, 0, QStringLiteral("%1 %2/%3").arg(name).arg(day).arg(month)};
        };
        const auto save = [&args](const solvanta::ClosureChanges& changes) {
            return solvanta::saveClosures(args.at(2), changes) == solvanta::SharedWrite::Written;
        };
        for (int day = 1; day <= args.at(4).toInt(); ++day) {
            solvanta::ClosureChanges added;
            added.added = {closure(day, QStringLiteral("Chiusura"))};
            if (!save(added))
                return 4;
        }
        solvanta::ClosureChanges edited;
        edited.removed = {closure(1, QStringLiteral("Chiusura"))};
        edited.changed = {{closure(2, QStringLiteral("Chiusura")), closure(2, QStringLiteral("Ponte"))}};
        return save(edited) ? 0 : 4;
    }
    if (args.size() >= 6 && args.at(1) == QLatin1String("type-balances")) {
        const int first = args.at(4).toInt();
        for (int year = first; year < first + args.at(5).toInt(); ++year) {
            const solvanta::leave::Typed typed{year % 300 * 10, std::nullopt};
            if (solvanta::leave::writeTyped(args.at(2), args.at(3), year, {}, typed) != solvanta::SharedWrite::Written)
                return 4;
        }
        return 0;
    }
    return 2;
}
