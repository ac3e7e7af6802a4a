/*
 * Runs the work-log screen as two panels laid over the same dialog area. The list panel loads the
 * card employee's activities as fixed-width lines, and searches, prints and exports them. The
 * entry panel adds or edits one activity. Each showing reloads the list for the card's current
 * position. Modifica finds the stored entry that matches the selected line, fills the fields and
 * keeps its position and revision. Salva sends that revision back, so a concurrent change is
 * detected and the user decides whether to overwrite it or take the stored version.
 */
#include "worklog/TfrmLavori_Svolti.h"

#include "platform/Platform.h"
#include "reports/ListReport.h"
#include "reports/Report.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"
#include "storage/Csv.h"
#include "storage/DataStore.h"
#include "storage/Text.h"
#include "worklog/WorkLog.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// Resources of a static library must be registered by name from the global namespace.
static void initWorkLogResources()
{
    Q_INIT_RESOURCE(worklog);
}

namespace solvanta {
namespace {

// The list lines are wider than the list: it scrolls sideways.
constexpr int kLineWidth = 1600;

// Path of a file in the worklog resources, e.g. res("trova.svg") gives ":/worklog/trova.svg".
QString res(const char* name)
{
    return QStringLiteral(":/worklog/") + QLatin1String(name);
}

// Dialog button with a 22x22 icon, also passed to pressOnEnter.
QPushButton* makeButton(const QString& name, const QString& caption, const QString& icon, const QRect& geometry,
                        QWidget* parent)
{
    auto* button = dialogButton(name, caption, geometry, parent, icon);
    button->setIconSize(QSize(22, 22));
    pressOnEnter(button);
    return button;
}

// Entry-panel text field in bold Verdana 12 with the background highlight attached; FormCreate
// sets its length limit later.
QLineEdit* makeField(const QString& name, const QRect& geometry, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(geometry);
    field->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    attachBackgroundHighlight(field);
    return field;
}

} // namespace

// The order matters: both views are built before anything refers to their widgets. FormCreate runs
// last because it sets limits on fields that buildEntryView creates.
TfrmLavori_Svolti::TfrmLavori_Svolti(Screens& screens, QWidget* parent)
    : DialogScreen(screens, parent, Style::Dialog, QStringLiteral("frmLavori_Svolti"),
                   QStringLiteral(" Riepilogo lavori svolti"), QSize(863, 616), QColor(0xFF427AA8), Qt::white)
{
    // Registers the ":/worklog/" resources before the builders load icons through res().
    initWorkLogResources();
    buildListView();
    buildEntryView();

    // A single report owned by the dialog and reused by every print; btnStampaClick fills its
    // design each time.
    frxReport = new reports::Report(reports::listReportTemplate(QStringLiteral("Riepilogo lavori svolti")), this);
    frxReport->setObjectName(QStringLiteral("frxReport"));

    // Enter chains: the search field leads to Trova, and the five entry fields form a ring, with
    // TotOre leading back to Data.
    setEnterChain(txtTrova, btnTrova);
    setEnterChain(txtData, txtAttivita);
    setEnterChain(txtAttivita, txtLuogo);
    setEnterChain(txtLuogo, txtOrario);
    setEnterChain(txtOrario, txtTotOre);
    setEnterChain(txtTotOre, txtData);

    connect(btnTrova, &QPushButton::clicked, this, &TfrmLavori_Svolti::btnTrovaClick);
    connect(btnAggiungi, &QPushButton::clicked, this, &TfrmLavori_Svolti::btnAggiungiClick);
    connect(btnModifica, &QPushButton::clicked, this, &TfrmLavori_Svolti::btnModificaClick);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmLavori_Svolti::btnStampaClick);
    connect(btnEsportaCsv, &QPushButton::clicked, this, &TfrmLavori_Svolti::btnEsportaCsvClick);
    connect(btnChiudi, &QPushButton::clicked, this, &TfrmLavori_Svolti::btnChiudiClick);
    connect(btnSalva, &QPushButton::clicked, this, &TfrmLavori_Svolti::btnSalvaClick);
    connect(cmdClose, &QPushButton::clicked, this, &TfrmLavori_Svolti::cmdCloseClick);
    connect(impOggi, &PictureButton::clicked, this, &TfrmLavori_Svolti::impOggiClick);
    // Whichever view is showing: the list's "Chiudi" or the entry's close button.
    setEscapeButtons({btnChiudi, cmdClose});

