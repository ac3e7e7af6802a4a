#include "checks/TfrmPartitaIva.h"

#include "checks/PartitaIva.h"
#include "shell/FieldBehaviour.h"

#include <QLineEdit>
#include <QPushButton>

namespace solvanta {

TfrmPartitaIva::TfrmPartitaIva(Screens& screens, QWidget* parent)
    : CheckDialog(screens, parent,
                  {QStringLiteral("frmPartitaIva"), QStringLiteral(" Controllo partita IVA"), QSize(480, 254),
                   QStringLiteral(":/checks/banner_partitaiva.svg"),
                   QStringLiteral("Immettere il numero di partita IVA e premere il pulsante di controllo."),
                   QStringLiteral("txtPartitaIva"), 236, QStringLiteral("Partita IVA")})
{
    // The limit holds for typing and pasting only. A maximum length would also cut a longer
    // text put here by the opener (a 16-digit codice fiscale) to its first 11 digits, which
    // could then pass as a valid number; kept whole, it gets the length warning.
    attachDigitFilter(txtPartitaIva(), btnControlla(), checks::kPartitaIvaLength);
    connect(btnControlla(), &QPushButton::clicked, this, &TfrmPartitaIva::btnControllaClick);
    connect(btnChiudi(), &QPushButton::clicked, this, &TfrmPartitaIva::btnChiudiClick);
}

void TfrmPartitaIva::showEvent(QShowEvent* event)
{
    CheckDialog::showEvent(event);
    FormShow();
}

void TfrmPartitaIva::FormShow()
{
    txtPartitaIva()->setFocus(Qt::OtherFocusReason);
}

void TfrmPartitaIva::btnControllaClick()
{
    const QString text = txtPartitaIva()->text();
    switch (checks::checkPartitaIva(text)) {
    case checks::Verdict::WrongLength:
        warnAndRefocus(QStringLiteral("Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
        return;
    case checks::Verdict::Valid:
        answerAndClose(platform::NoticeKind::Information,
                       QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                                      "E' stato rilasciato dall'Ufficio IVA del Comune di ")
                           + checks::partitaIvaOffice(text) + u'.');
        return;
    case checks::Verdict::Invalid:
        answerAndClose(platform::NoticeKind::Warning,
                       QStringLiteral("Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                                      "Non è quindi possibile fornire informazioni relative all'Ufficio IVA "
                                      "che lo ha rilasciato."));
        return;
    }
}

void TfrmPartitaIva::btnChiudiClick()
{
    close();
}

} // namespace solvanta
