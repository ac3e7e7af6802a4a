// Server mode through its screens, on the throw-away PostgreSQL: the login checked by the
// database, the server that does not answer, "Connessione al server", the password change by
// SCRAM verifier, lblArchivio, and what a user who may only consult can press.
#include "app/ScreenSet.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "registry/TfrmDipendenti.h"
#include "server/Connection.h"
#include "server/Schema.h"
#include "server/Session.h"
#include "shell/Screens.h"
#include "shell/StartUp.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/TfrmPassword.h"
#include "shell/TfrmServer.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/TRecordFile.h"
#include "support/FakePlatform.h"
#include "support/TestServer.h"
#include "worklog/TfrmLavori_Svolti.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using namespace solvanta;

namespace {

const QString kWrong = u"Attenzione: password errata."_s;
const QString kClerkPassword = u"Girasole-7"_s;
const QString kReaderPassword = u"Lettura-3"_s;

// With SOLVANTA_SHOTS set to a folder, the screen as it looks, for looking at.
void saveShot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(name + u".png"_s));
}

// The socket folder of the test server: the host its addresses name.
QString serverSocketFolder()
{
    return QUrlQuery(QUrl(test::testServerUri())).queryItemValue(u"host"_s);
}

class ServerLoginTest : public test::ScreensTest {
protected:
    ServerLoginTest()
    {
        // The settings of this test only, in a folder of its own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
        QCoreApplication::setOrganizationName(u"Solvanta"_s);
        const server::Prepared prepared = server::prepareServer(m_db.uri());
        EXPECT_TRUE(prepared.ok) << prepared.error.toStdString();
        m_clerk = m_db.createLogin(server::kClerksRole, kClerkPassword);
        m_reader = m_db.createLogin(server::kReadersRole, kReaderPassword);
        // One card in the folder, for the card and the calendar.
        TRecordFile file(employeeArchivePath(), TSchedaDipendente::kSize);
        TSchedaDipendente rec;
        rec.setText(emp::Dipendente, u"Verdi Anna"_s);
        rec.setText(emp::CodFisc, u"VRDNNA80A41H501X"_s);
        rec.setText(emp::Qualifica, u"Impiegata"_s);
        file.seek(0);
        file.write(rec);
        file.close();
    }
    ~ServerLoginTest() override { QCoreApplication::setOrganizationName({}); }

