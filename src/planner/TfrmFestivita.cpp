/*
 * Shows a year's national holidays in a read-only grid, and the office closures from
 * Calendario.ini in an editable list with date and description fields. The file is read once, into
 * m_read. m_closures mirrors it, each row keeping the index of the entry it came from. Aggiungi,
 * Modifica and Rimuovi change only m_closures, and fillClosures redraws the grid after each
 * change. Salva compares m_closures with m_read through changes() and passes only the differences
 * to saveClosures. The dialog closes, with saved() true, only when that write succeeds.
 */
#include "planner/TfrmFestivita.h"

#include "platform/Platform.h"
#include "shell/DataTable.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/RestoreMark.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace solvanta {
namespace {

// Captions are Verdana: bold ones at 13, plain ones at 12.
QLabel* label(const QString& name, const QString& text, const QRect& geometry, QWidget* parent, bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setFont(designFont(QStringLiteral("Verdana"), bold ? 13 : 12, bold));
    return l;
}

QLineEdit* field(const QString& name, const QRect& geometry, QWidget* parent)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setGeometry(geometry);
    f->setFont(designFont(QStringLiteral("Verdana"), 13));
    // The focused field gets a thicker, darker border, so the field being typed in stands out.
    f->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid #7F9DB9; border-radius: 3px; padding: 0 4px; }"
                       "QLineEdit:focus { border: 2px solid #2853A2; }"));
    return f;
}

// Writes one grid line as two new items: the date text, then the name. The name also becomes the
// tooltip of its cell.
void setRow(QTableWidget* table, int row, const QString& date, const QString& name)
{
    table->setItem(row, 0, new QTableWidgetItem(date));
    table->setItem(row, 1, new QTableWidgetItem(name));
    table->item(row, 1)->setToolTip(name);
}

} // namespace

