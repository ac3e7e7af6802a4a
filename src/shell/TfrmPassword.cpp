/*
 * The login window works in one of two modes, chosen by whether Screens holds a server address.
 * applyMode shows or hides the user row and moves the password field and OK button to match; it
 * runs at construction, on every show, and after the server dialog. In folder mode, OK compares
 * the typed password with the stored one, hands over to the start menu and starts the daily copy.
 * In server mode, OK opens a database session instead. The server dialog can switch modes, and
 * leaving server mode on the installed form asks for a data folder.
 */
#include "shell/TfrmPassword.h"

#include "platform/Platform.h"
#include "server/Session.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/PasswordScrambler.h"
#include "shell/Screens.h"
#include "shell/ShellPictures.h"
#include "shell/StartUp.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/TfrmCartellaDati.h"
#include "shell/TfrmServer.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/Text.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

namespace solvanta {

TfrmPassword::TfrmPassword(Screens& screens)
    : NavigationScreen(screens, Style::Dialog, QStringLiteral("frmPassword"), QStringLiteral(" Solvanta - Accesso"),
                       QSize(388, 405))
{
    initShellPictures();
    QWidget* pan = panContainer();

    imgLogo = pictureLabel(QStringLiteral("imgLogo"), QStringLiteral(":/shell/logo_accesso.svg"),
                           QRect(30, 16, 328, 160), pan);

    shpTitolo = new ShapeWidget(QStringLiteral("shpTitolo"), QRect(14, 192, 360, 118), QColor(0xFF7DA9CD), pan,
                                QColor(0xFF7DA9CD), 8);
    shpTitolo->setGradient(QColor(0xFF7DA9CD), Qt::white);

    lblRigo05 = new QLabel(shpTitolo);
    lblRigo05->setObjectName(QStringLiteral("lblRigo05"));
    lblRigo05->setFont(designFont(QStringLiteral("Verdana"), 13));
    lblRigo05->setGeometry(16, 14, 328, 22);

    // The server's user and password fields have captions; the folder's one field has none.
    lblUtente = new QLabel(QStringLiteral("Utente:"), shpTitolo);
    lblUtente->setObjectName(QStringLiteral("lblUtente"));
    lblUtente->setFont(designFont(QStringLiteral("Verdana"), 13));
    lblUtente->setGeometry(16, 44, 80, 22);
    lblPassword = new QLabel(QStringLiteral("Password:"), shpTitolo);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    lblPassword->setFont(designFont(QStringLiteral("Verdana"), 13));
    lblPassword->setGeometry(16, 86, 80, 22);

    txtUtente = new QLineEdit(shpTitolo);
    txtUtente->setObjectName(QStringLiteral("txtUtente"));
    txtUtente->setFont(designFont(QStringLiteral("Verdana"), 14, true));
    txtUtente->setGeometry(96, 38, 170, 34);
    // Both fields are filtered here, so eventFilter sees Enter before the line edit does.
    txtUtente->installEventFilter(this);
    effUtente = attachHalo(txtUtente, QStringLiteral("effUtente"));
    nameAfterCaption(txtUtente, lblUtente);

    txtPassword = new QLineEdit(shpTitolo);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setFont(designFont(QStringLiteral("Verdana"), 14, true));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setGeometry(16, 50, 250, 36);
    txtPassword->installEventFilter(this);
    effPassword = attachHalo(txtPassword, QStringLiteral("effPassword"));

    cmdOK = new QPushButton(QStringLiteral("OK"), shpTitolo);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(278, 50, 66, 36);
    enableWhileFilled(cmdOK, {txtPassword});

    cmdEsci = new QPushButton(QStringLiteral("Esci"), pan);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(14, 348, 110, 36);

    btnServer = new QPushButton(QStringLiteral("Server…"), pan);
    btnServer->setObjectName(QStringLiteral("btnServer"));
    btnServer->setGeometry(132, 348, 74, 36);
    btnServer->setToolTip(QStringLiteral("Dove sono i dati: la cartella o un database PostgreSQL"));

    btnCambiaPassword = new QPushButton(QStringLiteral("Cambia password"), pan);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    btnCambiaPassword->setGeometry(214, 348, 160, 36);

    // Never shown. It holds the stored password that cmdOKClick reads, and
    // returnFromPasswordChange empties it.
    lblMemory = new QLabel(pan);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
    connect(btnServer, &QPushButton::clicked, this, &TfrmPassword::btnServerClick);
    // Sets the layout once before the first show; showEvent runs it again.
    applyMode();
}

void TfrmPassword::applyMode()
{
    const QString address = screens().serverAddress();
    // An empty address means folder mode.
    const bool server = !address.isEmpty();
    lblUtente->setVisible(server);
    lblPassword->setVisible(server);
    txtUtente->setVisible(server);
    // The user field's halo is visible only in server mode while that field has focus.
    effUtente->setVisible(server && txtUtente->hasFocus());
    if (server) {
        shpTitolo->setGeometry(14, 186, 360, 126);
        lblRigo05->setText(QStringLiteral("Immetti utente e password e premi OK."));
        lblRigo05->setGeometry(16, 10, 328, 22);
        txtPassword->setGeometry(96, 80, 170, 34);
        cmdOK->setGeometry(278, 80, 66, 34);
        // The user name is refilled only when the address changes, so a name the user edited
        // survives later calls. For example, after filling for address A, showing the window again
        // keeps the edited name, while switching to address B refills it from loginUserFor(B).
        if (m_userFilledFor != address) {
            txtUtente->setText(server::loginUserFor(address));
            m_userFilledFor = address;
        }
        // In server mode, the password field is named after its caption. In folder mode the
        // caption is hidden, its buddy is dropped, and the field is named explicitly, with the
        // instruction line as its description.
        nameAfterCaption(txtPassword, lblPassword);
    } else {
        shpTitolo->setGeometry(14, 192, 360, 118);
        lblRigo05->setText(QStringLiteral("Immetti la password e premi OK."));
        lblRigo05->setGeometry(16, 14, 328, 22);
        txtPassword->setGeometry(16, 50, 250, 36);
        cmdOK->setGeometry(278, 50, 66, 36);
        lblPassword->setBuddy(nullptr);
        nameControl(txtPassword, QStringLiteral("Password"), lblRigo05->text());
    }
    // The tab order follows the new positions only once the window is visible. Before that, the
    // show path calls applyMode again.
    if (isVisible())
        orderTabsByLayout(this);
}

QString TfrmPassword::serverUser() const
{
    // In folder mode this is empty, even if the hidden user field still holds text.
    return screens().serverAddress().isEmpty() ? QString() : txtUtente->text().trimmed();
}

void TfrmPassword::showEvent(QShowEvent* event)
{
    NavigationScreen::showEvent(event);
    // FormShow runs after the base show handling, so every show refreshes the mode and the focus.
    FormShow();
}

void TfrmPassword::FormShow()
{
    applyMode();
    // The password is what is missing; an empty user field is filled first.
    if (txtUtente->isVisible() && txtUtente->text().trimmed().isEmpty())
        txtUtente->setFocus(Qt::OtherFocusReason);
    else
        txtPassword->setFocus(Qt::OtherFocusReason);
}

void TfrmPassword::closeEvent(QCloseEvent* event)
{
    // The main window: closing it, however it happens, ends the program.
    event->accept();
    // Checking programEnded keeps endProgram from running twice when cmdEsciClick has already led
    // here through close().
    if (!screens().programEnded())
        screens().endProgram();
}

bool TfrmPassword::eventFilter(QObject* watched, QEvent* event)
{
    // Key presses in the password field go to txtPasswordKeyDown; a true result swallows the key.
    if (watched == txtPassword && event->type() == QEvent::KeyPress)
        return txtPasswordKeyDown(static_cast<QKeyEvent*>(event));
    // Enter in the user field goes on to the password.
    if (watched == txtUtente && event->type() == QEvent::KeyPress) {
        // Enter in the user field is consumed; every other key falls through to the base filter.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtPassword->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return NavigationScreen::eventFilter(watched, event);
}

bool TfrmPassword::txtPasswordKeyDown(const QKeyEvent* key)
{
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Enter on a blank password, after trimming, is consumed and does nothing. Keys other than
    // Enter pass through to the field.
    if (!trimText(txtPassword->text()).isEmpty())
        cmdOKClick();
    return true;
}

void TfrmPassword::cmdOKClick()
{
    if (!screens().serverAddress().isEmpty()) {
        serverLogin();
        return;
    }
    platform::Messages& messages = screens().platform().messages();
    // Only folder mode reaches here. A nullopt means the stored password could not be read; the
    // user is told to reinstall, and the field keeps its text.
    const std::optional<QString> stored = readStoredPassword(passwordStorePath());
    if (!stored) {
        messages.plain(QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                      "della password. Si consiglia di reinstallare il software."));
        return;
    }
    lblMemory->setText(*stored);
    // The stored password passes through lblMemory before passwordMatches compares it with what
    // was typed.
    if (passwordMatches(lblMemory->text(), txtPassword->text())) {
        // On a match the start menu takes over and the daily copy starts. The server branch skips
        // the copy.
        screens().handOver(this, screens().frmAvvio());
        screens().frmAvvio()->startDailyCopy();
        return;
    }
    // A wrong password clears the field and returns focus to it for another try.
    messages.plain(QStringLiteral("Attenzione: password errata."));
    txtPassword->clear();
    txtPassword->setFocus(Qt::OtherFocusReason);
}

void TfrmPassword::serverLogin()
{
    platform::Messages& messages = screens().platform().messages();
    const QString user = txtUtente->text().trimmed();
    // A blank user stops before any connection is tried.
    if (user.isEmpty()) {
        messages.plain(QStringLiteral("Attenzione: immettere il nome dell'utente."));
        txtUtente->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The connection may take the whole connect timeout: the pointer says so meanwhile.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    server::Login login = server::logIn(screens().serverAddress(), user, txtPassword->text());
    // The cursor is restored as soon as the call returns, before any message appears.
    QGuiApplication::restoreOverrideCursor();
    // Each outcome has its own reply. A wrong login clears only the password for retyping.
    switch (login.failure) {
    case server::Login::Failure::None:
        // The password is the server's business: nothing keeps it once the session is open.
        txtPassword->clear();
        // The session moves into Screens; the local login no longer holds it.
        screens().setServerSession(std::move(login.session));
        // Daily copies belong to the folder: a server is copied with pg_dump.
        screens().handOver(this, screens().frmAvvio());
        return;
    case server::Login::Failure::WrongLogin:
        messages.plain(QStringLiteral("Attenzione: password errata."));
        txtPassword->clear();
        txtPassword->setFocus(Qt::OtherFocusReason);
        return;
    // Unreachable and Schema share one branch: the login's own message is shown and both fields
    // keep their text, so the user can retry once the server is fixed.
    case server::Login::Failure::Unreachable:
    case server::Login::Failure::Schema:
        messages.plain(login.message);
        return;
    }
}

void TfrmPassword::btnServerClick()
{
    // The address from before the dialog tells whether this click left server mode.
    const QString before = screens().serverAddress();
    TfrmServer dialog(screens(), this);
    screens().platform().dialogs().runModal(dialog);
    // A run started on a server asked for no data folder: the installed form asks now.
    if (!before.isEmpty() && screens().serverAddress().isEmpty() && isInstalledForm(programFolder())
        && dataFolder() == programFolder()) {
        QSettings settings;
        const std::optional<QString> folder = installedDataFolder(screens().platform(), settings);
        // Cancelling the folder question puts the previous server address back in Screens, so the
        // window stays in server mode rather than working without a data folder.
        if (!folder) {
            screens().setServerAddress(before);
        } else {
            setDataFolder(*folder);
            seedPasswordStore(readOnlyFolder(), *folder);
        }
    }
    // Mode and focus are refreshed whether or not the address changed.
    applyMode();
    FormShow();
}

void TfrmPassword::cmdEsciClick()
{
    // close() already ends the program through closeEvent; the check below keeps endProgram from
    // running a second time.
    close();
    if (!screens().programEnded())
        screens().endProgram();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    // On a server the change is for the user typed here.
    if (!screens().serverAddress().isEmpty() && serverUser().isEmpty()) {
        screens().platform().messages().plain(QStringLiteral("Attenzione: immettere il nome dell'utente."));
        txtUtente->setFocus(Qt::OtherFocusReason);
        return;
    }
    screens().handOver(this, screens().frmCambiaPassword());
}

void TfrmPassword::returnFromPasswordChange()
{
    // Both the typed password and the copy of the stored one are discarded before the window comes
    // back.
    txtPassword->clear();
    lblMemory->clear();
    present();
    txtPassword->setFocus(Qt::OtherFocusReason);
}

} // namespace solvanta