    TfrmPassword* login() const { return screens->frmPassword(); }
    template <typename T>
    T* in(QWidget* screen, const QString& name) const
    {
        T* w = screen->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit* field(const QString& name) const { return in<QLineEdit>(login(), name); }

    // The login window on this address, as start-up shows it.
    void showLogin(const QString& address)
    {
        screens->setServerAddress(address);
        login()->present();
        QApplication::processEvents();
    }
    void logIn(const QString& user, const QString& password)
    {
        field(u"txtUtente"_s)->setText(user);
        field(u"txtPassword"_s)->setText(password);
        in<QPushButton>(login(), u"cmdOK"_s)->click();
        QApplication::processEvents();
    }
    // "Connessione al server" opened from the login, driven by drive while it is open.
    void withServerDialog(const std::function<void(QDialog&)>& drive)
    {
        platform.fakeDialogs.onModal = drive;
        in<QPushButton>(login(), u"btnServer"_s)->click();
        platform.fakeDialogs.onModal = nullptr;
    }
    QString storedPassword(const QString& role)
    {
        return m_db.value(u"SELECT rolpassword FROM pg_authid WHERE rolname = '%1'"_s.arg(role)).toString();
    }

    QTemporaryDir m_settings;
    test::TestDatabase m_db;
    QString m_clerk;
    QString m_reader;
};

TEST_F(ServerLoginTest, TheDatabaseChecksUserAndPassword)
{
    struct Case {
        const char* what;
        QString user;
        QString password;
        bool opens;
    };
    const Case cases[] = {
        {"wrong password", m_clerk, u"Girasole-8"_s, false},
        {"unknown user", u"nessuno_utente"_s, kClerkPassword, false},
        {"another user's password", m_reader, kClerkPassword, false},
        {"good login", m_clerk, kClerkPassword, true},
    };
    showLogin(m_db.uri());
    // Filled with the operating system's user while the address names none.
    EXPECT_EQ(field(u"txtUtente"_s)->text(), server::loginUserFor(m_db.uri()));
    EXPECT_TRUE(field(u"txtUtente"_s)->isVisible());
    saveShot(login(), u"accesso_server"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform.fakeMessages.clear();
        logIn(c.user, c.password);
        if (!c.opens) {
            EXPECT_EQ(platform.fakeMessages.texts(), QStringList{kWrong});
            EXPECT_TRUE(field(u"txtPassword"_s)->text().isEmpty());
            EXPECT_TRUE(login()->isVisible());
            EXPECT_EQ(screens->serverSession(), nullptr);
            continue;
        }
        EXPECT_TRUE(platform.fakeMessages.texts().isEmpty()) << platform.fakeMessages.texts().join(u'\n').toStdString();
        ASSERT_NE(screens->serverSession(), nullptr);
        EXPECT_EQ(screens->serverSession()->user(), m_clerk);
        EXPECT_EQ(screens->serverSession()->database(), m_db.name());
        EXPECT_FALSE(screens->readOnlyUser());
        // The password is not kept in the login once the session is open.
        EXPECT_TRUE(field(u"txtPassword"_s)->text().isEmpty());
        // The start menu says where the data is and offers no folder copies.
        TfrmAvvio* menu = screens->frmAvvio();
        EXPECT_TRUE(menu->isVisible());
        EXPECT_FALSE(login()->isVisible());
        const QString archive = u"Archivio: %1 su %2"_s.arg(m_db.name(), serverSocketFolder());
        EXPECT_EQ(in<QLabel>(menu, u"lblArchivio"_s)->toolTip(), archive);
        EXPECT_EQ(in<QLabel>(menu, u"lblArchivio"_s)->accessibleName(), archive);
        EXPECT_FALSE(in<QPushButton>(menu, u"btnBackup"_s)->isVisible());
        saveShot(menu, u"menu_server"_s);
        // The connection is the one the database sees: this computer's name as application_name.
        QSqlQuery query(screens->serverSession()->connection().db());
        ASSERT_TRUE(query.exec(u"SELECT current_setting('application_name')"_s) && query.next());
        EXPECT_EQ(query.value(0).toString(), server::computerName());
    }
}

// Unreachable, not prepared, an empty user: one message each, the login stays as it was.
TEST_F(ServerLoginTest, AServerThatCannotBeUsedGivesOneClearMessage)
{
    const QTemporaryDir noServer; // a socket folder where nothing listens
    test::TestDatabase unprepared;
    struct Case {
        const char* what;
        QString address;
        QString user;
        QString start; // of the one message
        QString end;
    };
    const Case cases[] = {
        {"no server", u"postgresql:///solvanta?host=%1"_s.arg(noServer.path()), m_clerk,
         u"Attenzione: impossibile collegarsi al server: "_s, {}},
        {"bad address", u"postgresql://[::1/solvanta"_s, m_clerk,
         u"Attenzione: impossibile collegarsi al server: indirizzo del server non valido: "_s, u"."_s},
        {"not prepared", unprepared.uri(), u"postgres"_s, u"Attenzione: il database non è ancora preparato"_s,
         u"--prepara-server."_s},
        {"no user", m_db.uri(), u"  "_s, u"Attenzione: immettere il nome dell'utente."_s, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform.fakeMessages.clear();
        showLogin(c.address);
        QElapsedTimer timer;
        timer.start();
        logIn(c.user, u"qualsiasi"_s);
        // Well within the connect timeout: nothing listens on the socket.
        EXPECT_LT(timer.elapsed(), 3000);
        ASSERT_EQ(platform.fakeMessages.shown.size(), 1u) << platform.fakeMessages.texts().join(u'\n').toStdString();
        const QString text = platform.fakeMessages.shown.front().text;
        EXPECT_TRUE(text.startsWith(c.start)) << text.toStdString();
        EXPECT_TRUE(text.endsWith(c.end)) << text.toStdString();
        EXPECT_FALSE(text.endsWith(u".."_s)) << text.toStdString();
        // One line, however libpq spread its reason.
        EXPECT_FALSE(text.contains(u'\n')) << text.toStdString();
        EXPECT_TRUE(login()->isVisible());
        EXPECT_FALSE(screens->frmAvvio()->isVisible());
        EXPECT_EQ(screens->serverSession(), nullptr);
    }
}

TEST_F(ServerLoginTest, ThePasswordChangeSendsAVerifierAndTheNewPasswordWorks)
{
    showLogin(m_db.uri(m_clerk));
    EXPECT_EQ(field(u"txtUtente"_s)->text(), m_clerk);
    const QString before = storedPassword(m_clerk);
    // A password sent in clear would be stored as MD5 under this setting; a verifier made on
    // this computer is stored as it is.
    m_db.exec(u"ALTER ROLE %1 SET password_encryption = 'md5'"_s.arg(m_clerk));
    in<QPushButton>(login(), u"btnCambiaPassword"_s)->click();
    QApplication::processEvents();
    TfrmCambiaPassword* change = screens->frmCambiaPassword();
    ASSERT_TRUE(change->isVisible());
    EXPECT_EQ(in<QLabel>(change, u"lblRigo05"_s)->text(), u"Vecchia password dell'utente %1:"_s.arg(m_clerk));
    saveShot(change, u"cambio_password_server"_s);
    const QString newPassword = u"Nuova Segreta €9"_s;
    const auto attempt = [&](const QString& old, const QString& typed, const QString& confirmed) {
        platform.fakeMessages.clear();
        in<QLineEdit>(change, u"txtPasswordOld"_s)->setText(old);
        in<QLineEdit>(change, u"txtPasswordNew"_s)->setText(typed);
        in<QLineEdit>(change, u"txtConferma"_s)->setText(confirmed);
        in<QPushButton>(change, u"cmdOK"_s)->click();
        QApplication::processEvents();
        return platform.fakeMessages.texts();
    };
    EXPECT_EQ(attempt(u"sbagliata"_s, newPassword, newPassword), QStringList{u"Attenzione: vecchia password errata."_s});
    EXPECT_EQ(attempt(kClerkPassword, newPassword, newPassword + u' '),
              QStringList{u"Attenzione: la nuova password non è stata confermata correttamente. E' necessario "
                          "reinserire entrambi i valori."_s});
    EXPECT_EQ(storedPassword(m_clerk), before);
    EXPECT_EQ(attempt(kClerkPassword, newPassword, newPassword),
              QStringList{u"Modifica della password completata con successo."_s});
    EXPECT_FALSE(change->isVisible());
    EXPECT_TRUE(login()->isVisible());

    // The server holds a new SCRAM verifier, never the password itself.
    const QString after = storedPassword(m_clerk);
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.startsWith(u"SCRAM-SHA-256$4096:"_s)) << after.toStdString();
    EXPECT_FALSE(after.contains(u"Segreta"_s));
    EXPECT_EQ(server::connect(m_db.uri(), m_clerk, kClerkPassword).failure, server::ConnectFailure::Authentication);
    EXPECT_NE(server::connect(m_db.uri(), m_clerk, newPassword).connection, nullptr);

    platform.fakeMessages.clear();
    logIn(m_clerk, kClerkPassword);
    EXPECT_EQ(platform.fakeMessages.texts(), QStringList{kWrong});
    logIn(m_clerk, newPassword);
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
}

// A member of solvanta_consultazione reads everything and is offered no change; a clerk is.
TEST_F(ServerLoginTest, AReaderIsOfferedNoChange)
{
    for (const bool reader : {true, false}) {
        SCOPED_TRACE(reader ? "reader" : "clerk");
        screens.reset();
        screens = std::make_unique<ScreenSet>(platform);
        platform.fakeMessages.clear();
        showLogin(m_db.uri());
        logIn(reader ? m_reader : m_clerk, reader ? kReaderPassword : kClerkPassword);
        ASSERT_NE(screens->serverSession(), nullptr);
        EXPECT_EQ(screens->serverSession()->isReadOnly(), reader);
        EXPECT_EQ(screens->readOnlyUser(), reader);

        TfrmDipendenti* card = screens->frmDipendenti();
        screens->handOver(screens->frmAvvio(), card);
        for (const QString& name : {u"cmdNuovo"_s, u"cmdDuplica"_s, u"cmdSalva"_s, u"cmdFile"_s, u"btnCaricaFoto"_s,
                                    u"btnWebcam"_s, u"btnCancFoto"_s, u"btnImporta"_s})
            EXPECT_EQ(in<QWidget>(card, name)->isEnabled(), !reader) << name.toStdString();
        // Looking and exporting stay: search, print, save the photo to disk, the work log, the exports.
        for (const QString& name : {u"cmdTrova"_s, u"cmdStampa"_s, u"btnSalvaFoto"_s, u"btnLavori"_s, u"btnEsporta"_s,
                                    u"btnEsportaDati"_s})
            EXPECT_TRUE(in<QWidget>(card, name)->isEnabled()) << name.toStdString();

        TfrmLavori_Svolti log(*screens, card);
        log.show();
        QApplication::processEvents();
        for (const QString& name : {u"btnAggiungi"_s, u"btnModifica"_s, u"btnSalva"_s})
            EXPECT_EQ(in<QWidget>(&log, name)->isEnabled(), !reader) << name.toStdString();
        EXPECT_TRUE(in<QWidget>(&log, u"btnStampa"_s)->isEnabled());
        log.close();
        card->hide();

        TfrmMenuCamere& selection = *screens->frmMenuCamere();
        screens->handOver(screens->frmAvvio(), &selection);
        selection.findChild<LineList*>(u"lstRecords"_s)->setCurrentRow(0);
        selection.findChild<QLineEdit*>(u"txtAnnoFatture"_s)->setText(u"2026"_s);
        selection.findChild<QPushButton*>(u"btnApriFatture"_s)->click();
        QApplication::processEvents();
        TfrmPlanning* calendar = screens->frmPlanning();
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->isReadOnly(), reader);
        EXPECT_EQ(calendar->windowTitle().endsWith(u" (sola lettura)"_s), reader) << calendar->windowTitle().toStdString();
        // Read-only by the user's group, not by a colleague: no box over the calendar.
        EXPECT_TRUE(platform.fakeMessages.texts().isEmpty()) << platform.fakeMessages.texts().join(u'\n').toStdString();
        calendar->close();
        QApplication::processEvents();
        // Nothing was written for the reader: the folder holds no planner.
        if (reader) {
            EXPECT_TRUE(QDir(dataFolder()).entryList({u"*.pln"_s}).isEmpty());
        }
    }
}

