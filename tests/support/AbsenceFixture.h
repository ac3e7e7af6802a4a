#pragma once
// The office used by the absence overview's tests: cards (two sharing a codice fiscale,
// one without a code, one whose code cannot name a file, one without a name), their 2025
// planners (one missing, one that a folder stands in for) and a closure in Calendario.ini.
#include "storage/DataFolder.h"
#include "storage/DayTable.h"
#include "storage/EmployeeRecord.h"
#include "storage/PlannerRecord.h"
#include "storage/TRecordFile.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

namespace solvanta::test {

struct FixtureCard {
    const char* name;
    const char* codFisc;
    const char* qualifica;
};

inline void writeCards(const QList<FixtureCard>& cards)
{
    TRecordFile file(employeeArchivePath(), TSchedaDipendente::kSize);
    for (const FixtureCard& c : cards) {
        TSchedaDipendente record;
        record.setText(emp::Dipendente, QString::fromUtf8(c.name));
        record.setText(emp::CodFisc, QString::fromUtf8(c.codFisc));
        record.setText(emp::Cel, QStringLiteral("3331234567"));
        record.setText(emp::Qualifica, QString::fromUtf8(c.qualifica));
        file.seek(file.count());
        file.write(record);
    }
    file.close();
}

// Day texts by "dd/mm".
inline void writePlanner(const char* codFisc, int year, const QMap<QString, QString>& days)
{
    TSchedaPlanning record;
    for (auto it = days.begin(); it != days.end(); ++it) {
        const int position = dayPosition(it.key().mid(3, 2).toInt(), it.key().left(2).toInt());
        record.setText(TSchedaPlanning::dayField(position), it.value());
    }
    writePlannerFile(plannerPath(QString::fromLatin1(codFisc), QString::number(year)), 0, record);
}

inline constexpr char kRossi[] = "VRDLCU80A01H501Z";
inline constexpr char kBianchi[] = "BNCNNA85B41F205X";
inline constexpr char kMarrone[] = "MRRLSE90A41H501K";
inline constexpr char kAzzurri[] = "ZZRDIA75C50H501Q";

inline void writeAbsenceOffice()
{
    writeCards({
        {"Verdi Luca", kRossi, "Operaio"},
        {"Bianchi Anna", kBianchi, "Impiegata; amministrazione"},
        {"Rossi Luca", kRossi, "-capo turno"}, // same person as Verdi Luca, first in list order
        {"Neri Paolo", "NRIPLA70/01", "Autista"},
        {"Gialli Ugo", "", "Magazziniere"},
        {"Marrone Elsa", kMarrone, "Contabile"}, // no planner file
        {"Azzurri Ida", kAzzurri, "Segretaria"}, // a folder where her planner should be
        {"", "SENZANOME", "Nessuna"},
    });
    writePlanner(kRossi, 2025,
                 {{QStringLiteral("28/02"), QStringLiteral("Malattia")},
                  {QStringLiteral("29/02"), QStringLiteral("Ferie")}, // 2025 has no 29 February
                  {QStringLiteral("01/04"), QStringLiteral("Ferie")},
                  {QStringLiteral("02/04"), QStringLiteral("Ferie")},
                  {QStringLiteral("05/04"), QStringLiteral("Ferie")},  // Saturday
                  {QStringLiteral("21/04"), QStringLiteral("Ferie")},  // Easter Monday
                  {QStringLiteral("22/04"), QStringLiteral("Permesso retribuito")},
                  {QStringLiteral("23/04"), QStringLiteral("Ferie")},  // the office's closure
                  {QStringLiteral("25/04"), QStringLiteral("Ferie")}}); // Liberation Day
    writePlanner(kBianchi, 2025,
                 {{QStringLiteral("10/04"), QStringLiteral("=SOMMA(A1)")},
                  {QStringLiteral("11/04"), QStringLiteral("Malattia \"grave\"")}});
    QDir().mkpath(plannerPath(QString::fromLatin1(kAzzurri), QStringLiteral("2025")));
    QFile ini(calendarIniPath());
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Ferie]\r\nGiorni=26\r\n[Chiusure]\r\n23/04=San Giorgio\r\n31/02=Mai\r\n");
}

} // namespace solvanta::test
