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
#include "planner/PlannerRecord.h"
#include "registry/StaffFiles.h"
#include "storage/Backup.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/SharedArchive.h"
#include "storage/ProfileFile.h"
#include "storage/TRecordFile.h"

#include <QCoreApplication>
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
            const auto plan = solvanta::staff::planImport(table, solvanta::staff::readExisting());
            const auto result = solvanta::staff::applyImport(table, plan, QDateTime(QDate(2026, 4, 1), QTime(9, 0)));
            using Kind = solvanta::staff::ImportResult::Kind;
            return result.kind == Kind::Imported ? 0 : result.kind == Kind::Failed ? 3 : result.kind == Kind::NotUndone ? 4 : 5;
        } catch (const solvanta::ArchiveError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 5;
        }
    }
    return 2;
}
