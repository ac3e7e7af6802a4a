/*
 * Lists the copies returned by backup::listCopies in a three-column grid and restores the chosen
 * one. The constructor builds the panel, grid and buttons and fills the grid once. The Ripristina
 * button, or a double click on a row, runs btnRipristinaClick. That slot checks the copy holds
 * data, asks for confirmation, runs backup::restoreCopy under a wait cursor, reports the outcome
 * and refills the grid. m_copies holds the listed copies in grid-row order, so a grid row number
 * indexes it directly.
 */
#include "shell/TfrmBackup.h"

#include "platform/Platform.h"
#include "shell/DataTable.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"
#include "storage/Links.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>

namespace solvanta {
// A 560 by 470 owned dialog. The panel fills the top 400 pixels and the two buttons sit below it,
// on the background.
TfrmBackup::TfrmBackup(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::OwnedDialog, QStringLiteral("frmBackup"),
                   QStringLiteral(" Copie di sicurezza"), QSize(560, 470))
{
    QWidget* area = background();
    auto* panCopie = new ShapeWidget(QStringLiteral("panCopie"), QRect(10, 10, 540, 400), Qt::white, area,
                                     QColor(0xFF9DB4CC), 6);
    auto* lblTitolo = new QLabel(QStringLiteral("Copie dei dati nella cartella Backup"), panCopie);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    lblTitolo->setGeometry(12, 8, 516, 24);
    lblTitolo->setFont(designFont(QStringLiteral("Verdana"), 13, true));

    grdCopie = dataTable(QStringLiteral("grdCopie"), QRect(10, 36, 520, 300),
                         {QStringLiteral("Data"), QStringLiteral("File"), QStringLiteral("Dimensione")}, panCopie);
    // Wide enough for "15/03/2024 alle 09:12:03 (prima dell'importazione)".
    grdCopie->setColumnWidth(0, 352);
    // The second column holds only a count of files, so a narrow width is enough.
    grdCopie->setColumnWidth(1, 56);
    nameAfterCaption(grdCopie, lblTitolo);

    // The empty-list notice is parented to the grid's viewport, so it is drawn inside the grid
    // area itself. fillCopies shows it only when no copy is listed.
    lblVuoto = new QLabel(QStringLiteral("Nessuna copia presente."), grdCopie->viewport());
    lblVuoto->setObjectName(QStringLiteral("lblVuoto"));
    lblVuoto->setGeometry(0, 20, 518, 24);
    lblVuoto->setAlignment(Qt::AlignCenter);
    lblVuoto->setFont(designFont(QStringLiteral("Verdana"), 12));
    lblVuoto->setStyleSheet(QStringLiteral("color: #4A5A6A;"));

    auto* lblNota = new QLabel(QStringLiteral("Una copia dei dati è fatta ogni giorno al primo accesso; sono "
                                              "conservate le ultime 30. Prima di ogni ripristino o importazione "
                                              "i dati attuali sono copiati (ne sono conservate le ultime 10), così "
                                              "che l'operazione possa essere annullata."),
                               panCopie);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    lblNota->setGeometry(12, 342, 516, 52);
    lblNota->setWordWrap(true);
    lblNota->setFont(designFont(QStringLiteral("Verdana"), 11));
    lblNota->setStyleSheet(QStringLiteral("color: #4A5A6A;"));

    btnRipristina = dialogButton(QStringLiteral("btnRipristina"), QStringLiteral("Ripristina"),
                                 QRect(318, 424, 116, 32), area);
    btnChiudi = dialogButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(442, 424, 108, 32), area);

    connect(btnRipristina, &QPushButton::clicked, this, &TfrmBackup::btnRipristinaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    // Restoring needs a chosen row, so the button is enabled exactly while the grid has selected
    // items.
    connect(grdCopie, &QTableWidget::itemSelectionChanged, this,
            [this] { btnRipristina->setEnabled(!grdCopie->selectedItems().isEmpty()); });
    // A double click goes through the same slot, so it still asks for confirmation before anything
    // is restored.
    connect(grdCopie, &QTableWidget::itemDoubleClicked, this, &TfrmBackup::btnRipristinaClick);

    // The list is read here and again after each restore attempt; nothing else refreshes it while
    // the dialog stays open.
    fillCopies();
    grdCopie->setFocus(Qt::OtherFocusReason);
}

// Daily copies show the day alone. Every other kind adds the time, so several copies taken on one
// day can still be told apart.
QString TfrmBackup::copyDate(const backup::Copy& copy)
{
    const QString day = copy.when.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (copy.kind == backup::Copy::Kind::Daily)
        return day;
    return day + QStringLiteral(" alle ") + copy.when.time().toString(QStringLiteral("HH:mm:ss"));
}

// Thresholds are powers of 1024, and the Italian locale gives a comma as decimal mark. For
// example, 1572864 bytes is 1.5 × 1024², printed "1,5 MB"; 839680 prints "820 KB"; 1023 prints
// "1023 byte".
QString TfrmBackup::copySize(qint64 bytes)
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    if (bytes < 1024)
        return QStringLiteral("%1 byte").arg(bytes);
    if (bytes < 1024 * 1024)
        return italian.toString(double(bytes) / 1024.0, 'f', 0) + QStringLiteral(" KB");
    if (bytes < qint64(1024) * 1024 * 1024)
        return italian.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
    return italian.toString(double(bytes) / (1024.0 * 1024.0 * 1024.0), 'f', 2) + QStringLiteral(" GB");
}

