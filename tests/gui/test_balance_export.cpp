// The yearly leave balances exported from the absence overview: one line per person of
// the grid with a codice fiscale, typed and computed values, and the write failure.
#include "planner/TfrmAssenze.h"
#include "planner/TfrmMenuCamere.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "support/AbsenceFixture.h"
#include "support/FakePlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

using namespace solvanta;

namespace {

class BalanceExportTest : public test::ScreensTest {
protected:
    BalanceExportTest()
    {
        test::writeAbsenceOffice();
        platform.fakeClock.moment = QDateTime(QDate(2025, 4, 10), QTime(9, 0));
    }
    void open()
    {
        screens->handOver(screens->frmAvvio(), screens->frmMenuCamere());
        QTest::mouseClick(screens->frmMenuCamere()->findChild<QPushButton*>(QStringLiteral("btnRiepilogoAssenze")),
                          Qt::LeftButton);
        platform.fakeMessages.clear();
    }
    void exportTo(const QString& target)
    {
        platform.fakeDialogs.saveAnswers = {target};
        auto* button = screens->frmAssenze()->findChild<QPushButton*>(QStringLiteral("btnEsportaSaldi"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text().remove(u'&'), QStringLiteral("Esporta saldi ferie…"));
        QTest::mouseClick(button, Qt::LeftButton);
    }
};

TEST_F(BalanceExportTest, OneLinePerCodiceFiscaleWithTypedAndComputedNumbers)
{
    test::writeBytes(balancesIniPath(), "[VRDLCU80A01H501Z]\r\n2024=20;\r\n2025=26;\r\n"
                                        "[BNCNNA85B41F205X]\r\n2025=22,5;-2\r\n");
    // 2024: two days of leave on working days, one on a Sunday.
    test::writePlanner(test::kRossi, 2024,
                       {{QStringLiteral("02/05"), QStringLiteral("Ferie")},
                        {QStringLiteral("03/05"), QStringLiteral("ferie")},
                        {QStringLiteral("05/05"), QStringLiteral("Ferie")}});
    open();
    const QString target = path(QStringLiteral("Saldi ferie 2025.csv"));
    exportTo(target);
    EXPECT_EQ(platform.fakeDialogs.saveProposals, QStringList{QStringLiteral("Saldi ferie 2025.csv")});
    // Rossi Luca and Verdi Luca are one person; Gialli Ugo has no code; Neri Paolo's cannot name a file.
    // Azzurri Ida's planner cannot be read (a folder stands in its place): her used and remaining days
    // are empty, not 0 used. With nothing typed and nothing carried over there is no remainder either.
    EXPECT_EQ(test::readBytes(target),
              QByteArray("\xEF\xBB\xBF"
                         "Dipendente;Codice fiscale;Qualifica;Spettanti;Residuo anno precedente;Usati;Residui\r\n"
                         "Azzurri Ida;ZZRDIA75C50H501Q;Segretaria;0;0;;\r\n"
                         "Bianchi Anna;BNCNNA85B41F205X;\"Impiegata; amministrazione\";\"22,5\";-2;0;\"20,5\"\r\n"
                         "Marrone Elsa;MRRLSE90A41H501K;Contabile;0;0;0;\r\n"
                         "Neri Paolo;NRIPLA70/01;Autista;0;0;0;\r\n"
                         "Rossi Luca;VRDLCU80A01H501Z;'-capo turno;26;18;2;42\r\n"));
    EXPECT_EQ(platform.fakeMessages.shown.size(), 1u);
    EXPECT_EQ(platform.fakeMessages.texts(),
              QStringList{QStringLiteral("Attenzione: il file è stato scritto, ma i saldi di questi dipendenti sono "
                                         "incompleti perché il loro planning non si può leggere: Azzurri Ida (anno "
                                         "2025).")});
    EXPECT_EQ(platform.fakeMessages.shown.front().kind, test::Box::Warning);
}

TEST_F(BalanceExportTest, AnUnreadablePlannerOfTheYearsBeforeLeavesTheCarriedOverDaysEmpty)
{
    // Rossi Luca's 2024 allowance carries over, but the 2024 planner cannot be read.
    test::writeBytes(balancesIniPath(), "[VRDLCU80A01H501Z]\r\n2024=20;\r\n2025=26;\r\n"
                                        "[ZZRDIA75C50H501Q]\r\n2025=20;3\r\n");
    ASSERT_TRUE(QDir().mkpath(plannerPath(QString::fromLatin1(test::kRossi), QStringLiteral("2024"))));
    open();
    const QString target = path(QStringLiteral("Saldi ferie 2025.csv"));
    exportTo(target);
    const QList<QByteArray> lines = test::readBytes(target).split('\n');
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[1], "Azzurri Ida;ZZRDIA75C50H501Q;Segretaria;20;3;;\r");
    EXPECT_EQ(lines[5], "Rossi Luca;VRDLCU80A01H501Z;'-capo turno;26;;2;\r");
    EXPECT_EQ(platform.fakeMessages.texts(),
              QStringList{QStringLiteral("Attenzione: il file è stato scritto, ma i saldi di questi dipendenti sono "
                                         "incompleti perché il loro planning non si può leggere: Azzurri Ida (anno "
                                         "2025), Rossi Luca (anno 2024).")});
}

TEST_F(BalanceExportTest, AFailedWriteWarnsAndLeavesTheOldFile)
{
    open();
    // A folder stands where the file should go: it cannot be replaced.
    const QString target = path(QStringLiteral("Saldi ferie 2025.csv"));
    ASSERT_TRUE(QDir().mkpath(target));
    exportTo(target);
    EXPECT_EQ(platform.fakeMessages.texts(),
              QStringList{QStringLiteral("Attenzione: non è stato possibile scrivere il file Saldi ferie 2025.csv. "
                                         "Verificare i permessi e lo spazio disponibile.")});
    EXPECT_TRUE(QFileInfo(target).isDir());
}

} // namespace
