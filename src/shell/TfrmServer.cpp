/*
 * Edits the address of the PostgreSQL database the program works on. The field opens on the
 * current address from Screens. Prova tries a connection without a password and reports the
 * outcome in lblEsito through showResult, where the tone picks the text colour. Ricorda checks the
 * address, saves it in the settings, sets it on Screens and accepts. An empty address is accepted
 * and means working in the data folder; Annulla and Escape leave Screens untouched.
 */
#include "shell/TfrmServer.h"

#include "server/Connection.h"
#include "server/Schema.h"
#include "server/Session.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/StartUp.h"
#include "shell/Widgets.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

namespace solvanta {

TfrmServer::TfrmServer(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::OwnedDialog, QStringLiteral("frmServer"),
                   QStringLiteral(" Connessione al server"), QSize(540, 292))
{
    QWidget* area = background();
    lblIndirizzo = textLabel(QStringLiteral("lblIndirizzo"), QStringLiteral("Indirizzo del database PostgreSQL:"),
                             QRect(16, 14, 508, 22), designFont(QStringLiteral("Verdana"), 13, true),
                             QStringLiteral("color: white;"), Qt::AlignLeft | Qt::AlignVCenter, area);

    // Starts from the address in use, which is empty in folder mode.
    txtIndirizzo = new QLineEdit(screens.serverAddress(), area);
    txtIndirizzo->setObjectName(QStringLiteral("txtIndirizzo"));
    txtIndirizzo->setFont(designFont(QStringLiteral("Verdana"), 13));
    txtIndirizzo->setGeometry(16, 40, 508, 32);
    txtIndirizzo->setPlaceholderText(QStringLiteral("postgresql://server.ufficio.it/solvanta?sslmode=verify-full"));
    nameAfterCaption(txtIndirizzo, lblIndirizzo);

    lblNota = textLabel(QStringLiteral("lblNota"),
                        QStringLiteral("Ad esempio postgresql://server.ufficio.it/solvanta?sslmode=verify-full. "
                                       "Lasciare vuoto per lavorare nella cartella dei dati. La password non si "
                                       "scrive qui: si immette all'accesso e non viene mai memorizzata."),
                        QRect(16, 78, 508, 56), designFont(QStringLiteral("Verdana"), 11),
                        QStringLiteral("color: #1F3A5A;"), Qt::AlignLeft | Qt::AlignTop, area);
    lblNota->setWordWrap(true);

    lblEsito = textLabel(QStringLiteral("lblEsito"), QString(), QRect(16, 140, 508, 88),
                         designFont(QStringLiteral("Verdana"), 12, true), QString(), Qt::AlignLeft | Qt::AlignTop,
                         area);
    lblEsito->setWordWrap(true);

    btnProva = dialogButton(QStringLiteral("btnProva"), QStringLiteral("Prova"), QRect(16, 244, 110, 32), area);
    btnAnnulla = dialogButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"), QRect(296, 244, 110, 32),
                              area);
    btnRicorda = dialogButton(QStringLiteral("btnRicorda"), QStringLiteral("Ricorda"), QRect(414, 244, 110, 32),
                              area);
    btnProva->setToolTip(QStringLiteral("Prova a collegarsi al server, senza password"));
    btnRicorda->setToolTip(QStringLiteral("Ricorda l'indirizzo per i prossimi accessi"));
    setEscapeButtons({btnAnnulla});

    connect(btnProva, &QPushButton::clicked, this, &TfrmServer::btnProvaClick);
    connect(btnRicorda, &QPushButton::clicked, this, &TfrmServer::btnRicordaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    txtIndirizzo->setFocus(Qt::OtherFocusReason);
}

void TfrmServer::showResult(const QString& text, Tone tone)
{
    lblEsito->setText(text);
    // Each tone has its own colour; the Neutral colour is the same one lblNota uses.
    const char* colour = tone == Tone::Good ? "#1B5E20" : tone == Tone::Bad ? "#B00020" : "#1F3A5A";
    lblEsito->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
}

void TfrmServer::btnProvaClick()
{
    const QString address = txtIndirizzo->text().trimmed();
    // A blank address is not an error but folder mode, so the reply is neutral.
    if (address.isEmpty()) {
        showResult(QStringLiteral("Nessun indirizzo: i dati sono nella cartella dei dati."), Tone::Neutral);
        return;
    }
    showResult(QStringLiteral("Collegamento in corso…"), Tone::Neutral);
    // Repaints at once, so the in-progress text is visible while the connect call blocks.
    lblEsito->repaint();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // No password: libpq's own (PGPASSWORD, ~/.pgpass) or none. A server asking for one answers.
    server::Connected connected = server::connect(address);
    QGuiApplication::restoreOverrideCursor();
    // An authentication failure counts as success here. The server was reached and only lacks
    // credentials, which the login window asks for.
    if (connected.failure == server::ConnectFailure::Authentication) {
        showResult(QStringLiteral("Il server risponde: utente e password saranno chiesti all'accesso."), Tone::Good);
        return;
    }
    // Any other failure leaves no connection, and the failure reason is turned into text.
    if (!connected.connection) {
        showResult(server::connectFailureText(connected.reason), Tone::Bad);
        return;
    }
    // A reachable server must also report the current schema version; any other state shows the
    // check's own message.
    const server::SchemaCheck schema = server::checkSchemaVersion(connected.connection->db());
    if (schema.state != server::SchemaCheck::State::Current) {
        showResult(schema.message, Tone::Bad);
        return;
    }
    // Only a connection with the current schema gets here; the message names the database and the
    // host.
    showResult(QStringLiteral("Collegamento riuscito: database %1 su %2.")
                   .arg(connected.connection->databaseName(), connected.connection->hostName()),
               Tone::Good);
}

void TfrmServer::btnRicordaClick()
{
    const QString address = txtIndirizzo->text().trimmed();
    // Only a non-empty address is checked. An empty one is saved as it is, which switches back to
    // the data folder.
    if (!address.isEmpty()) {
        const QString problem = server::addressToRememberProblem(address);
        if (!problem.isEmpty()) {
            showResult(problem, Tone::Bad);
            txtIndirizzo->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The address is saved to the settings, then set on Screens, then the dialog accepts. A
    // problem found above stops all three steps and returns focus to the field.
    QSettings settings;
    rememberServer(settings, address);
    screens().setServerAddress(address);
    accept();
}

} // namespace solvanta
