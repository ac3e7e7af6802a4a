/*
 * Shows, for a reference date typed as day/month/year, each employee's remaining leave, when it
 * falls due and its state, in a five-column grid with counts underneath. The constructor puts
 * today's date in the field and calls applyDate, which parses the field, warns once on bad text
 * and calls recompute only when the date has changed. recompute reads the deadline data again only
 * when the year changes, rebuilds the rows, fills the grid and writes the status line. Enter,
 * leaving the field by the user's own move, CSV export and printing all go through applyDate
 * first, so they always work on the date the field shows.
 */
#include "planner/TfrmScadenze.h"

#include "planner/AbsenceMonth.h"
#include "planner/DeadlineReport.h"
#include "platform/Platform.h"
#include "reports/ReportActionDialog.h"
#include "shell/DataTable.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"
#include "storage/TRecordFile.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace solvanta {
namespace {

const QColor kTitleBlue(0xFF2853A2);
// Colour for the state cell of rows whose state is "scaduto".
const QColor kExpired(0xFFB22222);
// Colour for the state cell of rows that are "in scadenza" or below the yearly minimum.
const QColor kSoon(0xFFA0522D);
const QString kDateWarning
    = QStringLiteral("Attenzione: indicare la data di riferimento come giorno/mese/anno (gg/mm/aaaa), "
                     "ad esempio 30/06/2026.");

QLabel* label(const QString& name, const QString& text, const QRect& geometry, QWidget* parent, int pixels,
              bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    l->setFont(designFont(QStringLiteral("Verdana"), pixels, bold));
    return l;
}

// The form written back into the field after parsing; for example, "1/7/2026" becomes
// "01/07/2026".
QString dateText(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

// "30/06/2026", also "1/7/2026"; the years the planners can hold.
QDate parseDate(const QString& text)
{
    // "d/M" accepts one or two digits for the day and month, but the year must have four digits.
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("d/M/yyyy"));
    // Dates outside 1900–2199 come back as invalid; for example, "30/06/2300" is rejected like bad
    // text.
    return date.isValid() && date.year() >= 1900 && date.year() <= 2199 ? date : QDate();
}

} // namespace

TfrmScadenze::TfrmScadenze(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::OwnedDialog, QStringLiteral("frmScadenze"),
                   QStringLiteral(" Scadenze ferie"), QSize(920, 600))
{
    applyProcessFormats();
    QWidget* area = background();

    auto* shpTesta = new ShapeWidget(QStringLiteral("shpTesta"), QRect(10, 10, 900, 86), Qt::white, area,
                                     QColor(0xFF9DB4CC), 6);
    QLabel* lblTitolo = label(QStringLiteral("lblTitolo"), QStringLiteral("Scadenze delle ferie"),
                              QRect(16, 8, 600, 30), shpTesta, 20, true);
    lblTitolo->setStyleSheet(QStringLiteral("color: #2853A2;"));
    QLabel* lblSpiegazione = label(
        QStringLiteral("lblSpiegazione"),
        QStringLiteral("I giorni goduti si tolgono prima dagli anni più vecchi. Quel che resta delle ferie di un anno "
                       "scade il 30 giugno del secondo anno successivo (D.Lgs. 66/2003, art. 10)."),
        QRect(16, 40, 870, 40), shpTesta, 12);
    lblSpiegazione->setWordWrap(true);
    lblSpiegazione->setStyleSheet(QStringLiteral("color: #1F3A5A;"));

    QLabel* titData = label(QStringLiteral("titData"), QStringLiteral("Data di riferimento:"),
                            QRect(10, 108, 170, 28), area, 13, true);
    titData->setStyleSheet(QStringLiteral("color: white;"));
    m_txtData = new QLineEdit(area);
    m_txtData->setObjectName(QStringLiteral("txtData"));
    m_txtData->setGeometry(182, 108, 120, 28);
    m_txtData->setFont(designFont(QStringLiteral("Verdana"), 14, true));
    m_txtData->setAlignment(Qt::AlignCenter);
    m_txtData->setMaxLength(10);
    m_txtData->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid #7F9DB9; border-radius: 3px; }"
                       "QLineEdit:focus { border: 2px solid #2853A2; }"));
    m_txtData->setToolTip(QStringLiteral("gg/mm/aaaa; Invio per ricalcolare"));
    nameAfterCaption(m_txtData, titData);
    m_lblMinimo = label(QStringLiteral("lblMinimo"), QString(), QRect(320, 108, 590, 28), area, 12);
    m_lblMinimo->setStyleSheet(QStringLiteral("color: white;"));

    m_grdScadenze = dataTable(QStringLiteral("grdScadenze"), QRect(10, 146, 900, 372),
                              {QStringLiteral("Dipendente"), QStringLiteral("Anno"), QStringLiteral("Giorni residui"),
                               QStringLiteral("Scadenza"), QStringLiteral("Stato")},
                              area);
    // Only the first four columns get a fixed width; "Stato" keeps the table's default.
    m_grdScadenze->setColumnWidth(0, 240);
    m_grdScadenze->setColumnWidth(1, 60);
    m_grdScadenze->setColumnWidth(2, 116);
    m_grdScadenze->setColumnWidth(3, 100);
    nameControl(m_grdScadenze, QStringLiteral("Ferie residue e scadenze"));

    m_lblStato = label(QStringLiteral("lblStato"), QString(), QRect(10, 522, 900, 28), area, 12, true);
    m_lblStato->setStyleSheet(QStringLiteral("color: #1D3F7E;"));
    m_lblStato->setWordWrap(true);

    auto* btnEsportaCsv = dialogButton(QStringLiteral("btnEsportaCsv"), QStringLiteral("Esporta CSV…"),
                                       QRect(10, 558, 140, 32), area);
    auto* btnAnteprima = dialogButton(QStringLiteral("btnAnteprima"), QStringLiteral("Anteprima"),
                                      QRect(158, 558, 112, 32), area);
    auto* btnStampa = dialogButton(QStringLiteral("btnStampa"), QStringLiteral("Stampa…"), QRect(278, 558, 104, 32),
                                   area);
    m_btnChiudi = dialogButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(804, 558, 106, 32), area);
    setEscapeButtons({m_btnChiudi});

    // The filter catches focus-out of the date field (see eventFilter).
    m_txtData->installEventFilter(this);
    connect(m_txtData, &QLineEdit::returnPressed, this, &TfrmScadenze::txtDataEnter);
    connect(btnEsportaCsv, &QPushButton::clicked, this, &TfrmScadenze::btnEsportaCsvClick);
    connect(btnAnteprima, &QPushButton::clicked, this, &TfrmScadenze::btnAnteprimaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmScadenze::btnStampaClick);
    // Chiudi closes the dialog by accepting it.
    connect(m_btnChiudi, &QPushButton::clicked, this, &QDialog::accept);

    // m_reference starts as a null date, so this first applyDate always differs from it and fills
    // the grid.
    m_txtData->setText(dateText(screens.platform().clock().today()));
    applyDate();
    m_txtData->setFocus(Qt::OtherFocusReason);
    m_txtData->selectAll();
}