// "Connessione al server": the result of a test in one line, an address remembered (never
// one holding a password), and the login following the choice.
TEST_F(ServerLoginTest, TheServerDialogTestsAndRemembersAnAddress)
{
    const QTemporaryDir noServer;
    showLogin({});
    EXPECT_FALSE(field(u"txtUtente"_s)->isVisible());
    saveShot(login(), u"accesso_cartella"_s);
    int shots = 0;
    const auto result = [&](const QString& address) {
        QString shown;
        withServerDialog([&](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), u" Connessione al server"_s);
            in<QLineEdit>(&dialog, u"txtIndirizzo"_s)->setText(address);
            in<QPushButton>(&dialog, u"btnProva"_s)->click();
            shown = in<QLabel>(&dialog, u"lblEsito"_s)->text();
            saveShot(&dialog, u"connessione_server_%1"_s.arg(++shots));
            in<QPushButton>(&dialog, u"btnAnnulla"_s)->click();
        });
        return shown;
    };
    EXPECT_EQ(result(m_db.uri()), u"Collegamento riuscito: database %1 su %2."_s.arg(m_db.name(), serverSocketFolder()));
    EXPECT_EQ(result(m_db.uri(m_clerk)), u"Il server risponde: utente e password saranno chiesti all'accesso."_s);
    EXPECT_TRUE(result(u"postgresql:///x?host=%1"_s.arg(noServer.path()))
                    .startsWith(u"Attenzione: impossibile collegarsi al server: "_s));
    EXPECT_EQ(result({}), u"Nessun indirizzo: i dati sono nella cartella dei dati."_s);
    // Cancelled: nothing remembered, the folder still.
    EXPECT_TRUE(screens->serverAddress().isEmpty());
    EXPECT_FALSE(QSettings().contains(u"Server"_s));

    const auto remember = [&](const QString& address) {
        QString shown;
        withServerDialog([&](QDialog& dialog) {
            in<QLineEdit>(&dialog, u"txtIndirizzo"_s)->setText(address);
            in<QPushButton>(&dialog, u"btnRicorda"_s)->click();
            shown = dialog.isVisible() ? in<QLabel>(&dialog, u"lblEsito"_s)->text() : QString();
        });
        return shown;
    };
    EXPECT_EQ(remember(m_db.uri(m_clerk, kClerkPassword)),
              u"Attenzione: l'indirizzo contiene una password, che il programma non memorizza. Toglierla "
              "dall'indirizzo: la password si immette all'accesso."_s);
    EXPECT_FALSE(QSettings().contains(u"Server"_s));
    EXPECT_TRUE(remember(u"postgresql://[::1/x"_s).startsWith(u"Attenzione: indirizzo del server non valido: "_s));
    EXPECT_FALSE(QSettings().contains(u"Server"_s));

    EXPECT_TRUE(remember(m_db.uri(m_clerk)).isEmpty());
    EXPECT_EQ(rememberedServer(QSettings()), m_db.uri(m_clerk));
    EXPECT_EQ(screens->serverAddress(), m_db.uri(m_clerk));
    // The settings file is the test's own, never the user's.
    EXPECT_TRUE(QSettings().fileName().startsWith(m_settings.path())) << QSettings().fileName().toStdString();
    EXPECT_TRUE(field(u"txtUtente"_s)->isVisible());
    EXPECT_EQ(field(u"txtUtente"_s)->text(), m_clerk);
    logIn(m_clerk, kClerkPassword);
    EXPECT_TRUE(screens->frmAvvio()->isVisible());
}