    FormCreate();
}

void TfrmLavori_Svolti::FormCreate()
{
    // The maximum lengths match the record's field widths (Data 10, Attivita 50, the other three
    // 28), so typed text fits the stored field.
    applyProcessFormats();
    txtData->setMaxLength(10);
    txtAttivita->setMaxLength(50);
    txtLuogo->setMaxLength(28);
    txtOrario->setMaxLength(28);
    txtTotOre->setMaxLength(28);
}

void TfrmLavori_Svolti::buildListView()
{
    // The list panel covers the whole 863x616 dialog; the entry panel takes the same rectangle,
    // and the two are swapped by hiding one and showing the other.
    panContainer = new QWidget(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    panContainer->setGeometry(0, 0, 863, 616);

    // The title starts with an empty name; FormShow puts in the current card's name at each
    // showing.
    lblTitolo = textLabel(QStringLiteral("lblTitolo"), workLogTitle(QString()), QRect(20, 14, 823, 46),
                          designFont(QStringLiteral("Verdana"), 18), QStringLiteral("background: #000000; color: #FFFFFF;"),
                          Qt::AlignCenter, panContainer);

    lblRigo01 = textLabel(QStringLiteral("lblRigo01"),
                          QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in elenco da "
                                         "cercare e premere il pulsante Trova."),
                          QRect(20, 68, 823, 22), designFont(QStringLiteral("Verdana"), 12),
                          QStringLiteral("color: #FFFFFF;"), Qt::AlignLeft | Qt::AlignVCenter, panContainer);

    txtTrova = new QLineEdit(panContainer);
    txtTrova->setObjectName(QStringLiteral("txtTrova"));
    txtTrova->setGeometry(20, 96, 497, 36);
    txtTrova->setFont(designFont(QStringLiteral("Verdana"), 12, true));
    txtTrova->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFFF; border: 1px solid #7F9DB9;"
                                           " border-radius: 4px; padding: 1px 6px; }"
                                           "QLineEdit:focus { border: 2px solid #2F5F8A; }"));
    btnTrova = makeButton(QStringLiteral("btnTrova"), QStringLiteral("Trova"), res("trova.svg"),
                          QRect(527, 96, 153, 36), panContainer);
    // Names the search field and passes the instruction line's text along with it.
    nameControl(txtTrova, QStringLiteral("Testo da trovare nell'elenco"), lblRigo01->text());
    // The list as a file, beside the search that works on it.
    btnEsportaCsv = makeButton(QStringLiteral("btnEsportaCsv"), QStringLiteral("Esporta CSV…"), res("esporta.svg"),
                               QRect(690, 96, 153, 36), panContainer);

    lstRecords = new QListWidget(panContainer);
    lstRecords->setObjectName(QStringLiteral("lstRecords"));
    lstRecords->setGeometry(20, 142, 823, 312);
    // The horizontal bar stays on because FormShow gives every item a width hint of kLineWidth.
    lstRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lstRecords->setStyleSheet(QStringLiteral("QListWidget { background: #FFFFFF; border: 1px solid #7F9DB9; }"
                                             "QListWidget::item:selected { background: #4682B4; color: #FFFFFF; }"));
    nameControl(lstRecords, QStringLiteral("Lavori svolti"));

    lblRigo03 = textLabel(QStringLiteral("lblRigo03"),
                          QStringLiteral("Per modificare una scheda in elenco, selezionarla con un clic e premere il "
                                         "pulsante Modifica attività."),
                          QRect(20, 460, 823, 22), designFont(QStringLiteral("Verdana"), 12, true),
                          QStringLiteral("color: #DC143C;"), Qt::AlignCenter, panContainer);

    bkgTotale = new ShapeWidget(QStringLiteral("bkgTotale"), QRect(20, 488, 823, 38), QColor(0xFF000000),
                                panContainer);
    icoTotale = pictureLabel(QStringLiteral("icoTotale"), res("totale.svg"), QRect(30, 493, 300, 28), panContainer);
    // Holds the number of loaded lines, not a sum of hours; btnStampaClick prints this text as the
    // total.
    lblTotale = textLabel(QStringLiteral("lblTotale"), QStringLiteral("0"), QRect(560, 488, 271, 38),
                          designFont(QStringLiteral("Verdana"), 18, true),
                          QStringLiteral("color: #FFFFFF; background: transparent;"),
                          Qt::AlignRight | Qt::AlignVCenter, panContainer);

    // FormShow disables Aggiungi and Modifica for read-only users; Stampa, Esporta and Chiudi keep
    // working.
    btnAggiungi = makeButton(QStringLiteral("btnAggiungi"), QStringLiteral("Aggiungi attività"), res("aggiungi.svg"),
                             QRect(20, 546, 206, 46), panContainer);
    btnModifica = makeButton(QStringLiteral("btnModifica"), QStringLiteral("Modifica attività"), res("modifica.svg"),
                             QRect(236, 546, 206, 46), panContainer);
    btnStampa = makeButton(QStringLiteral("btnStampa"), QStringLiteral("Stampa riepilogo"), res("stampa.svg"),
                           QRect(452, 546, 206, 46), panContainer);
    btnChiudi = makeButton(QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"), res("chiudi.svg"),
                           QRect(693, 546, 150, 46), panContainer);
}

