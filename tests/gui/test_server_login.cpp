// Server mode through its screens, on the throw-away PostgreSQL: the login checked by the
// database, the server that does not answer, "Connessione al server", the password change by
// SCRAM verifier, lblArchivio, what a user who may only consult can press, and the screens
// working on the database once logged in (a card saved, a day booked, the month overview).
#include "app/ScreenSet.h"
#include "planner/TfrmAssenze.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "registry/TfrmDipendenti.h"
#include "server/Connection.h"
#include "server/Schema.h"
#include "server/ServerStore.h"
#include "server/Session.h"
#include "shell/Screens.h"
#include "shell/StartUp.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/TfrmPassword.h"
#include "shell/TfrmServer.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/DataStore.h"
#include "storage/DayTable.h"
#include "storage/EmployeeRecord.h"
#include "storage/TRecordFile.h"
#include "support/FakePlatform.h"
#include "support/TestServer.h"
#include "worklog/TfrmLavori_Svolti.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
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
const QString kVerdi = u"VRDNNA80A41H501X"_s;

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
        // One card in the database, for the card and the calendar; the folder stays empty, so
        // whatever a screen shows or writes there came from the wrong store.
        server::Connected connected = server::connect(m_db.uri());
        EXPECT_TRUE(connected.connection) << connected.reason.toStdString();
        server::ServerStore store(std::move(connected.connection));
        TSchedaDipendente rec;
        rec.setText(emp::Dipendente, u"Verdi Anna"_s);
        rec.setText(emp::CodFisc, kVerdi);
        rec.setText(emp::Qualifica, u"Impiegata"_s);
        rec.setText(emp::Cel, u"3330001111"_s);
        store.saveCard(0, rec, {}, {});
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
        // The calendar is the database's: the folder holds no planner. The reader took no lock,
        // so not even the year's row was made.
        EXPECT_TRUE(QDir(dataFolder()).entryList({u"*.pln"_s}).isEmpty());
        EXPECT_EQ(m_db.value(u"SELECT count(*) FROM planning"_s).toInt(), reader ? 0 : 1);
    }
}

