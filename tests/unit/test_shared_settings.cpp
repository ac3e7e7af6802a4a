// Calendario.ini and Saldi_Ferie.ini changed by two program instances at once, as separate
// processes on a real file: each save applies only its own changes to the file as it is
// under the lock, so every change of both survives.
#include "planner/LeaveBalance.h"
#include "planner/WorkingDays.h"
#include "storage/DataFolder.h"
#include "storage/ProfileFile.h"
#include "support/TestFolder.h"

#include <QProcess>

#include <algorithm>

using namespace solvanta;

namespace {

class SharedSettingsTest : public test::DataFolderTest {
protected:
    // Runs the two instances at the same time; both must end with every save made.
    static void runTogether(const QStringList& first, const QStringList& second)
    {
        QProcess a;
        QProcess b;
        for (auto [child, args] : {std::pair{&a, first}, std::pair{&b, second}}) {
            child->setProgram(QStringLiteral(SOLVANTA_FAULT_CHILD));
            child->setArguments(args);
            child->start();
        }
        for (QProcess* child : {&a, &b}) {
            ASSERT_TRUE(child->waitForFinished(120000));
            EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardError().constData();
        }
    }
};

TEST_F(SharedSettingsTest, TwoInstancesSavingClosuresKeepEachOthers)
{
    constexpr int kEach = 25;
    const QString ini = calendarIniPath();
    test::writeBytes(ini, "[Ferie]\r\nTipologie=Ferie;ROL\r\n[Chiusure]\r\n15/08=Ferragosto\r\nxx=rotta\r\n");
    runTogether({QStringLiteral("add-closures"), ini, QStringLiteral("3"), QString::number(kEach)},
                {QStringLiteral("add-closures"), ini, QStringLiteral("4"), QString::number(kEach)});

    // Each added 25, then removed its first and renamed its second.
    QStringList expected{QStringLiteral("15/08=Ferragosto")};
    for (int month : {3, 4}) {
        expected.append(QStringLiteral("02/%1=Ponte 2/%2").arg(month, 2, 10, QLatin1Char('0')).arg(month));
        for (int day = 3; day <= kEach; ++day)
            expected.append(QStringLiteral("%1/%2=Chiusura %3/%4")
                                .arg(day, 2, 10, QLatin1Char('0'))
                                .arg(month, 2, 10, QLatin1Char('0'))
                                .arg(day)
                                .arg(month));
    }
    QStringList stored;
    for (const ProfileEntry& entry : readProfileSection(ini, QStringLiteral("Chiusure")))
        stored.append(entry.first + u'=' + entry.second);
    // The line that is no date stays last; the order of the two instances' saves is theirs.
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_EQ(stored.takeLast(), QStringLiteral("xx=rotta"));
    std::sort(stored.begin(), stored.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_EQ(readProfileString(ini, QStringLiteral("Ferie"), QStringLiteral("Tipologie")),
              QStringLiteral("Ferie;ROL"));
}

TEST_F(SharedSettingsTest, TwoCalendarsLeftAtOnceKeepEachOthersBalances)
{
    constexpr int kEach = 40;
    const QString ini = balancesIniPath();
    const QString cf = QStringLiteral("RSSMRA80A01H501U");
    const QString other = QStringLiteral("VRDLGU75B02F205X");
    test::writeBytes(ini, "[VRDLGU75B02F205X]\r\n2025=26;4\r\n");
    // The same employee's section, different years: the most that two writers can share.
    runTogether({QStringLiteral("type-balances"), ini, cf, QStringLiteral("2000"), QString::number(kEach)},
                {QStringLiteral("type-balances"), ini, cf, QString::number(2000 + kEach), QString::number(kEach)});
    for (int year = 2000; year < 2000 + 2 * kEach; ++year)
        EXPECT_EQ(leave::readTyped(ini, cf, year), (leave::Typed{year % 300 * 10, std::nullopt})) << year;
    EXPECT_EQ(readProfileKeys(ini, cf).size(), 2 * kEach);
    EXPECT_EQ(leave::readTyped(ini, other, 2025), (leave::Typed{260, 40}));
}

} // namespace