void TfrmLavori_Svolti::buildEntryView()
{
    // The entry panel starts hidden over the same area as the list panel; showEntryView swaps the
    // two.
    panCosti = new QWidget(this);
    panCosti->setObjectName(QStringLiteral("panCosti"));
    panCosti->setGeometry(0, 0, 863, 616);
    panCosti->hide();

    imgTitolo = pictureLabel(QStringLiteral("imgTitolo"), res("titolo.svg"), QRect(20, 14, 823, 66), panCosti);
    imgGestioneCosti =
        pictureLabel(QStringLiteral("imgGestioneCosti"), res("gestione.svg"), QRect(20, 94, 210, 432), panCosti);
    titIstruzioni = textLabel(QStringLiteral("titIstruzioni"),
                              QStringLiteral("Immettere i dati nei campi sottostanti e premere Salva."),
                              QRect(246, 94, 597, 36), designFont(QStringLiteral("Verdana"), 13, true),
                              QStringLiteral("background: #000000; color: #FFFFFF; padding-left: 10px;"),
                              Qt::AlignLeft | Qt::AlignVCenter, panCosti);

    const QFont captionFont = designFont(QStringLiteral("Verdana"), 13, true);
    const QString captionStyle = QStringLiteral("color: #10263F;");
    constexpr int captionX = 246;
    constexpr int fieldX = 396;
    constexpr int fieldRight = 843;
    constexpr int rowHeight = 36;
    // Builds a caption and its field on one row. The caption's object name comes from the field's,
    // e.g. "txtData" gives "lblData", because mid(3) drops the first three characters.
    const auto row = [&](const char* caption, int y, const QString& name, int width) {
        QLabel* label = textLabel(QStringLiteral("lbl") + name.mid(3), QString::fromUtf8(caption),
                                  QRect(captionX, y, fieldX - captionX, rowHeight), captionFont, captionStyle,
                                  Qt::AlignLeft | Qt::AlignVCenter, panCosti);
        QLineEdit* field = makeField(name, QRect(fieldX, y, width, rowHeight), panCosti);
        nameAfterCaption(field, label);
        return field;
    };
    // Data and Totale ore get short fields; the other three reach the right edge, 843 - 396 = 447
    // pixels wide.
    txtData = row("Data:", 152, QStringLiteral("txtData"), 150);
    txtAttivita = row("Attività svolta:", 206, QStringLiteral("txtAttivita"), fieldRight - fieldX);
    txtLuogo = row("Luogo:", 260, QStringLiteral("txtLuogo"), fieldRight - fieldX);
    txtOrario = row("Orario:", 314, QStringLiteral("txtOrario"), fieldRight - fieldX);
    txtTotOre = row("Totale ore:", 368, QStringLiteral("txtTotOre"), 220);

    // Placed right of the 150-pixel date field: 396 + 158 = 554, which leaves an 8-pixel gap.
    impOggi = new PictureButton(QStringLiteral("impOggi"), res("oggi.svg"), QRect(fieldX + 158, 152, 36, 36), panCosti);
    impOggi->setToolTip(QStringLiteral("Data di oggi"));

    // Hidden labels used as state: lblPosizione holds the stored position of the entry being
    // edited (empty for a new one), and lblFile the store's name for this card's log.
    lblPosizione = new QLabel(panCosti);
    lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    lblPosizione->hide();
    lblFile = new QLabel(panCosti);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->hide();

    btnSalva = makeButton(QStringLiteral("btnSalva"), QStringLiteral("Salva"), res("salva.svg"),
                          QRect(533, 546, 150, 46), panCosti);
    cmdClose = makeButton(QStringLiteral("cmdClose"), QStringLiteral("Chiudi"), res("chiudi.svg"),
                          QRect(693, 546, 150, 46), panCosti);
}

