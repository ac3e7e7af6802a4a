/*
 * Searches the employee archive in two views that fill the same area, one visible at a time. The
 * filter view (`panAvvio`) has one field per entry of `search::filters()`. "Cerca" runs
 * `search::findCards` over their texts and switches to the result view (`panContainer`). In the
 * result view, "Trova" looks for text among the found lines. A double click or Enter recalls the
 * matching card on the employee card screen and closes the dialog. "Stampa" prints the lines as a
 * list report. Each way of closing clears the list through `FormClose`.
 */
#include "registry/TfrmTrovaDipendenti.h"

#include "platform/Platform.h"
#include "registry/DialogParts.h"
#include "registry/EmployeeSearch.h"
#include "registry/TfrmDipendenti.h"
#include "reports/ListReport.h"
#include "reports/Report.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/TRecordFile.h"
#include "storage/Text.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace solvanta {
namespace {

constexpr int kItemWidth = 1600;
const QColor kDarkCyan(0xFF008B8B);
const QColor kCrimson(0xFFDC143C);

// Sets the text colour through the palette's `WindowText` role rather than a style sheet.
void colour(QLabel* label, QColor c)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, c);
    label->setPalette(palette);
}

// One style shared by every filter field and the search box of the result view.
const QString kFieldStyle = QStringLiteral(
    "QLineEdit { background: #FFFFFF; color: #10243A; border: 1px solid #7F9DB9; border-radius: 3px;"
    " padding: 1px 4px; }"
    "QLineEdit:focus { border: 1px solid #2E6496; }");

} // namespace

// Picture and report resources are set up first, before any panel or the report is built.
TfrmTrovaDipendenti::TfrmTrovaDipendenti(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmTrovaDipendenti"),
        QStringLiteral(" Trova schede dipendenti in archivio"), QSize(862, 560))
{
    dialogparts::initPictures();
    reports::initReportResources();
    buildFilterPanel();
    buildResultPanel();
    frxReport = new reports::Report(
        reports::listReportTemplate(QStringLiteral("Riepilogo schede dipendenti")), this);
    frxReport->setObjectName(QStringLiteral("frxReport"));
    FormCreate();
}

void TfrmTrovaDipendenti::buildFilterPanel()
{
    panAvvio = new QWidget(this);
    panAvvio->setObjectName(QStringLiteral("panAvvio"));
    panAvvio->setGeometry(0, 0, 862, 560);

    dialogparts::picture(
        QStringLiteral("imgTitolo"), QStringLiteral("banner_trova.svg"), QRect(30, 14, 801, 64), panAvvio);
    auto* sheet = new ShapeWidget(
        QStringLiteral("bkgFiltri"), QRect(30, 96, 801, 386), Qt::white, panAvvio, QColor(0xFF9DB4CC), 8);
    const auto& table = search::filters();
    // Lays the filters out in two columns: filter i goes to column i % 2 and row i / 2. For
    // example, i = 3 lands in column 1, row 1, at x = 24 + 388 = 412 and y = 22 + 72 = 94.
    for (int i = 0; i < search::kFilterCount; ++i) {
        const search::Filter& f = table[std::size_t(i)];
        const int column = i % 2;
        const int row = i / 2;
        const int x = 24 + column * 388;
        const int y = 22 + row * 72;
        auto* label
            = dialogparts::caption(QString::fromUtf8(f.caption), QRect(x, y, 365, 20), sheet, 13, true);
        colour(label, QColor(0xFF1F3A5A));
        auto* field = new QLineEdit(sheet);
        field->setObjectName(QLatin1String(f.control));
        field->setGeometry(x, y + 22, 365, 32);
        field->setFont(designFont(QStringLiteral("Verdana"), 15, true));
        field->setStyleSheet(kFieldStyle);
        attachHalo(field, QLatin1String(f.halo));
        nameAfterCaption(field, label);
        // Stored by table index, so `filterTexts` returns the texts in the same order as
        // `search::filters()`.
        m_filters[std::size_t(i)] = field;
    }
    // Enter moves on to the next filter, and the last one wraps round to the first.
    for (int i = 0; i < search::kFilterCount; ++i)
        setEnterChain(m_filters[std::size_t(i)], m_filters[std::size_t((i + 1) % search::kFilterCount)]);

    lblConta = new QLabel(panAvvio);
    lblConta->setObjectName(QStringLiteral("lblConta"));
    // Never shown; after each search it holds the count of filters that were filled in.
    lblConta->hide();

    lblAttendere = new QLabel(QStringLiteral("Ricerca schede in corso. Attendere..."), panAvvio);
    lblAttendere->setObjectName(QStringLiteral("lblAttendere"));
    lblAttendere->setGeometry(200, 504, 462, 40);
    lblAttendere->setAlignment(Qt::AlignCenter);
    lblAttendere->setFont(designFont(QStringLiteral("Verdana"), 15, true));
    colour(lblAttendere, kDarkCyan);
    lblAttendere->hide();

    btnAnnulla = dialogparts::button(
        QStringLiteral("btnAnnulla"), QStringLiteral("Chiudi"), QRect(30, 504, 150, 40), panAvvio);
    btnCerca = dialogparts::button(
        QStringLiteral("btnCerca"), QStringLiteral("Cerca"), QRect(681, 504, 150, 40), panAvvio);
    // The filter sees the mouse press before the click, so the waiting text can appear before the
    // search starts.
    btnCerca->installEventFilter(this);
    connect(btnCerca, &QPushButton::clicked, this, &TfrmTrovaDipendenti::btnCercaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &TfrmTrovaDipendenti::btnAnnullaClick);
}

