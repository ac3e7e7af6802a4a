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
    EXPECT_EQ(test::readBytes(target),
              QByteArray("\xEF\xBB\xBF"
                         "Dipendente;Codice fiscale;Qualifica;Spettanti;Residuo anno precedente;Usati;Residui\r\n"
                         "Azzurri Ida;ZZRDIA75C50H501Q;Segretaria;0;0;0;0\r\n"
                         "Bianchi Anna;BNCNNA85B41F205X;\"Impiegata; amministrazione\";22,5;-2;0;20,5\r\n"
                         "Marrone Elsa;MRRLSE90A41H501K;Contabile;0;0;0;0\r\n"
                         "Neri Paolo;NRIPLA70/01;Autista;0;0;0;0\r\n"
                         "Rossi Luca;VRDLCU80A01H501Z;'-capo turno;26;18;2;42\r\n"));
    EXPECT_TRUE(platform.fakeMessages.shown.empty());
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