bool TfrmScadenze::applyDate()
{
    const QDate date = parseDate(m_txtData->text());
    if (!date.isValid()) {
        // m_warning blocks a second warning until the queued focus return has run; for example,
        // Enter and a focus-out on the same bad text show one notice.
        if (!m_warning) {
            // The grid keeps the date it shows; the field gets the focus back.
            m_warning = true;
            screens().platform().messages().notice(platform::NoticeKind::Warning, kDateWarning);
            // The zero-delay timer runs after the notice has returned control to the event loop,
            // so the field gets focus back once the message is gone; tying it to m_txtData drops
            // it if the field is destroyed.
            QTimer::singleShot(0, m_txtData, [this] {
                m_txtData->setFocus(Qt::OtherFocusReason);
                m_txtData->selectAll();
                m_warning = false;
            });
        }
        return false;
    }
    // The field is rewritten in dd/MM/yyyy form even when the date is unchanged.
    m_txtData->setText(dateText(date));
    // The same date again leaves the grid and the status line untouched.
    if (date != m_reference) {
        m_reference = date;
        recompute();
    }
    return true;
}

void TfrmScadenze::recompute()
{
    // The wait cursor is restored at the end of this method, and there is no early return before
    // that.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int year = m_reference.year();
    // m_dataYear starts at 0, so the first call always reads; after that, data is read again only
    // when the year of the reference date changes.
    if (year != m_dataYear) {
        m_data = readDeadlineData(year);
        m_dataYear = year;
        // The archive warning repeats on each new reading that finds the archive incomplete.
        if (!m_data.archiveComplete)
            screens().platform().messages().notice(platform::NoticeKind::Warning, archiveMessage());
    }
    m_rows = leave::deadlineRows(m_data.people, m_reference, m_data.minimumTenths);

    // The old items are cleared before the row count is set to the new number of rows.
    m_grdScadenze->clearContents();
    m_grdScadenze->setRowCount(int(m_rows.size()));
    int expired = 0;
    int soon = 0;
    int minimum = 0;
    for (int r = 0; r < m_rows.size(); ++r) {
        const leave::DeadlineRow& row = m_rows.at(r);
        const QStringList cells = leave::deadlineCells(row);
        // A row's state is recognised by its exact text; other states add to no counter and leave
        // the state cell uncoloured unless the row is below the minimum.
        const bool isExpired = row.state == QLatin1String("scaduto");
        const bool isSoon = row.state == QLatin1String("in scadenza");
        expired += isExpired ? 1 : 0;
        soon += isSoon ? 1 : 0;
        minimum += row.isMinimum() ? 1 : 0;
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells.at(c));
            // Anno, Giorni residui and Scadenza are centred; Dipendente and Stato keep the default
            // alignment.
            if (c >= 1 && c <= 3)
                item->setTextAlignment(Qt::AlignCenter);
            if (c == 0)
                item->setToolTip(QStringLiteral("%1\nC.F. %2").arg(cells.at(0), row.card.codFisc));
            // A row that is both expired and below the minimum takes the expired colour.
            if (c == 4 && (isExpired || isSoon || row.isMinimum())) {
                item->setForeground(isExpired ? kExpired : kSoon);
                item->setToolTip(cells.at(c));
            }
            m_grdScadenze->setItem(r, c, item);
        }
    }
    // The minimum is kept in tenths of a day and formatted by leave::formatDays.
    m_lblMinimo->setText(QStringLiteral("Minimo da godere nell'anno: %1 giorni lavorativi.")
                             .arg(leave::formatDays(m_data.minimumTenths)));
    // For example, 12 rows with 2 expired, 3 due soon and 1 below the minimum give "Righe: 12.
    // Scadute: 2; in scadenza: 3; minimi annuali non raggiunti: 1."
    QString state = m_rows.isEmpty()
                      ? QStringLiteral("Nessun giorno di ferie residuo alla data indicata.")
                      : QStringLiteral("Righe: %1. Scadute: %2; in scadenza: %3; minimi annuali non raggiunti: %4.")
                            .arg(m_rows.size())
                            .arg(expired)
                            .arg(soon)
                            .arg(minimum);
    // The names of planners that could not be read are appended, comma-separated, after either
    // text.
    if (!m_data.unreadable.isEmpty())
        state += QStringLiteral(" Planning illeggibili, giorni non contati: %1.")
                     .arg(m_data.unreadable.join(QStringLiteral(", ")));
    m_lblStato->setText(state);
    m_lblStato->setToolTip(state);
    QGuiApplication::restoreOverrideCursor();
}