void TfrmTrovaDipendenti::buildResultPanel()
{
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(0, 0, 862, 560);

    dialogparts::picture(QStringLiteral("imgTitoloRisultati"), QStringLiteral("banner_trovate.svg"),
        QRect(30, 14, 801, 64), panContainer);
    auto* lblIstruzioni = dialogparts::caption(
        QStringLiteral("Fare doppio clic sulla voce in elenco per richiamare la scheda"),
        QRect(30, 86, 801, 20), panContainer, 13, true);
    lblIstruzioni->setObjectName(QStringLiteral("lblIstruzioni"));
    lblIstruzioni->setAlignment(Qt::AlignCenter);
    colour(lblIstruzioni, kCrimson);

    dialogparts::picture(
        QStringLiteral("imgLente"), QStringLiteral("lente.svg"), QRect(30, 114, 36, 36), panContainer);
    txtTrova = new QLineEdit(panContainer);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setGeometry(76, 115, 600, 34);
    txtTrova->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    txtTrova->setStyleSheet(kFieldStyle);
    btnTrova = dialogparts::button(
        QStringLiteral("btnTrova"), QStringLiteral("Trova"), QRect(688, 115, 143, 34), panContainer);
    nameControl(txtTrova, QStringLiteral("Testo da trovare nell'elenco"));

    lstRecords = new LineList(QStringLiteral("lstRecords"), kItemWidth, panContainer);
    lstRecords->setGeometry(30, 160, 801, 300);
    // Courier New on every line, whatever the theme, so that the columns line up.
    lstRecords->setFont(fixedPitchFont(12));
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setStyleSheet(
        QStringLiteral("QListView { background: white; border: 1px solid #7F9DB9; }"
                       "QListView::item { color: #000000; }"
                       "QListView::item:selected { background: #2853A2; color: white; }"));
    // Mouse events reach the list's viewport, not the list itself, so the double click is caught
    // there.
    lstRecords->viewport()->installEventFilter(this);
    nameControl(lstRecords, QStringLiteral("Schede trovate"), lblIstruzioni->text());
    // Enter on a line recalls its card, as a double click does (the double click itself is
    // taken before the list sees it, so this is the keyboard's way only).
    connect(lstRecords, &LineList::activated, this, &TfrmTrovaDipendenti::lstRecordsDblClick);

    // Shows a zero count until a search fills the list.
    lblTrovate = new QLabel(search::countText(0), panContainer);
    lblTrovate->setObjectName(QStringLiteral("lblTrovate"));
    lblTrovate->setGeometry(30, 466, 801, 26);
    lblTrovate->setAlignment(Qt::AlignCenter);
    lblTrovate->setFont(designFont(QStringLiteral("Verdana"), 15, true));
    colour(lblTrovate, kDarkCyan);

    btnChiudi = dialogparts::button(
        QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(30, 504, 150, 40), panContainer);
    btnStampa = dialogparts::button(
        QStringLiteral("btnStampa"), QStringLiteral("Stampa"), QRect(681, 504, 150, 40), panContainer);

    setEnterChain(txtTrova, btnTrova);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmTrovaDipendenti::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmTrovaDipendenti::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmTrovaDipendenti::btnChiudiClick);
    // Whichever view is showing: the search's "Annulla" or the results' "Chiudi".
    setEscapeButtons({btnAnnulla, btnChiudi});
    // The dialog opens on the filter view.
    panContainer->hide();
}

