/*
 * The planner selection screen. Its controls are built once. On each show that is not spontaneous,
 * it forgets the previous employee, reloads the employee list from the archive and proposes the
 * current year. A click on a list line looks that line's employee up in the archive and copies it
 * into hidden labels. "Apri" checks the year, the list and the selection, and captures again when
 * the selected line is not the captured one; preparePlanner then fills the hidden labels, the
 * planner file name and the calendar's header, which the calendar reads when it is shown. The
 * hidden lblMemory decides where a close leads: the calendar when it holds "planning", the start
 * screen otherwise.
 */
#include "planner/TfrmMenuCamere.h"

#include "planner/PlannerList.h"
#include "planner/PlannerPictures.h"
#include "planner/TfrmAssenze.h"
#include "planner/TfrmPlanning.h"
#include "platform/Platform.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmGuida.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/TRecordFile.h"
#include "storage/Text.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>


namespace solvanta {
namespace {

const QColor kTitleBlue(0xFF2853A2);
const QColor kPaleBlue(0xFFDEEAF3);
constexpr int kItemWidth = 910;
const QString kBlueButtonStyle = QStringLiteral(
    "QPushButton { color: white; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3D6CC0, "
    "stop:1 #2853A2); border: 1px solid #1D3F7E; border-radius: 4px; }"
    "QPushButton:hover { background: #3D6CC0; }"
    "QPushButton:focus { border: 2px solid #F2C14E; }"
    "QPushButton:pressed { background: #1D3F7E; }");
// Used both when no line is selected and when the selected line matches no record of the archive.
const QString kNoPickWarning =
    QStringLiteral("Attenzione: selezionare un dipendente dall'elenco prima di premere il pulsante Apri.");

// Builds a label that is never shown; such labels hold the chosen employee and the planner's file
// for other screens to read through the accessors.
QLabel* hiddenLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

// Every warning of this screen goes through the platform's message service as a Warning notice.
void warn(Screens& screens, const QString& text)
{
    screens.platform().messages().notice(platform::NoticeKind::Warning, text);
}

} // namespace

TfrmMenuCamere::TfrmMenuCamere(Screens& screens)
    : NavigationScreen(screens, Style::Work, QStringLiteral("frmMenuCamere"), QStringLiteral(" Solvanta - Marvento"),
                       QSize(1016, 713))
{
    registerPlannerPictures();
    buildControls();
    // FormCreate runs after buildControls because it sets the length limit and the digit filter on
    // the year field that buildControls creates.
    FormCreate();
}

void TfrmMenuCamere::buildControls()
{
    background()->setColors(kTitleBlue, Qt::white);
    QWidget* pan = panContainer();

    // Title area: a dark blue band holding a white band with the pictures; the
    // instruction stands in yellow on the blue below it.
    auto* shpTitle = new ShapeWidget(QStringLiteral("shpTitle"), QRect(8, 8, 979, 118), kTitleBlue, pan,
                                     Qt::transparent, 6);
    auto* bkgTitle = new ShapeWidget(QStringLiteral("bkgTitle"), QRect(6, 6, 967, 74), Qt::white, shpTitle,
                                     Qt::transparent, 4);
    auto* icoLetto = new QLabel(bkgTitle);
    icoLetto->setObjectName(QStringLiteral("icoLetto"));
    icoLetto->setGeometry(14, 7, 60, 60);
    setPictureWhenShown(icoLetto, QStringLiteral(":/planner/icoLetto.svg"));
    auto* icoTitolo = new QLabel(bkgTitle);
    icoTitolo->setObjectName(QStringLiteral("icoTitolo"));
    icoTitolo->setGeometry(86, 7, 560, 60);
    setPictureWhenShown(icoTitolo, QStringLiteral(":/planner/icoTitoloSelezione.svg"));

    m_lblInformazioni = new QLabel(
        QStringLiteral("Selezionare un anno solare e un dipendente e premere il pulsante Apri."), shpTitle);
    m_lblInformazioni->setObjectName(QStringLiteral("lblInformazioni"));
    m_lblInformazioni->setGeometry(20, 86, 940, 24);
    m_lblInformazioni->setFont(designFont(QStringLiteral("Verdana"), 12));
    m_lblInformazioni->setStyleSheet(QStringLiteral("color: #FFFF00;"));

    // The year row.
    auto* shpAnnoFatture = new ShapeWidget(QStringLiteral("shpAnnoFatture"), QRect(8, 136, 979, 52), kPaleBlue,
                                           pan, Qt::transparent, 6);
    m_titAnno = new QLabel(QStringLiteral("Anno:"), shpAnnoFatture);
    m_titAnno->setObjectName(QStringLiteral("titAnno"));
    m_titAnno->setGeometry(25, 12, 60, 28);
    m_titAnno->setFont(designFont(QStringLiteral("Verdana"), 14));
    m_txtAnnoFatture = new QLineEdit(shpAnnoFatture);
    m_txtAnnoFatture->setObjectName(QStringLiteral("txtAnnoFatture"));
    m_txtAnnoFatture->setGeometry(90, 12, 94, 28);
    m_txtAnnoFatture->setFont(designFont(QStringLiteral("Verdana"), 14, true));
    m_txtAnnoFatture->setAlignment(Qt::AlignCenter);
    m_txtAnnoFatture->setStyleSheet(
        QStringLiteral("QLineEdit { background: white; border: 1px solid #7F9DB9; border-radius: 3px; }"
                       "QLineEdit:focus { border: 2px solid #2853A2; }"));
    m_btnApriFatture = new QPushButton(QStringLiteral("Apri"), shpAnnoFatture);
    m_btnApriFatture->setObjectName(QStringLiteral("btnApriFatture"));
    m_btnApriFatture->setGeometry(196, 12, 122, 28);
    m_btnApriFatture->setFont(designFont(QStringLiteral("Verdana"), 13, true));
    m_btnApriFatture->setCursor(Qt::PointingHandCursor);
    m_btnApriFatture->setStyleSheet(kBlueButtonStyle);
    m_icoMano = new QLabel(shpAnnoFatture);
    m_icoMano->setObjectName(QStringLiteral("icoMano"));
    m_icoMano->setGeometry(328, 16, 36, 19);
    setPictureWhenShown(m_icoMano, QStringLiteral(":/planner/icoMano.svg"));
    m_icoMano->hide();

    // The list of employees.
    auto* bkgBianco03 = new ShapeWidget(QStringLiteral("bkgBianco03"), QRect(8, 198, 979, 375), kPaleBlue, pan,
                                        Qt::transparent, 6);
    m_lstRecords = new LineList(QStringLiteral("lstRecords"), kItemWidth, bkgBianco03);
    m_lstRecords->setGeometry(25, 19, 929, 337);
    const QFont mono = fixedPitchFont(12);
    m_lstRecords->setFont(mono);
    m_lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_lstRecords->setAlternatingRowColors(true);
    m_lstRecords->setStyleSheet(QStringLiteral(
        "QListView { background: white; alternate-background-color: #F3F7FC; border: 1px solid #9DB4CC;"
        " outline: none; }"
        "QListView::item { padding: 1px 4px; border: none; color: #000000; }"
        "QListView::item:selected { padding: 1px 4px; border: none; background: #2853A2; color: white; }"));

    // The picture buttons at the bottom.
    auto* bkgBianco04 = new ShapeWidget(QStringLiteral("bkgBianco04"), QRect(8, 583, 979, 101), Qt::white, pan,
                                        Qt::transparent, 6);
    m_imgGuida = new PictureButton(QStringLiteral("imgGuida"), QStringLiteral(":/planner/imgGuida.svg"),
                                   QRect(17, 17, 141, 67), bkgBianco04);
    m_imgEsci = new PictureButton(QStringLiteral("imgEsci"), QStringLiteral(":/planner/imgEsci.svg"),
                                  QRect(979 - 17 - 140, 17, 140, 67), bkgBianco04);
    m_btnRiepilogoAssenze = new QPushButton(QStringLiteral("Riepilogo assenze"), bkgBianco04);
    m_btnRiepilogoAssenze->setObjectName(QStringLiteral("btnRiepilogoAssenze"));
    // (979 - 230) / 2 = 374 centres the 230-wide button in the band.
    m_btnRiepilogoAssenze->setGeometry((979 - 230) / 2, 28, 230, 44);
    m_btnRiepilogoAssenze->setFont(designFont(QStringLiteral("Verdana"), 15, true));
    m_btnRiepilogoAssenze->setCursor(Qt::PointingHandCursor);
    m_btnRiepilogoAssenze->setStyleSheet(kBlueButtonStyle);

    m_lblDipendente = hiddenLabel(QStringLiteral("lblDipendente"), QString(), pan);
    m_lblCodFisc = hiddenLabel(QStringLiteral("lblCodFisc"), QString(), pan);
    m_lblCel = hiddenLabel(QStringLiteral("lblCel"), QString(), pan);
    m_lblQualifica = hiddenLabel(QStringLiteral("lblQualifica"), QString(), pan);
    m_lblFile = hiddenLabel(QStringLiteral("lblFile"), QString(), pan);
    // Starts as "avvio", so closing before any "Apri" leads to the start screen.
    m_lblMemory = hiddenLabel(QStringLiteral("lblMemory"), QStringLiteral("avvio"), pan);

    nameAfterCaption(m_txtAnnoFatture, m_titAnno);
    nameControl(m_lstRecords, QStringLiteral("Dipendenti"), m_lblInformazioni->text());
    m_imgGuida->setToolTip(QStringLiteral("Guida"));
    m_imgEsci->setToolTip(QStringLiteral("Esci"));
    m_imgGuida->setCaption(QStringLiteral("Guida"));
    m_imgEsci->setCaption(QStringLiteral("Esci"));

    // Only a click captures an employee; a line chosen with the keyboard is captured when "Apri"
    // is pressed.
    connect(m_lstRecords, &LineList::clicked, this, &TfrmMenuCamere::lstRecordsClick);
    connect(m_btnApriFatture, &QPushButton::clicked, this, &TfrmMenuCamere::btnApriFattureClick);
    connect(m_imgGuida, &PictureButton::clicked, this, &TfrmMenuCamere::imgGuidaClick);
    connect(m_imgEsci, &PictureButton::clicked, this, &TfrmMenuCamere::imgEsciClick);
    connect(m_btnRiepilogoAssenze, &QPushButton::clicked, this, &TfrmMenuCamere::btnRiepilogoAssenzeClick);
}

void TfrmMenuCamere::FormCreate()
{
    applyProcessFormats();
    // Four characters at most, so the exact-length check in btnApriFattureClick only has to reject
    // shorter years.
    m_txtAnnoFatture->setMaxLength(4);
    attachDigitFilter(m_txtAnnoFatture, m_btnApriFatture);
}

void TfrmMenuCamere::showEvent(QShowEvent* event)
{
    // A window restored from the task bar is not a new entry into the planner.
    if (!event->spontaneous())
        FormShow();
    NavigationScreen::showEvent(event);
}

void TfrmMenuCamere::FormShow()
{
    // The previous visit's employee is forgotten, so "Apri" cannot reuse a capture made against an
    // older list.
    m_lblDipendente->clear();
    m_lblCodFisc->clear();
    m_lblQualifica->clear();
    m_lblCel->clear();
    m_capturedLine.clear();
    m_icoMano->hide();
    // Set before reading: a failed read must not leave "planning" here, or closing this
    // screen would reopen the previous calendar.
    m_lblMemory->setText(QStringLiteral("avvio"));

    // A failed read is not reported: the list keeps the lines read so far.
    bool complete = true;
    // complete comes back false when the archive could not be read to its end.
    m_lstRecords->setLines(plannerLines(employeeArchivePath(), complete));
    // After an incomplete read the year field is neither filled nor focused.
    if (!complete)
        return;

    // The year of today's date, written with four digits.
    m_txtAnnoFatture->setText(screens().platform().clock().today().toString(QStringLiteral("yyyy")));
    m_txtAnnoFatture->setFocus(Qt::OtherFocusReason);
}

void TfrmMenuCamere::lstRecordsClick()
{
    // currentRow is negative when no row is current, and then nothing is captured.
    const int row = m_lstRecords->currentRow();
    if (row < 0)
        return;
    captureEmployee(m_lstRecords->line(row));
}

// Reads every record of the archive into m_record and compares its trimmed list line with the
// trimmed line given. The loop does not stop at a match, so a later equal record replaces an
// earlier one. The labels, m_capturedLine and the hand picture change only on Done; NotFound and
// Failed leave them as they were.
TfrmMenuCamere::Capture TfrmMenuCamere::captureEmployee(const QString& line)
{
    const QString wanted = trimText(line);
    PlannerEmployee found;
    bool matched = false;
    try {
        TRecordFile file(employeeArchivePath(), TSchedaDipendente::kSize);
        while (!file.atEnd()) {
            file.read(m_record);
            const PlannerEmployee employee = plannerEmployee(m_record);
            if (trimText(plannerListLine(employee)) == wanted) {
                found = employee;
                matched = true;
            }
        }
        file.close();
    } catch (const ArchiveError&) {
        // Not reported here: the hidden labels keep what they held.
        return Capture::Failed;
    }
    if (!matched)
        return Capture::NotFound;
    m_lblDipendente->setText(found.dipendente);
    m_lblCodFisc->setText(found.codFisc);
    m_lblQualifica->setText(found.qualifica);
    m_lblCel->setText(found.cel);
    // The line is kept as given, untrimmed, because btnApriFattureClick compares it exactly with
    // the list's selected line.
    m_capturedLine = line;
    m_icoMano->show();
    return Capture::Done;
}

void TfrmMenuCamere::btnApriFattureClick()
{
    const QString yearText = m_txtAnnoFatture->text();
    // A year of three digits, for example, stops here, and the focus returns to the field.
    if (yearText.size() != 4) {
        warn(screens(), QStringLiteral("Attenzione: indicare l'anno solare utilizzando quattro cifre."));
        m_txtAnnoFatture->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An empty list gets its own message rather than the one about picking an employee.
    if (m_lstRecords->count() == 0) {
        warn(screens(), QStringLiteral("Attenzione: l'elenco dei dipendenti non contiene nessuna voce."));
        return;
    }
    const QString selected = m_lstRecords->selectedLine();
    if (selected.isEmpty()) {
        warn(screens(), kNoPickWarning);
        return;
    }
    // A line chosen with the keyboard, or whose click could not read the archive, is
    // captured now: the planner opened is always the one of the line shown selected.
    if (selected != m_capturedLine) {
        // Each case other than Done returns before preparePlanner, so the calendar is never
        // prepared with another line's employee.
        switch (captureEmployee(selected)) {
        case Capture::Done:
            break;
        case Capture::NotFound:
            warn(screens(), kNoPickWarning);
            return;
        case Capture::Failed:
            warn(screens(), archiveMessage());
            return;
        }
    }
    // The codice fiscale becomes part of a file name.
    if (!isSafeFileNamePart(trimText(m_lblCodFisc->text()))) {
        warn(screens(), QStringLiteral("Attenzione: il codice fiscale del dipendente contiene caratteri non "
                                       "ammessi nel nome di un file."));
        return;
    }

    // Passes the captured labels' texts; preparePlanner trims them again.
    preparePlanner({m_lblDipendente->text(), m_lblCodFisc->text(), m_lblCel->text(), m_lblQualifica->text()},
                   yearText);
    // Set only after the planner is prepared, so the close that follows hands over to the
    // calendar.
    m_lblMemory->setText(QStringLiteral("planning"));
    close();
}

// Trims each employee field into the hidden labels and builds the planner's path from the trimmed
// codice fiscale and year. It then sets the calendar's header and window title through setHeader.
void TfrmMenuCamere::preparePlanner(const PlannerEmployee& employee, const QString& year)
{
    m_lblDipendente->setText(trimText(employee.dipendente));
    m_lblCodFisc->setText(trimText(employee.codFisc));
    m_lblQualifica->setText(trimText(employee.qualifica));
    m_lblCel->setText(trimText(employee.cel));
    const QString trimmedYear = trimText(year);
    // TfrmPlanning::plannerFile reads this label; an empty text there counts as no planner chosen.
    m_lblFile->setText(plannerPath(m_lblCodFisc->text(), trimmedYear));
    screens().frmPlanning()->setHeader(trimmedYear, m_lblDipendente->text(), m_lblCodFisc->text(),
                                       m_lblQualifica->text(), m_lblCel->text());
}

void TfrmMenuCamere::btnRiepilogoAssenzeClick()
{
    // Not a close: the selection screen's close leads to the start menu or the calendar.
    screens().handOver(this, screens().frmAssenze());
}

void TfrmMenuCamere::imgGuidaClick()
{
    openGuide(screens(), this, HelpTopic::Planner);
}

void TfrmMenuCamere::imgEsciClick()
{
    close();
}

// Every close is accepted. The next screen depends only on the trimmed lblMemory: "planning" leads
// to the calendar, and any other text leads to the start screen.
void TfrmMenuCamere::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Both branches are cast to NavigationScreen* so the conditional has a single type.
    NavigationScreen* next = trimText(m_lblMemory->text()) == QLatin1String("planning")
                                 ? static_cast<NavigationScreen*>(screens().frmPlanning())
                                 : static_cast<NavigationScreen*>(screens().frmAvvio());
    screens().handOver(this, next);
}

} // namespace solvanta
