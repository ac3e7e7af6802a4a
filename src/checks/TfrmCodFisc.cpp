/*
 * Drives the codice fiscale check dialog. The constructor hands the shared CheckDialog this form's
 * caption, size, banner, prompt and field, then caps and normalises the field and wires the two
 * buttons. Each time the dialog is shown, focus goes to the field. The check button passes the
 * field's text to checks::checkCodiceFiscale and turns each of the three verdicts into a message.
 */
#include "checks/TfrmCodFisc.h"

#include "checks/CodiceFiscale.h"
#include "shell/FieldBehaviour.h"

#include <QLineEdit>
#include <QPushButton>

namespace solvanta {

TfrmCodFisc::TfrmCodFisc(Screens& screens, QWidget* parent)
    : CheckDialog(screens, parent,
                  {QStringLiteral("frmCodFisc"), QStringLiteral(" Controllo codice fiscale"), QSize(478, 254),
                   QStringLiteral(":/checks/banner_codfisc.svg"),
                   QStringLiteral("Immettere il codice fiscale e premere il pulsante di controllo."),
                   QStringLiteral("txtCodFisc"), 316, QStringLiteral("Codice fiscale")})
{
    // Typing stops at kCodiceFiscaleLength characters; QLineEdit also cuts any longer text set on
    // the field to this length.
    txtCodFisc()->setMaxLength(checks::kCodiceFiscaleLength);
    attachNormaliser(txtCodFisc(), Normaliser::TrimUpper);
    setEnterChain(txtCodFisc(), btnControlla());
    connect(btnControlla(), &QPushButton::clicked, this, &TfrmCodFisc::btnControllaClick);
    connect(btnChiudi(), &QPushButton::clicked, this, &TfrmCodFisc::btnChiudiClick);
}

void TfrmCodFisc::showEvent(QShowEvent* event)
{
    // The base class handles the event first, and the focus move follows on every show, not only
    // the first.
    CheckDialog::showEvent(event);
    FormShow();
}

void TfrmCodFisc::FormShow()
{
    txtCodFisc()->setFocus(Qt::OtherFocusReason);
}

void TfrmCodFisc::btnControllaClick()
{
    // Each Verdict value has its own case, and each case returns.
    switch (checks::checkCodiceFiscale(txtCodFisc()->text())) {
    case checks::Verdict::WrongLength:
        // Only a wrong length keeps the dialog open so the code can be corrected; the other two
        // verdicts answer and close it.
        warnAndRefocus(
            QStringLiteral("Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
        return;
    case checks::Verdict::Valid:
        answerAndClose(platform::NoticeKind::Information, QStringLiteral("Il codice fiscale digitato è VALIDO."));
        return;
    case checks::Verdict::Invalid:
        answerAndClose(platform::NoticeKind::Warning,
                       QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
        return;
    }
}

void TfrmCodFisc::btnChiudiClick()
{
    close();
}

} // namespace solvanta