void TfrmTrovaDipendenti::FormCreate()
{
    applyProcessFormats();
}

void TfrmTrovaDipendenti::showEvent(QShowEvent* event)
{
    DialogScreen::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

// Clears the search box and its remembered text, so the first "Trova" starts fresh. Focus goes to
// the first filter.
void TfrmTrovaDipendenti::FormShow()
{
    m_trovaText.clear();
    if (lstRecords->count() > 0)
        lstRecords->setCurrentRow(0);
    txtTrova->clear();
    m_filters[0]->setFocus(Qt::OtherFocusReason);
}

// Only clears the list and hides a label, so running it from both `done` and `closeEvent` does no
// harm.
void TfrmTrovaDipendenti::FormClose()
{
    lstRecords->clear();
    lblAttendere->hide();
}

// Covers the accept and reject paths, such as Escape; `closeEvent` covers `close()`.
void TfrmTrovaDipendenti::done(int result)
{
    FormClose();
    DialogScreen::done(result);
}

void TfrmTrovaDipendenti::closeEvent(QCloseEvent* event)
{
    FormClose();
    DialogScreen::closeEvent(event);
}

// The left press on "Cerca" is passed on after showing the waiting text, so the button still gets
// its click. The double click on the list is consumed and goes to `lstRecordsDblClick` instead.
bool TfrmTrovaDipendenti::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == btnCerca && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        btnCercaMouseDown();
    else if (watched == lstRecords->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // Anywhere in the list, on a line or not; the press before it has selected the line.
        lstRecordsDblClick();
        return true;
    }
    return DialogScreen::eventFilter(watched, event);
}

void TfrmTrovaDipendenti::btnCercaMouseDown()
{
    lblAttendere->show();
    // Drawn now: the search runs before the event loop would get to it.
    lblAttendere->repaint();
}

// One text per filter field, in table order, as typed.
QStringList TfrmTrovaDipendenti::filterTexts() const
{
    QStringList texts;
    for (const QLineEdit* f : m_filters)
        texts.append(f->text());
    return texts;
}

// On an archive error it empties the list, shows a plain message and stays on the filter view. On
// success it loads the found lines, updates the count and swaps the views; the waiting label sits
// on `panAvvio`, so hiding that panel takes it out of view.
void TfrmTrovaDipendenti::btnCercaClick()
{
    const QStringList texts = filterTexts();
    lblConta->setText(QString::number(search::givenFilters(texts)));
    QStringList lines;
    try {
        lines = search::findCards(employeeArchivePath(), texts);
    } catch (const ArchiveError&) {
        lstRecords->clear();
        screens().platform().messages().plain(archiveMessage());
        return;
    }
    lstRecords->setLines(std::move(lines));
    lblTrovate->setText(search::countText(lstRecords->count()));
    panAvvio->hide();
    panContainer->show();
    txtTrova->clear();
    txtTrova->setFocus(Qt::OtherFocusReason);
}

// Searches the found lines for the typed text, passing along `m_trovaText`, the text remembered
// from earlier presses.
void TfrmTrovaDipendenti::btnTrovaClick()
{
    findNextInList(lstRecords, txtTrova->text(), m_trovaText, screens().platform().messages());
}

// Looks up the card whose line matches the selected one, taking the last match, and shows it on
// the employee card screen. If nothing is selected, the card screen is missing or the archive
// fails, the dialog just closes.
void TfrmTrovaDipendenti::lstRecordsDblClick()
{
    const QString selected = lstRecords->selectedLine();
    TfrmDipendenti* card = screens().frmDipendenti();
    if (!selected.isEmpty() && card) {
        try {
            if (const auto found = search::lastCardWithLine(employeeArchivePath(), selected))
                card->showRecord(found->record, found->position);
        } catch (const ArchiveError&) {
            // Closing without a word is all a failed opening does.
        }
    }
    close();
}

// Prints the lines currently in the list under the search's report title, with the platform
// clock's current date and the platform's dialogs.
void TfrmTrovaDipendenti::btnStampaClick()
{
    reports::fillListReport(frxReport->design(), search::reportTitle(), lstRecords->lines());
    frxReport->prepare(screens().platform().clock().today());
    frxReport->print(this, screens().platform().dialogs());
}

// Closing runs `FormClose` through the close path, which clears the list.
void TfrmTrovaDipendenti::btnAnnullaClick()
{
    close();
}

void TfrmTrovaDipendenti::btnChiudiClick()
{
    close();
}

} // namespace solvanta
