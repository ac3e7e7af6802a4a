/*
 * Shows, row by row, what a staff list would do to the archive, and writes it only when the clerk
 * confirms. The constructor lays out the panel, the grid, two labels and three buttons, and keeps
 * its own `m_table` and `m_plan`. `showPlan` rebuilds the grid, the summary and the button states
 * from `m_plan` and `m_imported`. It runs once at the end of construction and again after each
 * import attempt that succeeds or meets a changed archive. `btnConfermaClick` passes the kept
 * table and plan to `staff::applyImport` under a wait cursor. `btnSalvaScartateClick` writes the
 * discarded rows as CSV to a path the user picks.
 */
#include "registry/TfrmImporta.h"

#include "platform/Platform.h"
#include "registry/StaffFiles.h"
#include "shell/DataTable.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"
#include "storage/Csv.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace solvanta {
namespace {

using Outcome = staff::PlannedRow::Outcome;

// Gives each outcome the colour of its result cell; a value outside the four listed cases falls
// back to black.
QColor outcomeColor(Outcome outcome)
{
    switch (outcome) {
    case Outcome::New:
        return QColor(0xFF1E7B34);
    case Outcome::Update:
        return QColor(0xFF1D3F7E);
    case Outcome::Unchanged:
        return QColor(0xFF5A6A7A);
    case Outcome::Discarded:
        return QColor(0xFFB22222);
    }
    return Qt::black;
}

// The wait cursor while the copy and the writes run; given back however they end.
struct BusyCursor {
    // Pushes the wait cursor onto Qt's override-cursor stack; the destructor pops exactly one
    // entry, so the stack stays balanced even when the import throws.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // Copying is forbidden because a copy's destructor would pop the cursor a second time.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

// Every position is fixed in pixels inside the 980 by 620 dialog. The grid's columns are not known
// here: `showPlan` sets them from the plan's header.
TfrmImporta::TfrmImporta(Screens& screens, QWidget* parent, const QString& fileName, const CsvTable& table,
                         const staff::ImportPlan& plan)
    : DialogScreen(screens, parent, Style::OwnedDialog, QStringLiteral("frmImporta"),
                   QStringLiteral(" Importazione dipendenti"), QSize(980, 620))
    , m_fileName(fileName)
    , m_table(table)
    , m_plan(plan)
{
    QWidget* area = background();
    auto* panImporta = new ShapeWidget(QStringLiteral("panImporta"), QRect(10, 10, 960, 556), Qt::white, area,
                                       QColor(0xFF9DB4CC), 6);
    auto* lblTitolo = new QLabel(QStringLiteral("Importazione dipendenti"), panImporta);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setGeometry(12, 8, 936, 24);
    lblTitolo->setFont(designFont(QStringLiteral("Verdana"), 13, true));
    m_lblFile = new QLabel(QStringLiteral("File: %1 — ogni riga con l'esito che avrà l'importazione; nulla è ancora "
                                          "stato scritto.")
                               .arg(fileName),
                           panImporta);
    m_lblFile->setObjectName(QStringLiteral("lblFile"));
    m_lblFile->setGeometry(12, 32, 936, 20);
    m_lblFile->setFont(designFont(QStringLiteral("Verdana"), 11));
    m_lblFile->setStyleSheet(QStringLiteral("color: #4A5A6A;"));

    // Created with no column headers; `showPlan` sets the columns and their headers.
    m_grdImporta = dataTable(QStringLiteral("grdImporta"), QRect(10, 56, 940, 400), {}, panImporta);
    m_grdImporta->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    nameControl(m_grdImporta, QStringLiteral("Righe dell'elenco e loro esito"));

    m_lblRiepilogo = new QLabel(panImporta);
    m_lblRiepilogo->setObjectName(QStringLiteral("lblRiepilogo"));
    m_lblRiepilogo->setGeometry(12, 462, 936, 24);
    m_lblRiepilogo->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    m_lblRiepilogo->setStyleSheet(QStringLiteral("color: #1D3F7E;"));

    m_lblColonne = new QLabel(panImporta);
    m_lblColonne->setObjectName(QStringLiteral("lblColonne"));
    m_lblColonne->setGeometry(12, 488, 936, 60);
    m_lblColonne->setWordWrap(true);
    m_lblColonne->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblColonne->setFont(designFont(QStringLiteral("Verdana"), 11));
    m_lblColonne->setStyleSheet(QStringLiteral("color: #8A4B00;"));

    m_btnSalvaScartate = dialogButton(QStringLiteral("btnSalvaScartate"), QStringLiteral("Salva scartate…"),
                                      QRect(10, 576, 170, 32), area);
    m_btnConferma = dialogButton(QStringLiteral("btnConferma"), QStringLiteral("Importa"), QRect(736, 576, 116, 32),
                                 area);
    m_btnChiudi = dialogButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(862, 576, 108, 32), area);
    for (QPushButton* b : {m_btnSalvaScartate, m_btnConferma, m_btnChiudi})
        pressOnEnter(b);
    m_btnSalvaScartate->setToolTip(QStringLiteral("Salva in un file CSV le righe scartate, con il motivo, per "
                                                  "correggerle e importarle di nuovo"));
    m_btnConferma->setToolTip(QStringLiteral("Fa una copia di sicurezza dei dati, poi scrive le schede nuove e "
                                             "quelle da aggiornare"));
    connect(m_btnConferma, &QPushButton::clicked, this, &TfrmImporta::btnConfermaClick);
    connect(m_btnSalvaScartate, &QPushButton::clicked, this, &TfrmImporta::btnSalvaScartateClick);
    // "Chiudi" only rejects the dialog; whether cards were written is still readable afterwards
    // through `imported()`.
    connect(m_btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    setEscapeButtons({m_btnChiudi});
    // Tab runs from the grid through the buttons from left to right.
    setTabOrder(m_grdImporta, m_btnSalvaScartate);
    setTabOrder(m_btnSalvaScartate, m_btnConferma);
    setTabOrder(m_btnConferma, m_btnChiudi);

    // Called last because it enables the buttons and fills the labels created above.
    showPlan();
    m_grdImporta->setFocus(Qt::OtherFocusReason);
}

// Rebuilds the whole grid from `m_plan`: column 0 holds the source line number, then comes one
// column per header of the list, and the last column holds the outcome. With 3 headers the grid
// has 5 columns: values in columns 1 to 3, outcome in column 4.
void TfrmImporta::showPlan()
{
    QStringList headers{QStringLiteral("Riga")};
    for (qsizetype c = 0; c < m_plan.header.size(); ++c) {
        QString h = m_plan.header.at(c).trimmed();
        // A blank header still gets a visible name, so the column can be told apart.
        if (h.isEmpty())
            h = QStringLiteral("(senza nome)");
        // The columns that will not be read are shown, and say so.
        if (m_plan.columns.columns.value(c).kind == staff::Column::Kind::Ignored)
            h += QStringLiteral(" (ignorata)");
        headers.append(h);
    }
    headers.append(QStringLiteral("Esito"));
    const int columns = int(headers.size());
    // Removes the old items and headers, so a second call after an import or a changed plan starts
    // from an empty grid.
    m_grdImporta->clear();
    m_grdImporta->setColumnCount(columns);
    m_grdImporta->setHorizontalHeaderLabels(headers);
    m_grdImporta->setRowCount(int(m_plan.rows.size()));
    for (int r = 0; r < m_plan.rows.size(); ++r) {
        const staff::PlannedRow& row = m_plan.rows.at(r);
        auto* line = new QTableWidgetItem(QString::number(row.line));
        line->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->setForeground(QColor(0xFF5A6A7A));
        m_grdImporta->setItem(r, 0, line);
        bool tall = false;
        // The bound `c + 2 < columns` stops at the number of headers: with 5 columns, c runs 0 to
        // 2. Values past the last header are not shown, and a row with fewer values gets empty
        // cells from `value(c)`.
        for (int c = 0; c + 2 < columns; ++c) {
            const QString value = row.values.value(c);
            auto* item = new QTableWidgetItem(value);
            // Middle columns are capped in width below, so a text over 20 characters or one with a
            // line break can be read in full from its tooltip.
            if (value.size() > 20 || value.contains(u'\n'))
                item->setToolTip(value);
            tall = tall || value.contains(u'\n');
            m_grdImporta->setItem(r, c + 1, item);
        }
        auto* result = new QTableWidgetItem(row.result());
        result->setForeground(outcomeColor(row.outcome));
        result->setToolTip(row.result());
        m_grdImporta->setItem(r, columns - 1, result);
        // A value with a line break keeps its row, made as tall as its lines.
        if (tall)
            m_grdImporta->resizeRowToContents(r);
    }
    // Each column as wide as its texts, within limits; the outcome keeps room to be read.
    m_grdImporta->resizeColumnsToContents();
    // The line-number column has a fixed width, whatever its contents.
    m_grdImporta->setColumnWidth(0, 48);
    // Value columns keep their fitted width within 70 to 220 pixels: a 30-pixel fit becomes 70 and
    // a 400-pixel fit becomes 220.
    for (int c = 1; c + 1 < columns; ++c)
        m_grdImporta->setColumnWidth(c, std::clamp(m_grdImporta->columnWidth(c), 70, 220));
    // The outcome column never goes below 360 pixels, but may grow wider.
    m_grdImporta->setColumnWidth(columns - 1, std::max(m_grdImporta->columnWidth(columns - 1), 360));

    m_lblRiepilogo->setText(m_plan.summary());
    m_lblColonne->setText(m_plan.ignoredColumns());
    // Once cards are written, `m_imported` keeps "Importa" off even if the plan still lists
    // changes, so the same list cannot be written twice from this dialog.
    m_btnConferma->setEnabled(!m_imported && m_plan.hasChanges());
    // Saving only makes sense with at least one discarded row.
    m_btnSalvaScartate->setEnabled(m_plan.count(Outcome::Discarded) > 0);
}

// Applies the plan to the store, stamped with the platform clock's current time. On `Imported` it
// marks the dialog as done, redraws the grid (which disables "Importa") and reports the counts
// added, updated and discarded. On `Changed` it takes the plan that `applyImport` computed against
// the archive as it is now, redraws, and falls through to the warning. Any other kind only warns.
void TfrmImporta::btnConfermaClick()
{
    platform::Platform& platform = screens().platform();
    staff::ImportResult result;
    {
        // The block scope gives the cursor back before any message box appears.
        const BusyCursor busy;
        result = staff::applyImport(screens().store(), m_table, m_plan, platform.clock().now());
    }
    switch (result.kind) {
    case staff::ImportResult::Kind::Imported:
        m_imported = true;
        showPlan();
        platform.messages().notice(platform::NoticeKind::Information,
                                   staff::completedMessage(result.added, result.updated,
                                                           m_plan.count(Outcome::Discarded)));
        // Returns so a successful import never reaches the failure notice below.
        return;
    case staff::ImportResult::Kind::Changed:
        // What the rows would do now; the clerk looks again before importing.
        m_plan = result.current;
        showPlan();
        break;
    default:
        break;
    }
    // Reached by `Changed` and by every other result that is not `Imported`. Only `NotUndone` is
    // shown as an error; the rest are warnings.
    platform.messages().notice(result.kind == staff::ImportResult::Kind::NotUndone ? platform::NoticeKind::Error
                                                                                  : platform::NoticeKind::Warning,
                               staff::importFailureMessage(result));
}

// Suggests a file name derived from the list's own name. The text written comes from `m_plan`, so
// after a `Changed` result it reflects the refreshed plan.
void TfrmImporta::btnSalvaScartateClick()
{
    platform::Platform& platform = screens().platform();
    const QString path = platform.dialogs().saveFile(this, QStringLiteral("Salva le righe scartate"),
                                                     QStringLiteral("File CSV (*.csv)"),
                                                     staff::discardedFileName(m_fileName), QStringLiteral("csv"));
    // A cancelled dialog gives an empty path, and nothing is written.
    if (path.isEmpty())
        return;
    // Only a failed write is reported, with a warning naming the path; success is silent.
    if (!writeFileSafely(path, staff::discardedCsv(m_plan)))
        platform.messages().notice(platform::NoticeKind::Warning,
                                   notWrittenWarning(path));
}

} // namespace solvanta