// Asked of Screens at each call, so the screen follows whichever card is current.
QString TfrmLavori_Svolti::cardName() const { return screens().cardEmployeeName(); }

qint64 TfrmLavori_Svolti::cardPosition() const { return screens().cardPosition(); }

void TfrmLavori_Svolti::showEvent(QShowEvent* event)
{
    // Base handling first, then FormShow reloads everything for the current card.
    DialogScreen::showEvent(event);
    FormShow();
}

void TfrmLavori_Svolti::FormShow()
{
    // Resets the find-next state so the first Trova after a reload starts from an empty needle.
    m_remembered.clear();
    txtTrova->clear();
    lblTotale->setText(QStringLiteral("0"));
    lblTitolo->setText(workLogTitle(cardName()));

    lblFile->setText(screens().store().workLogName(cardPosition()));

    lstRecords->clear();
    // A fixed-pitch font keeps the padded columns from workLogLine aligned; the item height is the
    // font's line height plus 4 pixels.
    const QFont font = fixedPitchFont(12);
    const int height = QFontMetrics(font).height() + 4;
    // readWorkLogLines swallows archive errors, so a failing store leaves a partial or empty list
    // with no message.
    for (const QString& line : readWorkLogLines(screens().store(), cardPosition())) {
        auto* item = new QListWidgetItem(line, lstRecords);
        item->setFont(font);
        item->setForeground(QColor(0xFF000000));
        item->setSizeHint(QSize(kLineWidth, height));
    }
    lblTotale->setText(QString::number(lstRecords->count()));
    // A user who may only consult the server's data reads, finds and prints the entries.
    const bool readOnly = screens().readOnlyUser();
    // Salva is disabled as well, and btnSalvaClick checks read-only again before doing anything.
    btnAggiungi->setEnabled(!readOnly);
    btnModifica->setEnabled(!readOnly);
    btnSalva->setEnabled(!readOnly);
    txtTrova->setFocus(Qt::OtherFocusReason);
}

void TfrmLavori_Svolti::FormClose()
{
    // Both done() and closeEvent call this, so it can run more than once; clearing an already
    // empty list changes nothing.
    lstRecords->clear();
}

void TfrmLavori_Svolti::done(int result)
{
    FormClose();
    DialogScreen::done(result);
}

void TfrmLavori_Svolti::closeEvent(QCloseEvent* event)
{
    FormClose();
    DialogScreen::closeEvent(event);
}

void TfrmLavori_Svolti::showEntryView()
{
    panContainer->hide();
    panCosti->show();
    // Focus goes to the first field of the ring that the Enter chains form.
    txtData->setFocus(Qt::OtherFocusReason);
}

