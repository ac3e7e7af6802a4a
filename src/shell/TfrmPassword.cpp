#include "shell/TfrmPassword.h"

#include "platform/Platform.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/PasswordScrambler.h"
#include "shell/Screens.h"
#include "shell/ShellPictures.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/Text.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

    lblRigo05 = new QLabel(QStringLiteral("Immetti la password e premi OK."), shpTitolo);
    lblRigo05->setObjectName(QStringLiteral("lblRigo05"));
    lblRigo05->setFont(designFont(QStringLiteral("Verdana"), 13));
    lblRigo05->setGeometry(16, 14, 328, 22);

    txtPassword = new QLineEdit(shpTitolo);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setFont(designFont(QStringLiteral("Verdana"), 14, true));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setGeometry(16, 50, 250, 36);
    txtPassword->installEventFilter(this);
    effPassword = attachHalo(txtPassword, QStringLiteral("effPassword"));
    nameControl(txtPassword, QStringLiteral("Password"), lblRigo05->text());

    cmdOK = new QPushButton(QStringLiteral("OK"), shpTitolo);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(278, 50, 66, 36);
    enableWhileFilled(cmdOK, {txtPassword});

    cmdEsci = new QPushButton(QStringLiteral("Esci"), pan);
    cmdEsci->setObjectName(QStringLiteral("cmdEsci"));
    cmdEsci->setGeometry(14, 348, 110, 36);

    btnCambiaPassword = new QPushButton(QStringLiteral("Cambia password"), pan);
    btnCambiaPassword->setObjectName(QStringLiteral("btnCambiaPassword"));
    btnCambiaPassword->setGeometry(214, 348, 160, 36);

    lblMemory = new QLabel(pan);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    connect(cmdOK, &QPushButton::clicked, this, &TfrmPassword::cmdOKClick);
    connect(cmdEsci, &QPushButton::clicked, this, &TfrmPassword::cmdEsciClick);
    connect(btnCambiaPassword, &QPushButton::clicked, this, &TfrmPassword::btnCambiaPasswordClick);
}

void TfrmPassword::showEvent(QShowEvent* event)
{
    NavigationScreen::showEvent(event);
    FormShow();
}

void TfrmPassword::FormShow()
{
    txtPassword->setFocus(Qt::OtherFocusReason);
}

void TfrmPassword::closeEvent(QCloseEvent* event)
{
    // The main window: closing it, however it happens, ends the program.
    event->accept();
    if (!screens().programEnded())
        screens().endProgram();
}

bool TfrmPassword::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtPassword && event->type() == QEvent::KeyPress)
        return txtPasswordKeyDown(static_cast<QKeyEvent*>(event));
    return NavigationScreen::eventFilter(watched, event);
}

bool TfrmPassword::txtPasswordKeyDown(const QKeyEvent* key)
{
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (!trimText(txtPassword->text()).isEmpty())
        cmdOKClick();
    return true;
}

void TfrmPassword::cmdOKClick()
{
    platform::Messages& messages = screens().platform().messages();
    const std::optional<QString> stored = readStoredPassword(passwordStorePath());
    if (!stored) {
        messages.plain(QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                                      "della password. Si consiglia di reinstallare il software."));
        return;
    }
    lblMemory->setText(*stored);
    if (passwordMatches(lblMemory->text(), txtPassword->text())) {
        screens().handOver(this, screens().frmAvvio());
        screens().frmAvvio()->startDailyCopy();
        return;
    }
    messages.plain(QStringLiteral("Attenzione: password errata."));
    txtPassword->clear();
    txtPassword->setFocus(Qt::OtherFocusReason);
}

void TfrmPassword::cmdEsciClick()
{
    close();
    if (!screens().programEnded())
        screens().endProgram();
}

void TfrmPassword::btnCambiaPasswordClick()
{
    screens().handOver(this, screens().frmCambiaPassword());
}

void TfrmPassword::returnFromPasswordChange()
{
    txtPassword->clear();
    lblMemory->clear();
    present();
    txtPassword->setFocus(Qt::OtherFocusReason);
}

} // namespace solvanta