TfrmFestivita::TfrmFestivita(Screens& screens, QWidget* parent, int year)
    : DialogScreen(screens, parent, Style::OwnedDialog, QStringLiteral("frmFestivita"),
                   QStringLiteral(" Festività e chiusure"), QSize(660, 520))
    , m_read(readClosures(calendarIniPath()))
{
    // Each closure read from the file keeps its own position as its read index. changes() uses
    // this index to pair a row with its file entry after it is edited, or after rows around it are
    // removed.
    for (qsizetype i = 0; i < m_read.size(); ++i)
        m_closures.append({m_read.at(i), i});
    applyProcessFormats();
    QWidget* area = background();

    auto* panFestivita = new ShapeWidget(QStringLiteral("panFestivita"), QRect(10, 10, 300, 446), Qt::white, area,
                                         QColor(0xFF9DB4CC), 6);
    QLabel* lblFestivita = label(QStringLiteral("lblFestivita"), QStringLiteral("Festività nazionali del %1").arg(year),
                                 QRect(12, 8, 280, 24), panFestivita, true);
    m_grdFestivita = dataTable(QStringLiteral("grdFestivita"), QRect(10, 36, 280, 400),
                           {QStringLiteral("Data"), QStringLiteral("Festività")}, panFestivita);
    // The holidays grid only displays: no row can be selected and it never takes focus.
    m_grdFestivita->setSelectionMode(QAbstractItemView::NoSelection);
    m_grdFestivita->setFocusPolicy(Qt::NoFocus);
    const QList<Holiday> holidays = nationalHolidays(year);
    // The row count is set first, so every index from 0 to size-1 has a row for setRow to fill.
    m_grdFestivita->setRowCount(int(holidays.size()));
    for (int i = 0; i < holidays.size(); ++i)
        setRow(m_grdFestivita, i, holidays.at(i).date.toString(QStringLiteral("dd/MM")), holidays.at(i).name);
    m_grdFestivita->setColumnWidth(0, 58);
    nameAfterCaption(m_grdFestivita, lblFestivita);

    auto* panChiusure = new ShapeWidget(QStringLiteral("panChiusure"), QRect(320, 10, 330, 446), Qt::white, area,
                                        QColor(0xFF9DB4CC), 6);
    QLabel* lblChiusure = label(QStringLiteral("lblChiusure"), QStringLiteral("Chiusure dell'ufficio"),
                                QRect(12, 8, 300, 24), panChiusure, true);
    m_grdChiusure = dataTable(QStringLiteral("grdChiusure"), QRect(10, 36, 310, 214),
                          {QStringLiteral("Data"), QStringLiteral("Descrizione")}, panChiusure);
    m_grdChiusure->setColumnWidth(0, 96);
    nameAfterCaption(m_grdChiusure, lblChiusure);
    QLabel* lblData = label(QStringLiteral("lblData"), QStringLiteral("Data (gg/mm ogni anno, gg/mm/aaaa una volta):"),
                            QRect(10, 258, 316, 20), panChiusure);
    m_txtData = field(QStringLiteral("txtData"), QRect(10, 280, 130, 28), panChiusure);
    // Ten characters is exactly the gg/mm/aaaa form; gg/mm needs five.
    m_txtData->setMaxLength(10);
    nameAfterCaption(m_txtData, lblData);
    QLabel* lblNome = label(QStringLiteral("lblNome"), QStringLiteral("Descrizione:"), QRect(10, 316, 300, 20),
                            panChiusure);
    m_txtNome = field(QStringLiteral("txtNome"), QRect(10, 338, 310, 28), panChiusure);
    nameAfterCaption(m_txtNome, lblNome);
    m_txtNome->setMaxLength(60);
    auto* btnAggiungi = dialogButton(QStringLiteral("btnAggiungi"), QStringLiteral("Aggiungi"),
                                     QRect(10, 380, 96, 30), panChiusure);
    auto* btnModifica = dialogButton(QStringLiteral("btnModifica"), QStringLiteral("Modifica"),
                                     QRect(117, 380, 96, 30), panChiusure);
    auto* btnRimuovi = dialogButton(QStringLiteral("btnRimuovi"), QStringLiteral("Rimuovi"),
                                    QRect(224, 380, 96, 30), panChiusure);
    label(QStringLiteral("lblNota"), QStringLiteral("Le modifiche valgono dopo aver premuto Salva."),
          QRect(10, 418, 310, 20), panChiusure)
        ->setStyleSheet(QStringLiteral("color: #4A5A6A;"));

    auto* btnSalva = dialogButton(QStringLiteral("btnSalva"), QStringLiteral("Salva"), QRect(430, 474, 106, 32),
                                  area);
    auto* btnAnnulla = dialogButton(QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                                    QRect(544, 474, 106, 32), area);

    // Enter moves from the date to the description, then to Aggiungi.
    setEnterChain(m_txtData, m_txtNome);
    setEnterChain(m_txtNome, btnAggiungi);
    // Selecting a row copies it into the two fields. fillClosures blocks this signal while it
    // redraws.
    connect(m_grdChiusure, &QTableWidget::itemSelectionChanged, this, &TfrmFestivita::grdChiusureClick);
    connect(btnAggiungi, &QPushButton::clicked, this, &TfrmFestivita::btnAggiungiClick);
    connect(btnModifica, &QPushButton::clicked, this, &TfrmFestivita::btnModificaClick);
    connect(btnRimuovi, &QPushButton::clicked, this, &TfrmFestivita::btnRimuoviClick);
    connect(btnSalva, &QPushButton::clicked, this, &TfrmFestivita::btnSalvaClick);
    // Annulla rejects without writing anything, so saved() stays false.
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);

    // No row is selected at opening, so the fields start empty.
    fillClosures(-1);
    m_txtData->setFocus(Qt::OtherFocusReason);
}

void TfrmFestivita::fillClosures(int current)
{
    // Blocking signals keeps selectRow and clearSelection from reaching grdChiusureClick, so a
    // redraw never rewrites the fields.
    const QSignalBlocker blocker(m_grdChiusure);
    m_grdChiusure->clearContents();
    m_grdChiusure->setRowCount(int(m_closures.size()));
    for (int i = 0; i < m_closures.size(); ++i)
        setRow(m_grdChiusure, i, closureKey(m_closures.at(i).closure), m_closures.at(i).closure.shownName());
    // An index outside the list, such as -1 after a removal, clears the selection. After a third
    // closure is added, current is 2 and that new row is selected.
    if (current >= 0 && current < m_closures.size())
        m_grdChiusure->selectRow(current);
    else
        m_grdChiusure->clearSelection();
}

void TfrmFestivita::grdChiusureClick()
{
    const int row = m_grdChiusure->currentRow();
    // The current row can outlive a cleared selection, so an empty selection also counts as no
    // row.
    if (row < 0 || row >= m_closures.size() || m_grdChiusure->selectedItems().isEmpty())
        return;
    m_txtData->setText(closureKey(m_closures.at(row).closure));
    // The field gets the stored name, while the grid shows shownName().
    m_txtNome->setText(m_closures.at(row).closure.name);
}

void TfrmFestivita::warn(const QString& text)
{
    screens().platform().messages().notice(platform::NoticeKind::Warning, text);
}

