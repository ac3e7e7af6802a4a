/*
 * Builds the one-day leave booking dialog and the booking helpers it shares with the interval
 * dialog. The caller puts the day key in the hidden lblMemory, sets the header labels and the
 * day's text, then shows the dialog. While the text changes, a pair of free pictures or a pair of
 * booked pictures is shown. "Applica e chiudi" turns the key into a day position and writes the
 * trimmed text to the planning screen; Annulla rejects.
 */
#include "planner/TfrmGiorno.h"

#include "planner/DayTable.h"
#include "planner/TfrmPlanning.h"
#include "platform/Platform.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"
#include "storage/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Resources of a static library must be registered by name from the global namespace.
static void initPlannerDialogResources()
{
    Q_INIT_RESOURCE(planner_dialogs);
}

namespace solvanta {

namespace booking {
namespace {


// The field style shared by both dialogs' leave-text row: a gold border that darkens on focus.
const QString kTextStyle = QStringLiteral(
    "QLineEdit { color: #10263F; background: #FFFFFF; border: 1px solid #C9B458; border-radius: 4px;"
    " padding: 1px 6px; selection-background-color: #4682B4; }"
    "QLineEdit:focus { border: 1px solid #8A7A1E; }");

} // namespace

// Both dialog constructors call this first, before any ":/planner_dialogs/" picture is loaded.
void initResources()
{
    initPlannerDialogResources();
}

// Lays the field and the two icons inside the strip from its right edge. For QRect(20,184,620,50):
// right() is 639, clearLeft is 639-10-22+1 = 608, clipLeft is 608-6-22 = 580, the field starts at
// x=30 with width 580-10-30 = 540, the field top is 184+(50-30)/2 = 194, and the icon top is 198.
TextRow makeTextRow(QWidget* parent, const QRect& strip)
{
    TextRow row{};
    // The strip is created before its siblings, so it is painted beneath the field and the icons.
    row.strip = new ShapeWidget(QStringLiteral("effPrenotazione"), strip, QColor(0xFFFEFEC0), parent,
                                QColor(0xFFE2D67C), 6);
    constexpr int icon = 22;
    constexpr int gap = 6;
    const int fieldHeight = 30;
    const int top = strip.y() + (strip.height() - fieldHeight) / 2;
    const int iconTop = strip.y() + (strip.height() - icon) / 2;
    const int clearLeft = strip.right() - 10 - icon + 1;
    const int clipLeft = clearLeft - gap - icon;

    row.field = new QLineEdit(parent);
    row.field->setObjectName(QStringLiteral("txtPrenotazione"));
    row.field->setGeometry(strip.x() + 10, top, clipLeft - 10 - (strip.x() + 10), fieldHeight);
    row.field->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    row.field->setStyleSheet(kTextStyle);
    // Fifty characters is the limit. Both FormCreate functions set it again.
    row.field->setMaxLength(50);
    nameControl(row.field, QStringLiteral("Tipologia di ferie"));

    row.clipboard
        = new PictureButton(QStringLiteral("cmdClipboard"), QStringLiteral(":/planner_dialogs/clipboard.svg"),
                            QRect(clipLeft, iconTop, icon, icon), parent);
    row.clipboard->setToolTip(QStringLiteral("Copia il testo in memoria"));
    row.clear
        = new PictureButton(QStringLiteral("cmdCancella"), QStringLiteral(":/planner_dialogs/cancella.svg"),
                            QRect(clearLeft, iconTop, icon, icon), parent);
    row.clear->setToolTip(QStringLiteral("Cancella il testo"));
    return row;
}

// Returns the label, not the bar, so the caller can change the text later. The label covers the
// whole bar and centres its text.
QLabel* makeBar(QWidget* parent, const QString& barName, const QRect& geometry, QColor fill,
                const QString& name, const QString& text, QColor textColor)
{
    auto* bar = new ShapeWidget(barName, geometry, fill, parent);
    auto* label = new QLabel(text, bar);
    label->setObjectName(name);
    label->setGeometry(0, 0, geometry.width(), geometry.height());
    label->setAlignment(Qt::AlignCenter);
    label->setFont(designFont(QStringLiteral("Verdana"), 14));
    QPalette p = label->palette();
    // The text colour goes through the palette's WindowText role.
    p.setColor(QPalette::WindowText, textColor);
    label->setPalette(p);
    return label;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QString& icon,
                        const QRect& geometry)
{
    return dialogButton(name, caption, geometry, parent, icon);
}

QLabel* makePicture(QWidget* parent, const QString& name, const QString& resource, const QRect& geometry)
{
    return pictureLabel(name, resource, geometry, parent);
}

// Never shown: it only holds a text for the code, such as the day key or a composed date.
QLabel* makeHiddenLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

} // namespace booking

TfrmGiorno::TfrmGiorno(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmGiorno"),
                   QStringLiteral(" Registrazione giorno di ferie"), QSize(660, 425))
{
    booking::initResources();

    // The black bar shows the employee and the blue one shows the day. The caller fills both
    // through infCamera() and infGiorno().
    m_infCamera = booking::makeBar(this, QStringLiteral("recCamera"), QRect(0, 0, 660, 40), Qt::black,
                                   QStringLiteral("infCamera"), QStringLiteral("Dipendente"), Qt::white);
    m_infGiorno = booking::makeBar(this, QStringLiteral("recTitolo"), QRect(0, 40, 660, 40),
                                   QColor(0xFFB7CFE4), QStringLiteral("infGiorno"),
                                   QStringLiteral("Giorno di ferie"), QColor(0xFFA52A2A));

    booking::makePicture(this, QStringLiteral("icoIstruzioni"),
                         QStringLiteral(":/planner_dialogs/istruzioni.svg"), QRect(20, 96, 620, 72));

    const booking::TextRow row = booking::makeTextRow(this, QRect(20, 184, 620, 50));
    m_txtPrenotazione = row.field;
    m_cmdClipboard = row.clipboard;
    m_cmdCancella = row.clear;

    new ShapeWidget(QStringLiteral("shpStato"), QRect(20, 250, 620, 100), Qt::white, this, QColor(0xFFB9CBDD),
                    8);
    // The free and booked pictures share the same two rectangles. showBookedLook keeps only one
    // pair visible.
    const QRect icon(38, 268, 64, 64);
    const QRect banner(114, 272, 508, 56);
    m_icnLibera = booking::makePicture(this, QStringLiteral("icnLibera"),
                                       QStringLiteral(":/planner_dialogs/libera_icona.svg"), icon);
    m_icoLibera = booking::makePicture(this, QStringLiteral("icoLibera"),
                                       QStringLiteral(":/planner_dialogs/libera_banner.svg"), banner);
    m_icnOccupata = booking::makePicture(this, QStringLiteral("icnOccupata"),
                                         QStringLiteral(":/planner_dialogs/occupata_icona.svg"), icon);
    m_icoOccupata = booking::makePicture(this, QStringLiteral("icoOccupata"),
                                         QStringLiteral(":/planner_dialogs/occupata_banner.svg"), banner);

    m_btnAnnulla
        = booking::makeButton(this, QStringLiteral("btnAnnulla"), QStringLiteral("Annulla"),
                              QStringLiteral(":/planner_dialogs/annulla.svg"), QRect(20, 370, 150, 36));
    m_btnChiudi
        = booking::makeButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Applica e chiudi"),
                              QStringLiteral(":/planner_dialogs/applica.svg"), QRect(470, 370, 170, 36));
    // The hidden holder of the day key. btnChiudiClick reads it.
    m_lblMemory = booking::makeHiddenLabel(this, QStringLiteral("lblMemory"));

