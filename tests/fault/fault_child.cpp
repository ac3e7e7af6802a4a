// Runs one storage operation in a child process that the test has limited (file size
// limit, unprivileged user), so the faults are real ones from the kernel.
//   fault_child append-employee <archive>     exit 0 written, 3 archive error
//   fault_child write-profile <store> <value> exit 0 written, 3 refused
#include "storage/EmployeeRecord.h"
#include "storage/ProfileFile.h"
#include "storage/TRecordFile.h"

#include <QCoreApplication>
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
    return 2;
}