void TfrmLavori_Svolti::btnAggiungiClick()
{
    // A new entry: the fields are emptied and the position too, which btnSalvaClick reads as 0 and
    // reports as an insertion.
    for (QLineEdit* field : {txtData, txtAttivita, txtLuogo, txtOrario, txtTotOre})
        field->clear();
    lblPosizione->clear();
    showEntryView();
}

void TfrmLavori_Svolti::btnModificaClick()
{
    platform::Messages& messages = screens().platform().messages();
    // Two guards before any store access: an empty list gives an information notice, and no
    // selected item gives a warning.
    if (lstRecords->count() == 0) {
        messages.notice(platform::NoticeKind::Information,
                        QStringLiteral("Modifica non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    const QListWidgetItem* selected = lstRecords->currentItem();
    if (!selected || !selected->isSelected()) {
        messages.notice(platform::NoticeKind::Warning,
                        QStringLiteral("Attenzione: selezionare una voce dall'elenco prima di premere il pulsante "
                                       "di modifica."));
        return;
    }
    try {
        // findActivity rebuilds each stored entry's line and compares it with the selected text; a
        // match also returns the position and revision that the later save needs.
        if (const auto found = findActivity(screens().store(), cardPosition(), selected->text()))
            showActivity(found->activity, found->position, found->revision);
    } catch (const ArchiveError&) {
        // An archive error closes the whole screen here without a message.
        close();
        return;
    }
    showEntryView();
}

void TfrmLavori_Svolti::showActivity(const Activity& a, qint64 position, const Revision& revision)
{
    // Fills the five fields, puts the position in the hidden label and the revision in m_shown;
    // btnSalvaClick sends both back.
    txtData->setText(a[lav::Data]);
    txtAttivita->setText(a[lav::Attivita]);
    txtLuogo->setText(a[lav::Luogo]);
    txtOrario->setText(a[lav::Orario]);
    txtTotOre->setText(a[lav::TotOre]);
    lblPosizione->setText(QString::number(position));
    m_shown = revision;
}

void TfrmLavori_Svolti::btnSalvaClick()
{
    // Repeats the read-only check, because the button state alone is not relied on.
    if (screens().readOnlyUser())
        return;
    platform::Messages& messages = screens().platform().messages();
    // Checked in field order: the first field that is blank after trimming gets its warning and
    // the focus, and nothing is saved.
    const struct {
        QLineEdit* field;
        const char16_t* warning;
    } required[] = {
        {txtData, u"Attenzione: per salvare la scheda è necessario indicare la data in cui l'attività è stata svolta."},
        {txtAttivita, u"Attenzione: per salvare la scheda è necessario indicare la tipologia di attività svolta."},
        {txtLuogo, u"Attenzione: per salvare la scheda è necessario indicare il luogo in cui l'attività è stata svolta."},
        {txtOrario,
         u"Attenzione: per salvare la scheda è necessario indicare l'orario in cui l'attività è stata svolta."},
        {txtTotOre,
         u"Attenzione: per salvare la scheda è necessario indicare la durata totale in ore dell'attività svolta."},
    };
    for (const auto& r : required) {
        if (trimText(r.field->text()).isEmpty()) {
            messages.notice(platform::NoticeKind::Warning, QString::fromUtf16(r.warning));
            r.field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }

    Activity activity;
    // Values are stored as typed; only the blank check above trims them.
    activity[lav::Data] = txtData->text();
    activity[lav::Attivita] = txtAttivita->text();
    activity[lav::Luogo] = txtLuogo->text();
    activity[lav::Orario] = txtOrario->text();
    activity[lav::TotOre] = txtTotOre->text();
    // An empty label, as after Aggiungi, gives 0 here.
    const qint64 position = trimText(lblPosizione->text()).toLongLong();
    Revision shown = m_shown;
    SaveOutcome outcome;
    // Each pass saves against the revision last seen, and Changed means the stored entry no longer
    // matches it. Example: the user saw r1 and a colleague saved r2; the first pass returns
    // Changed with r2, Yes sets shown to r2, and the next pass writes unless an r3 appeared in
    // between.
    for (;;) {
        try {
            outcome = saveActivity(screens().store(), cardPosition(), activity, position, shown);
        } catch (const ArchiveRefusal& refusal) {
            // A colleague holding the log, a restore under way: nothing was written.
            messages.notice(platform::NoticeKind::Warning, refusal.cause());
            return;
        } catch (const ArchiveError&) {
            // Any other archive failure gives a generic archive message, and nothing is saved.
            messages.notice(platform::NoticeKind::Warning, archiveMessage());
            return;
        }
        // Any result other than Changed leaves the loop and is reported below as a save.
        if (outcome.result != SaveOutcome::Result::Changed)
            break;
        if (messages.answeredNo(modifiedByOtherQuestion())) {
            // No: the colleague's entry replaces what was typed.
            TSchedaLavoro stored;
            // The stored bytes are put into a record to decode them into fields; the position
            // stays the one being edited.
            stored.bytes() = outcome.stored;
            showActivity(activityOf(stored), position, outcome.revision);
            return;
        }
        // Yes: overwrite what is stored now, unless it changes again meanwhile.
        shown = outcome.revision;
    }
    // After a save, the label and m_shown take the stored position and revision, so another Salva
    // passes that position instead of 0.
    lblPosizione->setText(QString::number(outcome.position));
    m_shown = outcome.revision;
    // The message depends on the position before this save: 0 means the entry was inserted.
    messages.notice(platform::NoticeKind::Information,
                    position > 0
                        ? QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio.")
                        : QStringLiteral("La scheda corrente è stata inserita in archivio."));
}

void TfrmLavori_Svolti::btnTrovaClick()
{
    // m_remembered is handed to findNextInList on every click and is cleared only in FormShow.
    findNextInList(lstRecords, txtTrova->text(), m_remembered, screens().platform().messages());
}

void TfrmLavori_Svolti::btnEsportaCsvClick()
{
    platform::Platform& platform = screens().platform();
    QList<Activity> activities;
    try {
        // Reads the activities fresh from the store instead of the list lines, so the CSV gets one
        // column per field. Unlike loading, an archive error here is shown as an error notice.
        activities = readActivities(screens().store(), cardPosition());
    } catch (const ArchiveError&) {
        platform.messages().notice(platform::NoticeKind::Error, archiveMessage());
        return;
    }
    // The suggested file name comes from the employee's name; an empty path writes nothing.
    const QString path = platform.dialogs().saveFile(this, QStringLiteral("Esporta i lavori svolti"),
                                                     QStringLiteral("File CSV (*.csv)"), workLogCsvFileName(cardName()),
                                                     QStringLiteral("csv"));
    if (!path.isEmpty() && !writeFileSafely(path, workLogCsv(activities)))
        platform.messages().notice(platform::NoticeKind::Warning, notWrittenWarning(path));
}

void TfrmLavori_Svolti::btnStampaClick()
{
    // Prints what the list shows now, not a fresh read; workLogSummaryLines adds a dashed line and
    // the total label's text.
    QStringList lines;
    lines.reserve(lstRecords->count());
    for (int i = 0; i < lstRecords->count(); ++i)
        lines.append(lstRecords->item(i)->text());
    reports::fillListReport(frxReport->design(), workLogTitle(cardName()),
                            workLogSummaryLines(lines, lblTotale->text()));
    // The report is prepared with today's date from the platform clock before it prints.
    frxReport->prepare(screens().platform().clock().today());
    frxReport->print(this, screens().platform().dialogs());
}

void TfrmLavori_Svolti::impOggiClick()
{
    // The dd/MM/yyyy form is 10 characters, exactly txtData's maximum length.
    txtData->setText(workLogDate(screens().platform().clock().today()));
}

void TfrmLavori_Svolti::btnChiudiClick()
{
    // Closing runs closeEvent, which calls FormClose to empty the list.
    close();
}

void TfrmLavori_Svolti::cmdCloseClick()
{
    // The entry panel's close button closes the whole dialog, the same as the list's Chiudi.
    close();
}

} // namespace solvanta