    // Enter on either focused button presses it.
    pressOnEnter(m_btnChiudi);
    pressOnEnter(m_btnAnnulla);

    // textChanged also fires on setText by code, so text the caller puts in before showing the
    // dialog already gets the booked look. textEdited covers the clerk's typing.
    connect(m_txtPrenotazione, &QLineEdit::textChanged, this, &TfrmGiorno::txtPrenotazioneChange);
    connect(m_txtPrenotazione, &QLineEdit::textEdited, this, &TfrmGiorno::txtPrenotazioneTyping);
    connect(m_cmdCancella, &PictureButton::clicked, this, &TfrmGiorno::cmdCancellaClick);
    connect(m_cmdClipboard, &PictureButton::clicked, this, &TfrmGiorno::cmdClipboardClick);
    connect(m_btnChiudi, &QPushButton::clicked, this, &TfrmGiorno::btnChiudiClick);
    connect(m_btnAnnulla, &QPushButton::clicked, this, &TfrmGiorno::btnAnnullaClick);
    // Escape acts as Annulla.
    setEscapeButtons({m_btnAnnulla});

    // FormCreate runs last, because it uses the controls built above.
    FormCreate();
}

void TfrmGiorno::FormCreate()
{
    applyProcessFormats();
    m_txtPrenotazione->setMaxLength(50);
    // The dialog starts with the free look until some text arrives.
    showBookedLook(false);
}

void TfrmGiorno::showEvent(QShowEvent* event)
{
    DialogScreen::showEvent(event);
    FormShow();
}

void TfrmGiorno::FormShow()
{
    // Each showing puts the cursor in the leave text.
    m_txtPrenotazione->setFocus(Qt::OtherFocusReason);
}

void TfrmGiorno::txtPrenotazioneChange()
{
    // Text made only of blanks counts as free.
    showBookedLook(!trimText(m_txtPrenotazione->text()).isEmpty());
}

void TfrmGiorno::txtPrenotazioneTyping()
{
    showBookedLook(!trimText(m_txtPrenotazione->text()).isEmpty());
}

void TfrmGiorno::showBookedLook(bool booked)
{
    m_icoLibera->setVisible(!booked);
    m_icnLibera->setVisible(!booked);
    m_icoOccupata->setVisible(booked);
    m_icnOccupata->setVisible(booked);
}

void TfrmGiorno::cmdCancellaClick()
{
    m_txtPrenotazione->clear();
    m_txtPrenotazione->setFocus(Qt::OtherFocusReason);
}

void TfrmGiorno::cmdClipboardClick()
{
    // Copies the leave text through the platform clipboard, with the platform's messages passed in
    // as well.
    copyToClipboard(m_txtPrenotazione, screens().platform().messages(), screens().platform().clipboard());
}

void TfrmGiorno::btnChiudiClick()
{
    // Blanks around the key are trimmed before the lookup. A blank text field writes an empty text
    // to that day.
    const int position = dayPositionOfKey(trimText(m_lblMemory->text()));
    // An unknown key books nothing; the dialog still closes.
    if (position >= 0)
        screens().frmPlanning()->setDayText(position, trimText(m_txtPrenotazione->text()));
    accept();
}

void TfrmGiorno::btnAnnullaClick()
{
    reject();
}

} // namespace solvanta