void TfrmScadenze::txtDataEnter()
{
    // Focus moves to the grid only on a valid date; on a bad date, applyDate has already queued
    // the focus back to the field.
    if (applyDate())
        m_grdScadenze->setFocus(Qt::OtherFocusReason);
}

bool TfrmScadenze::eventFilter(QObject* watched, QEvent* event)
{
    // Hidden-window focus changes are ignored, as happen while the dialog is being built or torn
    // down.
    if (watched == m_txtData && event->type() == QEvent::FocusOut && isVisible()) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Leaving the field by the user's own move; a box or a closing window is not that.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason
            || reason == Qt::ShortcutFocusReason)
            applyDate();
    }
    // The event is never consumed here; the base class still sees every event.
    return DialogScreen::eventFilter(watched, event);
}

void TfrmScadenze::btnEsportaCsvClick()
{
    // A bad date in the field stops the export after the warning.
    if (!applyDate())
        return;
    platform::Platform& platform = screens().platform();
    const QString path = platform.dialogs().saveFile(this, QStringLiteral("Esporta le scadenze delle ferie"),
                                                     QStringLiteral("File CSV (*.csv)"),
                                                     leave::deadlineCsvFileName(m_reference), QStringLiteral("csv"));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    // Only the file name, not the full path, goes into the failure notice.
    if (!writeFileSafely(path, leave::deadlineCsv(m_rows)))
        platform.messages().notice(platform::NoticeKind::Warning,
                                   QStringLiteral("Attenzione: non è stato possibile scrivere il file %1. Verificare "
                                                  "i permessi e lo spazio disponibile.")
                                       .arg(QFileInfo(path).fileName()));
}

void TfrmScadenze::print(bool preview)
{
    if (!applyDate())
        return;
    // The rows and the minimum are those of the last recompute; m_printFile, set through
    // setPrintFile, is passed along with the preview or print choice.
    reports::showOrPrint(screens(), this, deadlineReportTemplate(m_rows, m_reference, m_data.minimumTenths),
                         QStringLiteral("repScadenze"),
                         preview ? reports::ReportActionDialog::Output::Preview
                                 : reports::ReportActionDialog::Output::Print,
                         m_printFile);
}

void TfrmScadenze::btnAnteprimaClick()
{
    print(true);
}

void TfrmScadenze::btnStampaClick()
{
    print(false);
}

} // namespace solvanta