void TfrmBackup::fillCopies()
{
    m_copies = backup::listCopies();
    // clearContents drops the old items, then setRowCount sizes the grid to the new list, so rows
    // left from a longer earlier list disappear.
    grdCopie->clearContents();
    grdCopie->setRowCount(int(m_copies.size()));
    for (int i = 0; i < m_copies.size(); ++i) {
        const backup::Copy& copy = m_copies.at(i);
        QString date = copyDate(copy);
        // Copies taken before a restore or an import carry a note after their date and time; daily
        // copies have none.
        if (copy.kind == backup::Copy::Kind::BeforeRestore)
            date += QStringLiteral(" (prima del ripristino)");
        else if (copy.kind == backup::Copy::Kind::BeforeImport)
            date += QStringLiteral(" (prima dell'importazione)");
        grdCopie->setItem(i, 0, new QTableWidgetItem(date));
        auto* files = new QTableWidgetItem(QString::number(copy.files));
        files->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdCopie->setItem(i, 1, files);
        auto* size = new QTableWidgetItem(copySize(copy.bytes));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdCopie->setItem(i, 2, size);
    }
    lblVuoto->setVisible(m_copies.isEmpty());
    // The first row is selected whenever one exists, which enables Ripristina through the last
    // line. An empty list leaves the button disabled.
    if (!m_copies.isEmpty())
        grdCopie->selectRow(0);
    btnRipristina->setEnabled(!grdCopie->selectedItems().isEmpty());
}

void TfrmBackup::btnRipristinaClick()
{
    // With no current row, or a row outside m_copies, the slot returns without any message.
    const int row = grdCopie->currentRow();
    if (row < 0 || row >= m_copies.size())
        return;
    const backup::Copy copy = m_copies.at(row);
    platform::Platform& platform = screens().platform();
    platform::Messages& messages = platform.messages();
    // A copy without the employee archive would leave no data: it is not even offered.
    if (!backup::holdsData(copy.name)) {
        messages.notice(platform::NoticeKind::Warning, noDataWarning(copy));
        return;
    }
    // A "no" answer ends the slot with nothing changed. The question names the copy through
    // copyDate, so a copy taken before a restore or an import is named with its time as well.
    if (messages.answeredNo(QStringLiteral("Ripristinare i dati della copia del %1? I dati attuali saranno "
                                           "sostituiti; prima ne sarà fatta una copia nella cartella Backup.")
                                .arg(copyDate(copy))))
        return;
    // The restore waits for colleagues' writes and copies the data twice.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The restore runs synchronously inside this slot, so the dialog waits for it; it is given the
    // platform clock's current time.
    const backup::RestoreOutcome outcome = backup::restoreCopy(copy.name, platform.clock().now());
    QGuiApplication::restoreOverrideCursor();
    using Kind = backup::RestoreOutcome::Kind;
    // Each RestoreOutcome kind gets its own message. Success is information; InUse, NoData and
    // Link are warnings; Failed and NotPutBack are errors. NotPutBack also names outcome.savedAs,
    // the copy holding the previous data.
    switch (outcome.kind) {
    case Kind::Restored:
        messages.notice(platform::NoticeKind::Information,
                        QStringLiteral("Ripristino della copia del %1 completato con successo.").arg(copyDate(copy)));
        break;
    case Kind::InUse:
        messages.notice(platform::NoticeKind::Warning,
                        QStringLiteral("Attenzione: il ripristino non è possibile mentre un'altra sessione del "
                                       "programma sta usando i dati. Chiudere le altre sessioni e riprovare."));
        break;
    case Kind::NoData:
        messages.notice(platform::NoticeKind::Warning, noDataWarning(copy));
        break;
    case Kind::Link:
        messages.notice(platform::NoticeKind::Warning, linkWarning(outcome.link));
        break;
    case Kind::Failed:
        messages.notice(platform::NoticeKind::Error,
                        QStringLiteral("Attenzione: non è stato possibile ripristinare la copia. I dati non sono "
                                       "stati modificati."));
        break;
    case Kind::NotPutBack:
        messages.notice(platform::NoticeKind::Error,
                        QStringLiteral("Attenzione: il ripristino non è stato completato e non è stato possibile "
                                       "riportare tutti i dati com'erano. I dati precedenti sono nella copia \"%1\" "
                                       "della cartella Backup.")
                            .arg(outcome.savedAs));
        break;
    }
    // The grid is refilled after every outcome because an attempt may have added a copy of the
    // current data to the folder. The selection goes back to the first row.
    fillCopies();
}

// Unlike copyDate, the warning names the day only, never the time.
QString TfrmBackup::noDataWarning(const backup::Copy& copy)
{
    return QStringLiteral("Attenzione: la copia del %1 non contiene dati.")
        .arg(copy.when.date().toString(QStringLiteral("dd/MM/yyyy")));
}

} // namespace solvanta
