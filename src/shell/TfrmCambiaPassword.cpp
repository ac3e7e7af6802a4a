/*
 * Changes the login password, either in a local password store or, when a server address is set,
 * as the database password of the user typed at the login. Each showing clears the three fields
 * and puts that user's name in the first caption. OK then follows the server path or the local
 * one, and a success closes the screen. Any close, by Chiudi or after a change, hides the screen
 * and hands control back to the login screen through returnFromPasswordChange. lblMemory is a
 * hidden label used as a holding place for password text.
 */
#include "shell/TfrmCambiaPassword.h"

#include "platform/Platform.h"
#include "server/Session.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/PasswordScrambler.h"
#include "shell/Screens.h"
#include "shell/ShellPictures.h"
#include "shell/TfrmPassword.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/Text.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace solvanta {
namespace {

// Shown when the local store cannot be read or written; the fields are left as typed.
QString changeFailedText()
{
    return QStringLiteral("Attenzione: si è verificato un errore durante la procedura di modifica della "
                          "password. Si consiglia di reinstallare il software.");
}

// Captions share the fields' left edge of 30 and width of 351, so each caption sits straight above
// its field.
QLabel* caption(const QString& name, const QString& text, int y, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(designFont(QStringLiteral("Verdana"), 13));
    label->setGeometry(30, y, 351, 18);
    return label;
}

} // namespace

TfrmCambiaPassword::TfrmCambiaPassword(Screens& screens)
    : NavigationScreen(screens, Style::Dialog, QStringLiteral("frmCambiaPassword"), QStringLiteral(" Cambia password"),
                       QSize(411, 418))
{
    initShellPictures();
    QWidget* pan = panContainer();

    imgLogo = pictureLabel(QStringLiteral("imgLogo"), QStringLiteral(":/shell/logo_cambia.svg"),
                           QRect(29, 12, 353, 148), pan);

    lblRigo05 = caption(QStringLiteral("lblRigo05"), QStringLiteral("Vecchia password:"), 166, pan);
    txtPasswordOld = passwordField(QStringLiteral("txtPasswordOld"), 188);
    lblRigo06 = caption(QStringLiteral("lblRigo06"), QStringLiteral("Nuova password:"), 230, pan);
    txtPasswordNew = passwordField(QStringLiteral("txtPasswordNew"), 252);
    lblRigo07 = caption(QStringLiteral("lblRigo07"), QStringLiteral("Conferma nuova password:"), 294, pan);
    txtConferma = passwordField(QStringLiteral("txtConferma"), 316);

    nameAfterCaption(txtPasswordOld, lblRigo05);
    nameAfterCaption(txtPasswordNew, lblRigo06);
    nameAfterCaption(txtConferma, lblRigo07);
    effPasswordOld = attachHalo(txtPasswordOld, QStringLiteral("effPasswordOld"));
    effPasswordNew = attachHalo(txtPasswordNew, QStringLiteral("effPasswordNew"));
    effConferma = attachHalo(txtConferma, QStringLiteral("effConferma"));

    cmdEsci = new QPushButton(QStringLiteral("Chiudi"), pan);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(30, 368, 110, 36);

    cmdOK = new QPushButton(QStringLiteral("OK"), pan);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(271, 368, 110, 36);
    enableWhileFilled(cmdOK, {txtPasswordOld, txtPasswordNew, txtConferma});

    lblMemory = new QLabel(pan);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    // Enter moves round the three fields and never performs the change.
    setEnterChain(txtPasswordOld, txtPasswordNew);
    setEnterChain(txtPasswordNew, txtConferma);
    setEnterChain(txtConferma, txtPasswordOld);

    connect(cmdOK, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmCambiaPassword::cmdEsciClick);
}

// Each field is a child of the panel and echoes bullets instead of text. All three share one
// width; only the vertical position differs.
QLineEdit* TfrmCambiaPassword::passwordField(const QString& name, int y)
{
    auto* field = new QLineEdit(panContainer());
    field->setObjectName(name);
    field->setFont(designFont(QStringLiteral("Verdana"), 14, true));
    field->setEchoMode(QLineEdit::Password);
    field->setGeometry(30, y, 351, 34);
    return field;
}

// FormShow runs on every show, not only the first, so a screen reopened from the login never keeps
// an earlier attempt's text.
void TfrmCambiaPassword::showEvent(QShowEvent* event)
{
    NavigationScreen::showEvent(event);
    FormShow();
}

void TfrmCambiaPassword::FormShow()
{
    // Whose password changes, on a server: the user typed at the login.
    const QString user = screens().frmPassword()->serverUser();
    // When the login screen reports no server user, the caption stays generic. With the user
    // "admin" it reads "Vecchia password dell'utente admin:".
    lblRigo05->setText(user.isEmpty() ? QStringLiteral("Vecchia password:")
                                      : QStringLiteral("Vecchia password dell'utente %1:").arg(user));
    txtPasswordOld->clear();
    txtPasswordNew->clear();
    txtConferma->clear();
    lblMemory->clear();
    txtPasswordOld->setFocus(Qt::OtherFocusReason);
}