// A blank date is refused before parsing. Otherwise parseClosure's result is returned as it is,
// and a failed parse also selects the date text so it can be retyped. The description goes to the
// parser untrimmed.
std::optional<Closure> TfrmFestivita::closureFromFields()
{
    const QString date = m_txtData->text().trimmed();
    if (date.isEmpty()) {
        warn(QStringLiteral("Attenzione: indicare la data della chiusura."));
        m_txtData->setFocus(Qt::OtherFocusReason);
        return std::nullopt;
    }
    auto closure = parseClosure(date, m_txtNome->text());
    if (!closure) {
        warn(QStringLiteral("Attenzione: la data \"%1\" non è valida. Indicare giorno e mese (gg/mm) per una "
                            "chiusura di ogni anno, oppure la data completa (gg/mm/aaaa) per un solo giorno.")
                 .arg(date));
        m_txtData->setFocus(Qt::OtherFocusReason);
        m_txtData->selectAll();
    }
    return closure;
}

void TfrmFestivita::btnAggiungiClick()
{
    const auto closure = closureFromFields();
    if (!closure)
        return;
    // Read index -1 marks the row as new, so changes() reports it under added.
    m_closures.append({*closure, -1});
    fillClosures(int(m_closures.size()) - 1);
    m_txtData->clear();
    m_txtNome->clear();
    m_txtData->setFocus(Qt::OtherFocusReason);
}

void TfrmFestivita::btnModificaClick()
{
    // As in grdChiusureClick, the current row counts only while something is selected.
    const int row = m_grdChiusure->selectedItems().isEmpty() ? -1 : m_grdChiusure->currentRow();
    if (row < 0 || row >= m_closures.size()) {
        warn(QStringLiteral("Attenzione: selezionare dall'elenco la chiusura da modificare."));
        return;
    }
    const auto closure = closureFromFields();
    if (!closure)
        return;
    // Only the closure is replaced and the row keeps its read index, so changes() reports a
    // change, not a removal plus an addition.
    m_closures[row].closure = *closure;
    fillClosures(row);
}

void TfrmFestivita::btnRimuoviClick()
{
    const int row = m_grdChiusure->selectedItems().isEmpty() ? -1 : m_grdChiusure->currentRow();
    if (row < 0 || row >= m_closures.size()) {
        warn(QStringLiteral("Attenzione: selezionare dall'elenco la chiusura da rimuovere."));
        return;
    }
    // A removed file row no longer marks its index as kept, so changes() lists it as removed. A
    // removed new row simply vanishes.
    m_closures.removeAt(row);
    fillClosures(-1);
    m_txtData->clear();
    m_txtNome->clear();
}

// Pairs each list row with the file entry it came from. For example, read [A, B, C] and list [A,
// B2, D(new)] give: added D, changed (B to B2), removed C.
ClosureChanges TfrmFestivita::changes() const
{
    ClosureChanges changes;
    QList<bool> kept(m_read.size(), false);
    for (const Row& row : m_closures) {
        if (row.read < 0) {
            changes.added.append(row.closure);
            continue;
        }
        kept[row.read] = true;
        // An unchanged row is left out of the changes. Only operator== is used, which is why the
        // test is written as its negation.
        if (!(row.closure == m_read.at(row.read)))
            changes.changed.append({m_read.at(row.read), row.closure});
    }
    for (qsizetype i = 0; i < m_read.size(); ++i) {
        if (!kept.at(i))
            changes.removed.append(m_read.at(i));
    }
    return changes;
}

void TfrmFestivita::btnSalvaClick()
{
    // Only this clerk's changes are applied to the file as it is now: a colleague's saved
    // meanwhile stay, without a question.
    switch (saveClosures(calendarIniPath(), changes())) {
    // m_saved is set before accept(), so a caller that checks saved() after the dialog ends sees
    // true.
    case SharedWrite::Written:
        m_saved = true;
        accept();
        return;
    // Every result other than Written warns and leaves the dialog open with the list as edited, so
    // Salva can be pressed again.
    case SharedWrite::Busy:
        warn(QStringLiteral("Attenzione: il file Calendario.ini è in uso da un altro utente. Riprovare tra qualche "
                            "istante."));
        return;
    case SharedWrite::Restoring:
        warn(restoreInProgressWarning());
        return;
    case SharedWrite::Failed:
        warn(QStringLiteral("Attenzione: non è stato possibile scrivere il file Calendario.ini. Verificare i "
                            "permessi e lo spazio disponibile; le chiusure salvate in precedenza restano invariate."));
        return;
    }
}

} // namespace solvanta