// Logged in on the server, every screen works on the database: a clerk's new card lands in
// schede, a booked day in giorni_ferie and in the month overview; a reader sees all of it and
// can change none of it. The folder is never touched.
TEST_F(ServerLoginTest, TheScreensWorkOnTheDatabase)
{
    platform.fakeClock.moment = QDateTime(QDate(2026, 3, 9), QTime(9, 0));
    const QString rossi = u"RSSMRA80A01H501U"_s;
    const int booked = dayPosition(3, 10); // a Tuesday
    const auto selectCalendar = [&](const QString& name) {
        TfrmMenuCamere& selection = *screens->frmMenuCamere();
        screens->handOver(screens->frmAvvio(), &selection);
        auto* list = selection.findChild<LineList*>(u"lstRecords"_s);
        int row = -1;
        for (int r = 0; r < list->count(); ++r) {
            if (list->line(r).startsWith(name))
                row = r;
        }
        EXPECT_GE(row, 0) << list->lines().join(u'|').toStdString();
        list->setCurrentRow(row);
        selection.findChild<QLineEdit*>(u"txtAnnoFatture"_s)->setText(u"2026"_s);
        selection.findChild<QPushButton*>(u"btnApriFatture"_s)->click();
        QApplication::processEvents();
        return screens->frmPlanning();
    };
    // The overview of March 2026: the row of name's day 10 and its booked working days.
    const auto overview = [&](const QString& name) {
        TfrmMenuCamere& selection = *screens->frmMenuCamere();
        screens->handOver(screens->frmAvvio(), &selection);
        in<QPushButton>(&selection, u"btnRiepilogoAssenze"_s)->click();
        QApplication::processEvents();
        TfrmAssenze* month = screens->frmAssenze();
        EXPECT_TRUE(month->isVisible());
        const QAbstractItemModel* model = in<QTableView>(month, u"grdAssenze"_s)->model();
        QStringList seen;
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->index(r, 0).data().toString() == name)
                seen = {model->index(r, 10).data(Qt::ToolTipRole).toString(),
                        model->index(r, model->columnCount() - 1).data().toString()};
        }
        return seen;
    };

    for (const bool reader : {false, true}) {
        SCOPED_TRACE(reader ? "reader" : "clerk");
        screens.reset();
        screens = std::make_unique<ScreenSet>(platform);
        platform.fakeMessages.clear();
        showLogin(m_db.uri());
        logIn(reader ? m_reader : m_clerk, reader ? kReaderPassword : kClerkPassword);
        ASSERT_NE(screens->serverSession(), nullptr);
        // One store for every screen, and one answer to "may this user change anything".
        EXPECT_EQ(&screens->store(), &screens->serverSession()->store());
        EXPECT_EQ(screens->store().isReadOnly(), reader);
        EXPECT_EQ(screens->readOnlyUser(), reader);
        EXPECT_EQ(in<QLabel>(screens->frmAvvio(), u"lblArchivio"_s)->toolTip(),
                  u"Archivio: "_s + screens->store().description());

        TfrmDipendenti* card = screens->frmDipendenti();
        screens->handOver(screens->frmAvvio(), card);
        QApplication::processEvents();
        const auto press = [&](const QString& name) { QTest::mouseClick(in<QWidget>(card, name), Qt::LeftButton); };
        press(u"cmdPrimo"_s);
        EXPECT_EQ(in<QLineEdit>(card, u"txtDipendente"_s)->text(), u"Verdi Anna"_s);
        if (!reader) {
            press(u"cmdNuovo"_s);
            in<QLineEdit>(card, u"txtDipendente"_s)->setText(u"Rossi Mario"_s);
            in<QLineEdit>(card, u"txtCodFisc"_s)->setText(rossi);
            in<QLineEdit>(card, u"txtCel"_s)->setText(u"3331234567"_s);
            in<QLineEdit>(card, u"txtQualifica"_s)->setText(u"Impiegato"_s);
            in<QLineEdit>(card, u"txtReparto"_s)->setText(u"Vendite"_s);
            press(u"cmdSalva"_s);
            QApplication::processEvents();
            EXPECT_EQ(platform.fakeMessages.texts(), QStringList{u"La scheda corrente è stata inserita in archivio."_s})
                << platform.fakeMessages.texts().join(u'\n').toStdString();
            EXPECT_EQ(m_db.value(u"SELECT dipendente FROM schede WHERE posizione = 2 AND cod_fisc = '%1'"_s.arg(rossi))
                          .toString(),
                      u"Rossi Mario"_s);
            platform.fakeMessages.clear();
        } else {
            press(u"cmdUltimo"_s);
            EXPECT_EQ(in<QLineEdit>(card, u"txtDipendente"_s)->text(), u"Rossi Mario"_s);
            saveShot(card, u"scheda_server"_s);
        }
        card->hide();

        TfrmPlanning* calendar = selectCalendar(u"Rossi Mario"_s);
        ASSERT_TRUE(calendar->isVisible());
        EXPECT_EQ(calendar->isReadOnly(), reader);
        if (!reader) {
            calendar->setDayText(booked, u"Ferie"_s);
        } else {
            EXPECT_EQ(calendar->dayText(booked), u"Ferie"_s);
            calendar->setDayText(booked, u"Permesso"_s);
        }
        calendar->close();
        QApplication::processEvents();
        EXPECT_TRUE(platform.fakeMessages.texts().isEmpty()) << platform.fakeMessages.texts().join(u'\n').toStdString();
        // Leaving wrote the year for the clerk; nothing for the reader.
        EXPECT_EQ(m_db.value(u"SELECT testo FROM giorni_ferie WHERE cod_fisc = '%1' AND giorno = '2026-03-10'"_s.arg(rossi))
                      .toString(),
                  u"Ferie"_s);
        const QStringList day = overview(u"Rossi Mario"_s);
        ASSERT_EQ(day.size(), 2);
        EXPECT_TRUE(day.at(0).contains(u"Ferie"_s)) << day.at(0).toStdString();
        EXPECT_EQ(day.at(1), u"1"_s);
        screens->frmAssenze()->close();
        QApplication::processEvents();
        // The start menu's week, read on its worker thread, is the database's too.
        TfrmAvvio* menu = screens->frmAvvio();
        menu->hide();
        QSignalSpy filled(menu, &TfrmAvvio::weekAbsencesFilled);
        screens->handOver(nullptr, menu);
        ASSERT_TRUE(filled.wait(10000));
        EXPECT_EQ(in<LineList>(menu, u"lstAssenti"_s)->lines(), QStringList{u"mar 10/03  Rossi Mario  Ferie"_s});
    }
    // Nothing of it went to the folder.
    QDirIterator files(dataFolder(), {u"*.pro"_s, u"*.pln"_s}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(files.hasNext()) << files.next().toStdString();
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