void TfrmCambiaPassword::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Hidden first, so that the login shown next keeps the activation and the focus.
    hide();
    // Reached on every close, so both Chiudi and a successful change return to the login.
    FormClose();
}

void TfrmCambiaPassword::FormClose()
{
    screens().frmPassword()->returnFromPasswordChange();
}

void TfrmCambiaPassword::cmdEsciClick()
{
    close();
}

void TfrmCambiaPassword::cmdOKClick()
{
    platform::Messages& messages = screens().platform().messages();
    // A non-empty server address selects the server path. The slot returns there whatever the
    // result, so the local store is never touched in that mode, and after a failure the screen
    // stays open.
    if (!screens().serverAddress().isEmpty()) {
        if (changeOnServer(screens().serverAddress(), screens().frmPassword()->serverUser())) {
            messages.plain(QStringLiteral("Modifica della password completata con successo."));
            close();
        }
        return;
    }
    // An empty optional means the store could not be read, and the change stops before any field
    // is compared.
    const std::optional<QString> stored = readStoredPassword(passwordStorePath());
    if (!stored) {
        messages.plain(changeFailedText());
        return;
    }
    // The stored value passes through the hidden label and is compared from its text. A wrong old
    // password clears only that field.
    lblMemory->setText(*stored);
    if (!passwordMatches(lblMemory->text(), txtPasswordOld->text())) {
        messages.plain(QStringLiteral("Attenzione: vecchia password errata."));
        txtPasswordOld->clear();
        txtPasswordOld->setFocus(Qt::OtherFocusReason);
        return;
    }

    // Both new entries are trimmed before the comparison, so locally "abc " confirms "abc". On a
    // mismatch, both must be typed again.
    const QString newPassword = trimText(txtPasswordNew->text());
    if (newPassword != trimText(txtConferma->text())) {
        messages.plain(QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                      "E' necessario reinserire entrambi i valori."));
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus(Qt::OtherFocusReason);
        return;
    }

    // A password the store cannot hold faithfully could never be typed back.
    if (!isStorablePassword(normalisedPassword(newPassword))) {
        messages.plain(QStringLiteral("Attenzione: la nuova password non può essere memorizzata. Sono ammessi al "
                                      "massimo 255 caratteri, scelti tra lettere, cifre e simboli dell'alfabeto "
                                      "latino (non, ad esempio, il simbolo dell'euro). E' necessario reinserire "
                                      "entrambi i valori."));
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus(Qt::OtherFocusReason);
        return;
    }

    lblMemory->setText(scramblePassword(normalisedPassword(newPassword)));
    // The store receives the trimmed new password. A write failure keeps the screen open with the
    // generic error.
    if (!writeStoredPassword(passwordStorePath(), newPassword)) {
        messages.plain(changeFailedText());
        return;
    }
    messages.plain(QStringLiteral("Modifica della password completata con successo."));
    close();
}

bool TfrmCambiaPassword::changeOnServer(const QString& address, const QString& user)
{
    platform::Messages& messages = screens().platform().messages();
    // The old password is checked by the server itself: the change runs on a connection made with it.
    server::Connected connected = server::connect(address, user, txtPasswordOld->text());
    // Authentication is tested before the missing connection, so it is reported as a wrong old
    // password and clears that field. Any other failure shows connectFailureText for its reason
    // and keeps all fields.
    if (connected.failure == server::ConnectFailure::Authentication) {
        messages.plain(QStringLiteral("Attenzione: vecchia password errata."));
        txtPasswordOld->clear();
        txtPasswordOld->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!connected.connection) {
        messages.plain(server::connectFailureText(connected.reason));
        return false;
    }
    // Typed exactly as it will be typed at the login: no trimming on a server.
    if (txtPasswordNew->text() != txtConferma->text()) {
        messages.plain(QStringLiteral("Attenzione: la nuova password non è stata confermata correttamente. "
                                      "E' necessario reinserire entrambi i valori."));
        txtPasswordNew->clear();
        txtConferma->clear();
        txtPasswordNew->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The change runs on the connection just opened. An empty result means success; otherwise the
    // text is shown to the user.
    const QString failure = server::changeOwnPassword(connected.connection->db(), txtPasswordNew->text());
    if (!failure.isEmpty()) {
        QString reason = failure;
        // Trailing full stops are dropped because the message adds its own. For example, "too
        // short." becomes "…non è stata modificata: too short.".
        while (reason.endsWith(u'.'))
            reason.chop(1);
        messages.plain(QStringLiteral("Attenzione: la password non è stata modificata: %1.").arg(reason));
        return false;
    }
    // Returning true lets cmdOKClick show the success message and close the screen.
    return true;
}

} // namespace solvanta
