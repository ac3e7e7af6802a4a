/*
 * Builds the summary dialog that lists the planner's days as text lines, with a search box, a
 * print button and a close button. The constructor lays out the widgets and then calls FormCreate,
 * which fills the list once from the planning screen held by Screens. The search button passes the
 * typed text to findNextInList. The print button copies the list's texts, adds the balance panel's
 * closing lines and fills the list report. FormClose empties the list and runs from both done and
 * closeEvent.
 */
#include "planner/TfrmRiepPrenotazioni.h"

#include "planner/BalancePanel.h"
#include "planner/BookingSummary.h"
#include "planner/TfrmPlanning.h"
#include "platform/Platform.h"
#include "reports/ListReport.h"
#include "reports/Report.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace solvanta {
namespace {

// Width given to every list item's size hint, so each row is 760 pixels wide whatever its text.
constexpr int kItemWidth = 760;

// Built once and shared by every button that the helper below creates.
const QString kButtonStyle = dialogButtonStyle(15);

QLabel* picture(const QString& name, const QString& resource, const QRect& geometry, QWidget* parent)
{
    return pictureLabel(name, resource, geometry, parent);
}

QPushButton* button(const QString& name, const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    b->setStyleSheet(kButtonStyle);
    b->setCursor(Qt::PointingHandCursor);
    // With auto-default off, no button here becomes the default that Enter presses.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmRiepPrenotazioni::TfrmRiepPrenotazioni(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmRiepPrenotazioni"),
                   QStringLiteral(" Riepilogo programmazione ferie"), QSize(862, 560))
{
    // Runs before the pictures below, which load from ":/reports/" resource paths.
    reports::initReportResources();
    imgLogo = picture(QStringLiteral("imgLogo"), QStringLiteral(":/reports/riepilogo_banner.svg"),
                      QRect(30, 12, 801, 70), this);
    icoIstruzioni01 = picture(QStringLiteral("icoIstruzioni01"),
                              QStringLiteral(":/reports/riepilogo_istruzioni.svg"), QRect(30, 92, 801, 40), this);
    imgLente = picture(QStringLiteral("imgLente"), QStringLiteral(":/reports/lente.svg"), QRect(30, 144, 36, 36),
                       this);

    txtTrova = new QLineEdit(this);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setGeometry(76, 145, 600, 34);
    txtTrova->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    btnTrova = button(QStringLiteral("btnTrova"), QStringLiteral("Trova"), QRect(688, 145, 143, 34), this);

    lstRecords = new QListWidget(this);
    lstRecords->setObjectName(QStringLiteral("lstRecords"));
    lstRecords->setGeometry(30, 192, 801, 297);
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #7F9DB9; }"
                                             "QListWidget::item:selected { background: #4682B4; color: white; }"));

    nameControl(txtTrova, QStringLiteral("Testo da trovare nell'elenco"));
    nameControl(lstRecords, QStringLiteral("Prenotazioni"));
    btnChiudi = button(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), QRect(30, 504, 150, 40), this);
    btnStampa = button(QStringLiteral("btnStampa"), QStringLiteral("Stampa"), QRect(681, 504, 150, 40), this);

    // The report starts from an empty list template; btnStampaClick fills it just before each
    // printout.
    frxReport = new reports::Report(reports::listReportTemplate(QStringLiteral("Riepilogo dati")), this);
    frxReport->setObjectName(QStringLiteral("frxReport"));

    // Chains Enter in the search field to the find button.
    setEnterChain(txtTrova, btnTrova);
    connect(btnTrova, &QPushButton::clicked, this, &TfrmRiepPrenotazioni::btnTrovaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmRiepPrenotazioni::btnStampaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmRiepPrenotazioni::btnChiudiClick);
    setEscapeButtons({btnChiudi});

    // The list is filled only here, so it shows the planner as it was when the dialog was built.
    FormCreate();
}

void TfrmRiepPrenotazioni::FormCreate()
{
    txtTrova->clear();
    lstRecords->clear();
    // Repainting is off while the rows are added and turns back on below, so the list redraws once
    // rather than once per row.
    lstRecords->setUpdatesEnabled(false);
    // With no planning screen open, the list stays empty and only the search field takes focus.
    if (const TfrmPlanning* planning = screens().frmPlanning()) {
        QStringList days;
        days.reserve(kDaysInPlanner);
        for (int i = 0; i < kDaysInPlanner; ++i)
            days.append(planning->dayText(i));
        // Courier New on every line, whatever the theme, so that the texts line up.
        const QFont font = fixedPitchFont(12);
        // Row height is the font's line height plus 4 pixels; for example, a 17-pixel line gives
        // 21-pixel rows.
        const int height = QFontMetrics(font).height() + 4;
        for (const QString& line : summaryLines(days)) {
            auto* item = new QListWidgetItem(line, lstRecords);
            item->setFont(font);
            // Opaque black in ARGB, so the text does not follow the theme's colour.
            item->setForeground(QColor(0xFF000000));
            item->setSizeHint(QSize(kItemWidth, height));
        }
    }
    lstRecords->setUpdatesEnabled(true);
    txtTrova->setFocus(Qt::OtherFocusReason);
}

// Both done and closeEvent call this, so the list is emptied on every way the dialog can close.
void TfrmRiepPrenotazioni::FormClose()
{
    lstRecords->clear();
}

void TfrmRiepPrenotazioni::done(int result)
{
    FormClose();
    DialogScreen::done(result);
}

void TfrmRiepPrenotazioni::closeEvent(QCloseEvent* event)
{
    FormClose();
    DialogScreen::closeEvent(event);
}

void TfrmRiepPrenotazioni::btnTrovaClick()
{
    // Passes the typed text and the summary search text kept by Screens, so the search state is
    // shared through Screens rather than stored in this dialog.
    findNextInList(lstRecords, txtTrova->text(), screens().summarySearchText(), screens().platform().messages());
}

void TfrmRiepPrenotazioni::btnStampaClick()
{
    const TfrmPlanning* planning = screens().frmPlanning();
    QStringList lines;
    // Prints the lines exactly as the list shows them, in list order.
    for (int i = 0; i < lstRecords->count(); ++i)
        lines.append(lstRecords->item(i)->text());
    // Without a planning screen, the printout has no closing lines and its title gets empty
    // employee and year texts.
    if (planning) {
        const BalancePanel* balance = planning->balancePanel();
        lines += summaryClosingLines(balance->typed(), balance->balance(), balance->usage());
    }
    reports::fillListReport(frxReport->design(),
                            summaryTitle(planning ? planning->dipendenteText() : QString(),
                                         planning ? planning->annoText() : QString()),
                            lines);
    // The report is prepared with today's date from the platform clock.
    frxReport->prepare(screens().platform().clock().today());
    frxReport->print(this, screens().platform().dialogs());
}

void TfrmRiepPrenotazioni::btnChiudiClick()
{
    close();
}

} // namespace solvanta
