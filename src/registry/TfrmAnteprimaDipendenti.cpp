/*
 * Sets up the shared card print dialog for preview output. It passes the object name, window
 * title, button caption, picture, and the warning shown when the preview cannot be displayed.
 */
#include "registry/TfrmAnteprimaDipendenti.h"

namespace solvanta {

TfrmAnteprimaDipendenti::TfrmAnteprimaDipendenti(Screens& screens, QWidget* parent)
    : CardPrintDialog(screens, parent, Output::Preview,
        {QStringLiteral("frmAnteprimaDipendenti"), QStringLiteral(" Anteprima di stampa"),
            QStringLiteral("Mostra anteprima"), QStringLiteral("anteprima_scheda.svg"),
            QStringLiteral("Attenzione: la visualizzazione dell'anteprima di stampa non è andata a buon "
                           "fine.\n\r\n\rSi consiglia di ridurre le dimensioni della foto.")})
{
}

} // namespace solvanta
