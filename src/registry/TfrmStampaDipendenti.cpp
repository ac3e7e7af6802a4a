/*
 * Sets up the shared card print dialog in print mode, with its own object name, title, button
 * caption, SVG picture and failure text. All other behaviour comes from `CardPrintDialog`.
 */
#include "registry/TfrmStampaDipendenti.h"

namespace solvanta {

TfrmStampaDipendenti::TfrmStampaDipendenti(Screens& screens, QWidget* parent)
    : CardPrintDialog(screens, parent, Output::Print,
        {QStringLiteral("frmStampaDipendenti"), QStringLiteral(" Stampa documento"), QStringLiteral("Stampa"),
            QStringLiteral("stampa_scheda.svg"),
            QStringLiteral("Attenzione: la stampa della scheda non è andata a buon fine.\n\r\n\r"
                           "Si consiglia di ridurre le dimensioni della foto.")})
{
}

} // namespace solvanta