TEST_F(ServerLoginTest, BackToTheFolderForgetsTheServer)
{
    showLogin(m_db.uri());
    withServerDialog([&](QDialog& dialog) {
        EXPECT_EQ(in<QLineEdit>(&dialog, u"txtIndirizzo"_s)->text(), m_db.uri());
        in<QLineEdit>(&dialog, u"txtIndirizzo"_s)->clear();
        in<QPushButton>(&dialog, u"btnRicorda"_s)->click();
    });
    EXPECT_TRUE(screens->serverAddress().isEmpty());
    EXPECT_FALSE(QSettings().contains(u"Server"_s));
    EXPECT_FALSE(field(u"txtUtente"_s)->isVisible());
    EXPECT_EQ(in<QLabel>(login(), u"lblRigo05"_s)->text(), u"Immetti la password e premi OK."_s);
}

// On a folder the start menu names the folder and keeps its copies.
TEST_F(ServerLoginTest, TheFolderMenuNamesTheFolder)
{
    screens->handOver(login(), screens->frmAvvio());
    QApplication::processEvents();
    TfrmAvvio* menu = screens->frmAvvio();
    EXPECT_EQ(in<QLabel>(menu, u"lblArchivio"_s)->toolTip(), QDir::toNativeSeparators(dataFolder()));
    EXPECT_TRUE(in<QPushButton>(menu, u"btnBackup"_s)->isVisible());
    saveShot(menu, u"menu_cartella"_s);
    EXPECT_EQ(screens->serverSession(), nullptr);
    EXPECT_FALSE(screens->readOnlyUser());
}

} // namespace
