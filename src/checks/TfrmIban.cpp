/*
 * Drives the IBAN check dialog in the same way as the other check dialogs. The constructor passes
 * CheckDialog this form's layout data, caps and normalises the field, and wires both buttons.
 * Showing the dialog focuses the field. The check button maps the result of checks::checkIban onto
 * a length warning that leaves the dialog open, or onto a valid or wrong answer that closes it.
 */
#include "checks/TfrmIban.h"

#include "checks/Iban.h"
#include "shell/FieldBehaviour.h"

#include <QLineEdit>
#include <QPushButton>

namespace solvanta {

TfrmIban::TfrmIban(Screens& screens, QWidget* parent)
    : CheckDialog(screens, parent,
                  {QStringLiteral("frmIban"), QStringLiteral(" Controllo IBAN"), QSize(608, 270),
                   QStringLiteral(":/checks/banner_iban.svg"),
                   QStringLiteral("Immettere l'IBAN e premere il pulsante di controllo."), QStringLiteral("txtIban"),
                   544, QStringLiteral("IBAN")})
{
    // QLineEdit cuts text longer than kIbanLength, whether it is typed, pasted or set by the
    // opener.
    txtIban()->setMaxLength(checks::kIbanLength);
    attachNormaliser(txtIban(), Normaliser::TrimUpper);
    setEnterChain(txtIban(), btnControlla());
    connect(btnControlla(), &QPushButton::clicked, this, &TfrmIban::btnControllaClick);
    connect(btnChiudi(), &QPushButton::clicked, this, &TfrmIban::btnChiudiClick);
}

void TfrmIban::showEvent(QShowEvent* event)
{
    // Focus is set after the base class has handled the show, on every show.
    CheckDialog::showEvent(event);
    FormShow();
}

void TfrmIban::FormShow()
{
    txtIban()->setFocus(Qt::OtherFocusReason);
}

void TfrmIban::btnControllaClick()
{
    // All three verdicts are handled, and each case returns.
    switch (checks::checkIban(txtIban()->text())) {
    case checks::Verdict::WrongLength:
        warnAndRefocus(QStringLiteral("Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."));
        return;
    case checks::Verdict::Valid:
        answerAndClose(platform::NoticeKind::Information, QStringLiteral("L'IBAN digitato è VALIDO."));
        return;
    case checks::Verdict::Invalid:
        answerAndClose(platform::NoticeKind::Warning, QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"));
        return;
    }
}

void TfrmIban::btnChiudiClick()
{
    close();
}

} // namespace solvanta
