/*
 * Builds and runs the employee card screen. The constructor lays out a toolbar of picture buttons,
 * a sheet of 25 edit fields with a photo frame, hidden attachment labels and status-line hints.
 * Records move between the fields and TSchedaDipendente through showRecord and cardRecord.
 * m_lblPosizione holds the stored position, empty for an unsaved card, and m_shownRevision holds
 * the revision last shown, which saving sends to the store to detect a colleague's change.
 * Navigation, saving, import, export and the ZIP of an employee's data all go through the store,
 * and each turns an ArchiveError into a notice. Other registry dialogs reach the card through
 * field, lblFile, lblDesc, photo and setPhoto.
 */
#include "registry/TfrmDipendenti.h"

#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "platform/Platform.h"
#include "registry/CardReport.h"
#include "registry/EmployeeData.h"
#include "registry/Photo.h"
#include "registry/StaffFiles.h"
#include "registry/TfrmImporta.h"
#include "reports/Report.h"
#include "registry/TfrmAllegaCartella.h"
#include "registry/TfrmAnteprimaDipendenti.h"
#include "registry/TfrmSlideshow_Dipendenti.h"
#include "registry/TfrmStampaDipendenti.h"
#include "registry/TfrmTrovaDipendenti.h"
#include "registry/TfrmWebCam.h"
#include "registry/TfrmZoom.h"
#include "shell/FieldBehaviour.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmGuida.h"
#include "shell/Widgets.h"
#include "storage/DataStore.h"
#include "storage/Csv.h"
#include "storage/DataFolder.h"
#include "storage/RestoreMark.h"
#include "storage/Text.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <tuple>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace solvanta {
namespace {

// Where each edit field stands: its row on the sheet, left edge and width.
struct FieldPlace {
    // Object name given to the QLineEdit; the screens that look fields up by name depend on it.
    const char* name;
    // Sheet row from 0 to kNoteRow; the note row ignores x and width and gets its own geometry in
    // buildSheet.
    int row;
    // Offset added to kFieldsLeft; for example, txtCap at 260 lands at absolute x 616.
    int x;
    // Width of the edit; its caption is given this width plus 40, so a short field can carry a
    // longer caption.
    int width;
};

// Absolute left edge of the field area, 10 px inside the section shape that starts at 346.
constexpr int kFieldsLeft = 356;
// Caption top of row 0; a row r caption sits at 94 + r * 55, so row 3 starts at 259 and its edit
// at 259 + 16 + 2 = 277.
constexpr int kRowTop = 94;
constexpr int kRowPitch = 55;
constexpr int kCaptionHeight = 16;
constexpr int kFieldHeight = 28;
// The notes row is placed 7 px lower than the pitch gives: its caption at 94 + 9 * 55 + 7 = 596
// and its edit at 614, ending at 642 inside the sheet.
constexpr int kNoteRow = 9;

// In record order; x is relative to the left edge of the field area (610 wide).
constexpr std::array<FieldPlace, 25> kFieldPlaces{{
    {"txtDipendente", 0, 0, 250},
    {"txtSesso", 0, 260, 56},
    {"txtDataNasc", 0, 326, 128},
    {"txtCittadinanza", 0, 464, 146},
    {"txtLuogoNasc", 1, 0, 220},
    {"txtIndirizzo", 1, 230, 380},
    {"txtCitta", 2, 0, 250},
    {"txtCap", 2, 260, 110},
    {"txtNazione", 2, 380, 230},
    {"txtCodFisc", 3, 0, 212},
    {"txtCivile", 3, 254, 164},
    {"txtPartitaIva", 3, 428, 150},
    {"txtStudio", 4, 0, 300},
    {"txtLingue", 4, 310, 300},
    {"txtEmail", 5, 0, 268},
    {"txtTel", 5, 310, 145},
    {"txtCel", 5, 465, 145},
    {"txtQualifica", 6, 0, 200},
    {"txtReparto", 6, 210, 200},
    {"txtDisponibilita", 6, 420, 190},
    {"txtMansioni", 7, 0, 610},
    {"txtIban", 8, 0, 322},
    {"txtDataAss", 8, 365, 118},
    {"txtRetribuzione", 8, 493, 117},
    {"txtNote", kNoteRow, 0, 0}, // across the bottom, see buildSheet
}};

// The record capacities of the 25 fields, which are the typing limits.
constexpr std::array<int, 25> kLimits{50, 1, 10, 50, 50, 120, 50, 10, 50, 16, 50, 11, 120,
                                      120, 50, 30, 30, 50, 50, 120, 250, 27, 10, 250, 250};

// Shared by the "Scheda n." caption and every field caption so they match.
constexpr const char* kCaptionStyle = "color: #2E4A66;";

// Builds a Qt resource path, e.g. res("nuovo.svg") gives ":/registry/nuovo.svg".
QString res(const char* name)
{
    return QStringLiteral(":/registry/") + QLatin1String(name);
}

} // namespace

TfrmDipendenti::TfrmDipendenti(Screens& screens)
    : NavigationScreen(screens, Style::Work, QStringLiteral("frmDipendenti"),
                       QStringLiteral(" Solvanta - Anagrafica Virudadezo"), QSize(1016, 713))
{
    initRegistryPictures();
    background()->setColors(QColor(0xFF427AA8), Qt::white);
    // The builders must run in this order. buildHints finds buttons by object name and needs
    // m_panInfo from buildSheet, and FormCreate sets limits on m_fields, which buildSheet fills.
    // Any other order leaves hints unset or reaches null field pointers.
    buildToolbar();
    buildSheet();
    buildHints();
    FormCreate();
}

void TfrmDipendenti::FormCreate()
{
    // Caps typing at the record capacity, index by index in record order: field 1 (txtSesso) takes
    // 1 character and field 9 (txtCodFisc) takes 16.
    for (int i = 0; i < 25; ++i)
        m_fields[i]->setMaxLength(kLimits[i]);
    applyProcessFormats();
}

// Every picture button of the screen is made here as a child of panContainer(), with its clicked
// signal wired to a member handler; the pointer is returned for callers that want it.
PictureButton* TfrmDipendenti::button(const QString& name, const QString& picture, const QRect& geometry,
                                      void (TfrmDipendenti::*handler)())
{
    auto* b = new PictureButton(name, picture, geometry, panContainer());
    connect(b, &PictureButton::clicked, this, handler);
    return b;
}

void TfrmDipendenti::buildToolbar()
{
    QWidget* pan = panContainer();
    // White groups of picture buttons along the top.
    struct Group {
        const char* name;
        int x;
        int width;
    };
    constexpr int top = 6;
    constexpr int height = 62;
    // White rounded groups drawn behind the buttons; each is 62 px high from y 6, and the button x
    // positions below must stay inside them.
    const std::array<Group, 6> groups{{{"shpNuovo", 6, 268},
                                       {"shpStampa", 282, 120},
                                       {"shpAnteprima", 410, 120},
                                       {"shpRecord", 538, 256},
                                       {"shpRiepiloghi", 802, 68},
                                       {"shpEsci", 878, 112}}};
    for (const Group& g : groups) {
        new ShapeWidget(QLatin1String(g.name), QRect(g.x, top, g.width, height), Qt::white, pan,
                        QColor(0xFF9DB3C8), 6);
    }
    // Buttons sit 4 px below the group tops.
    constexpr int y = top + 4;
    int x = 10;
    // Returns the current x and advances it by width, so consecutive buttons touch. The first five
    // give cmdNuovo 10, cmdDuplica 62, cmdSalva 114, cmdTrova 166 and cmdFile 218, which ends at
    // 270 inside shpNuovo (6..274).
    const auto next = [&x](int width) {
        const int at = x;
        x += width;
        return at;
    };
    button(QStringLiteral("cmdNuovo"), res("nuovo.svg"), QRect(next(52), y, 52, 54), &TfrmDipendenti::cmdNuovoClick);
    button(QStringLiteral("cmdDuplica"), res("duplica.svg"), QRect(next(52), y, 52, 54),
           &TfrmDipendenti::cmdDuplicaClick);
    button(QStringLiteral("cmdSalva"), res("salva.svg"), QRect(next(52), y, 52, 54), &TfrmDipendenti::cmdSalvaClick);
    button(QStringLiteral("cmdTrova"), res("trova.svg"), QRect(next(52), y, 52, 54), &TfrmDipendenti::cmdTrovaClick);
    button(QStringLiteral("cmdFile"), res("allega.svg"), QRect(next(52), y, 52, 54), &TfrmDipendenti::cmdFileClick);
    // Print and preview take fixed x positions inside their own groups (282..402 and 410..530)
    // instead of the cursor.
    button(QStringLiteral("cmdStampa"), res("stampa.svg"), QRect(286, y, 112, 54), &TfrmDipendenti::cmdStampaClick);
    button(QStringLiteral("cmdAnteprima"), res("anteprima.svg"), QRect(414, y, 112, 54),
           &TfrmDipendenti::cmdAnteprimaClick);
    // Restarts the cursor inside shpRecord (538..794): Primo 542, Indietro 588, position column
    // 634, Avanti 698, Ultimo 744, ending at 790.
    x = 542;
    button(QStringLiteral("cmdPrimo"), res("primo.svg"), QRect(next(46), y, 46, 54), &TfrmDipendenti::cmdPrimoClick);
    button(QStringLiteral("cmdIndietro"), res("indietro.svg"), QRect(next(46), y, 46, 54),
           &TfrmDipendenti::cmdIndietroClick);
    // The caption takes the current x without advancing it; next(64) below gives the same column
    // to the number, so the caption sits above it.
    auto* caption = new QLabel(QStringLiteral("Scheda n."), pan);
    caption->setGeometry(x, y + 2, 64, 14);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(designFont(QStringLiteral("Verdana"), 10));
    caption->setStyleSheet(QLatin1String(kCaptionStyle));
    // Shows the stored position of the card shown; empty means unsaved. positionText, position and
    // navigate all read this label.
    m_lblPosizione = new QLabel(pan);
    m_lblPosizione->setObjectName(QStringLiteral("lblPosizione"));
    m_lblPosizione->setGeometry(next(64), y + 17, 64, 32);
    m_lblPosizione->setAlignment(Qt::AlignCenter);
    m_lblPosizione->setFont(designFont(QStringLiteral("Verdana"), 18, true));
    m_lblPosizione->setStyleSheet(QStringLiteral("color: #1F3F5F;"));
    button(QStringLiteral("cmdAvanti"), res("avanti.svg"), QRect(next(46), y, 46, 54), &TfrmDipendenti::cmdAvantiClick);
    button(QStringLiteral("cmdUltimo"), res("ultimo.svg"), QRect(next(46), y, 46, 54), &TfrmDipendenti::cmdUltimoClick);
    button(QStringLiteral("cmdSlideshow"), res("slideshow.svg"), QRect(806, y, 60, 54),
           &TfrmDipendenti::cmdSlideshowClick);
    button(QStringLiteral("cmdGuida"), res("guida.svg"), QRect(882, y, 52, 54), &TfrmDipendenti::cmdGuidaClick);
    button(QStringLiteral("cmdEsci"), res("esci.svg"), QRect(934, y, 52, 54), &TfrmDipendenti::cmdEsciClick);
}

void TfrmDipendenti::buildSheet()
{
    QWidget* pan = panContainer();
    new ShapeWidget(QStringLiteral("shpContainer"), QRect(0, 74, 995, 588), QColor(0xFFC8D6E3), pan);
    new ShapeWidget(QStringLiteral("shpSfondo"), QRect(6, 80, 983, 576), Qt::white, pan, QColor(0xFFAFC2D4), 4);
    new ShapeWidget(QStringLiteral("shpSezione01"), QRect(346, 88, 634, 500), QColor(0xFFF7F9FC), pan,
                    QColor(0xFFDCE5EE), 6);
    new ShapeWidget(QStringLiteral("shpFoto"), QRect(14, 88, 327, 444), QColor(0xFFE0E9F1), pan,
                    QColor(0xFFB7C9DA), 4);
    new ShapeWidget(QStringLiteral("bkgPulsantiFoto"), QRect(14, 540, 327, 48), QColor(0xFFF0F5FA), pan,
                    QColor(0xFFB7C9DA), 6);

    // Both frames share this rect. m_imgBianco stays hidden and only holds the placeholder, which
    // every reset of the photo copies from.
    const QRect photoRect(24, 113, 307, 394);
    m_imgFoto = new PhotoFrame(QStringLiteral("imgFoto"), pan);
    m_imgFoto->setGeometry(photoRect);
    m_imgBianco = new PhotoFrame(QStringLiteral("imgBianco"), pan);
    m_imgBianco->setGeometry(photoRect);
    m_imgBianco->setPicture(placeholderPicture());
    m_imgBianco->hide();
    // The card starts out showing the placeholder, not an empty frame.
    m_imgFoto->setPicture(m_imgBianco->picture());
    nameControl(m_imgFoto, QStringLiteral("Foto del dipendente"));

    // Photo buttons, evenly spread under the frame.
    constexpr int photoButtonTop = 546;
    // Five 44 px buttons stepping by 61 from 30: 30, 91, 152, 213, 274; the last ends at 318,
    // inside bkgPulsantiFoto (14..341).
    int px = 30;
    const auto photoButton = [&](const char* name, const char* picture, void (TfrmDipendenti::*handler)()) {
        button(QLatin1String(name), res(picture), QRect(px, photoButtonTop, 44, 36), handler);
        px += 61;
    };
    photoButton("btnCaricaFoto", "foto_carica.svg", &TfrmDipendenti::btnCaricaFotoClick);
    photoButton("btnWebcam", "foto_webcam.svg", &TfrmDipendenti::btnWebcamClick);
    photoButton("btnSalvaFoto", "foto_salva.svg", &TfrmDipendenti::btnSalvaFotoClick);
    photoButton("btnCancFoto", "foto_cancella.svg", &TfrmDipendenti::btnCancFotoClick);
    photoButton("btnZoomFoto", "foto_zoom.svg", &TfrmDipendenti::btnZoomFotoClick);

    const QFont captionFont = designFont(QStringLiteral("Verdana"), 11);
    const QFont fieldFont = designFont(QStringLiteral("Verdana"), 12, true);
    // Each caption sits one row band above its edit. For txtCap (row 2, x 260, width 110) the top
    // is 94 + 110 = 204, the caption is QRect(618, 204, 150, 16) and the edit is QRect(616, 222,
    // 110, 28).
    for (int i = 0; i < 25; ++i) {
        const FieldPlace& place = kFieldPlaces[i];
        QRect captionRect;
        QRect fieldRect;
        if (place.row == kNoteRow) {
            const int top = kRowTop + kNoteRow * kRowPitch + 7;
            captionRect = QRect(16, top, 300, kCaptionHeight);
            fieldRect = QRect(14, top + kCaptionHeight + 2, 763, kFieldHeight);
        } else {
            const int top = kRowTop + place.row * kRowPitch;
            captionRect = QRect(kFieldsLeft + place.x + 2, top, place.width + 40, kCaptionHeight);
            fieldRect = QRect(kFieldsLeft + place.x, top + kCaptionHeight + 2, place.width, kFieldHeight);
        }
        // The caption text comes from card::fieldCaption by record index, so it follows the record
        // order of kFieldPlaces.
        auto* caption = new QLabel(card::fieldCaption(i) + u':', pan);
        caption->setFont(captionFont);
        caption->setStyleSheet(QLatin1String(kCaptionStyle));
        caption->setGeometry(captionRect);
        auto* edit = new QLineEdit(pan);
        edit->setObjectName(QLatin1String(place.name));
        edit->setFont(fieldFont);
        edit->setGeometry(fieldRect);
        attachBackgroundHighlight(edit);
        nameAfterCaption(edit, caption);
        // m_fields is indexed in record order, which showRecord, cardRecord, kLimits and the emp::
        // constants all rely on.
        m_fields[i] = edit;
    }
    m_fields[emp::Sesso]->setAlignment(Qt::AlignCenter);

    // Check and e-mail buttons beside their fields.
    const auto besideField = [this](int fieldIndex) {
        // QRect::right() is left + width - 1, so the button starts 5 px past the field: txtCodFisc
        // spans 356..567 and its button lands at 572, 28 px square and top-aligned.
        const QRect f = m_fields[fieldIndex]->geometry();
        return QRect(f.right() + 5, f.top(), 28, 28);
    };
    button(QStringLiteral("btnCodFisc"), res("controlla.svg"), besideField(emp::CodFisc),
           &TfrmDipendenti::btnCodFiscClick);
    button(QStringLiteral("btnPartitaIva"), res("controlla.svg"), besideField(emp::PartitaIva),
           &TfrmDipendenti::btnPartitaIvaClick);
    button(QStringLiteral("btnEmail"), res("email.svg"), besideField(emp::Email), &TfrmDipendenti::btnEmailClick);
    button(QStringLiteral("btnIban"), res("controlla.svg"), besideField(emp::Iban), &TfrmDipendenti::btnIbanClick);
    // The work log button goes to the right of the notes edit (14..776), starting at 789 and
    // centred vertically on it with a height of 40.
    const QRect note = m_fields[emp::Note]->geometry();
    button(QStringLiteral("btnLavori"), res("lavori.svg"), QRect(note.right() + 13, note.center().y() - 20, 177, 40),
           &TfrmDipendenti::btnLavoriClick);

    // The Enter chain: record order, from the notes back to the name. Tab follows the layout,
    // which keeps the fields in record order with the buttons beside them.
    for (int i = 0; i < 25; ++i) {
        // The modulo wraps the last field, notes (24), back to the name (0).
        QLineEdit* next = m_fields[(i + 1) % 25];
        // The mobile and partita IVA fields get attachDigitFilter, which is handed the next field
        // in place of setEnterChain.
        if (i == emp::Cel || i == emp::PartitaIva)
            attachDigitFilter(m_fields[i], next);
        else
            setEnterChain(m_fields[i], next);
    }
    // Sex, codice fiscale and IBAN are trimmed and upper-cased; e-mail is only trimmed.
    for (int i : {emp::Sesso, emp::CodFisc, emp::Iban})
        attachNormaliser(m_fields[i], Normaliser::TrimUpper);
    attachNormaliser(m_fields[emp::Email], Normaliser::Trim);

    // Hidden state: the attachments of the card.
    for (int slot = 0; slot < 3; ++slot) {
        // Hidden labels carry the attachment names and descriptions between showRecord and
        // cardRecord. Object names are zero-padded to lblFile01..lblFile03 and
        // lblDesc01..lblDesc03, and lblFile and lblDesc reach them 1-based.
        m_lblFile[slot] = new QLabel(pan);
        m_lblFile[slot]->setObjectName(QStringLiteral("lblFile%1").arg(slot + 1, 2, 10, QLatin1Char('0')));
        m_lblFile[slot]->hide();
        m_lblDesc[slot] = new QLabel(pan);
        m_lblDesc[slot]->setObjectName(QStringLiteral("lblDesc%1").arg(slot + 1, 2, 10, QLatin1Char('0')));
        m_lblDesc[slot]->hide();
    }

    // Status line that receives every hint set in buildHints; its starting text is what an empty
    // screen shows.
    m_panInfo = new QLabel(QStringLiteral("Pronto per archiviare una nuova scheda..."), pan);
    m_panInfo->setObjectName(QStringLiteral("panInfo"));
    m_panInfo->setGeometry(0, 664, 995, 28);
    m_panInfo->setFont(designFont(QStringLiteral("Verdana"), 12));
    m_panInfo->setIndent(12);
    m_panInfo->setStyleSheet(QStringLiteral("QLabel { background-color: #2E6496; color: white; }"));

    // The staff list in and out, at the right end of the hint bar (the sheet has no room left).
    int right = 990;
    // The buttons are laid right to left from 990 with 6 px gaps: Dati 818..990, Esporta 720..812,
    // Importa 622..714.
    for (const auto& [name, caption, width, handler] :
         {std::tuple{"btnEsportaDati", "Dati del dipendente…", 172, &TfrmDipendenti::btnEsportaDatiClick},
          std::tuple{"btnEsporta", "Esporta…", 92, &TfrmDipendenti::btnEsportaClick},
          std::tuple{"btnImporta", "Importa…", 92, &TfrmDipendenti::btnImportaClick}}) {
        right -= width;
        auto* b = dialogButton(QLatin1String(name), QString::fromUtf8(caption), QRect(right, 667, width, 22), pan, {}, 11);
        pressOnEnter(b);
        connect(b, &QPushButton::clicked, this, handler);
        right -= 6;
    }
}

void TfrmDipendenti::buildHints()
{
    // Each picture's tooltip (also what a screen reader calls it), the words drawn in it (its
    // Alt key comes from them) and its status-line hint.
    struct Hint {
        const char* name;
        const char* tip;
        const char* caption;
        const char* hint;
    };
    static constexpr std::array<Hint, 24> hints{{
        {"cmdNuovo", "Nuova scheda", "Nuovo", "Prepara la schermata per l'inserimento di una nuova scheda."},
        {"cmdDuplica", "Duplica la scheda", "Duplica",
         "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti."},
        {"cmdSalva", "Salva la scheda", "Salva", "Salva la scheda in archivio."},
        {"cmdTrova", "Trova una scheda", "Trova", "Trova una scheda in archivio."},
        {"cmdFile", "Allegati", "Allegati", "Allega file alla scheda."},
        {"cmdStampa", "Stampa la scheda", "Stampa scheda", "Stampa la scheda."},
        {"cmdAnteprima", "Anteprima di stampa", "Anteprima di stampa", "Visualizza l'anteprima di stampa della scheda."},
        {"cmdPrimo", "Prima scheda", "Prima", "Visualizza la prima scheda in archivio."},
        {"cmdIndietro", "Scheda precedente", "Prec.", "Visualizza la scheda precedente in archivio."},
        {"cmdAvanti", "Scheda successiva", "Succ.", "Visualizza la scheda successiva in archivio."},
        {"cmdUltimo", "Ultima scheda", "Ultima", "Visualizza l'ultima scheda in archivio."},
        {"cmdSlideshow", "Slide show", "Slide show", "Esegui lo slide show."},
        {"cmdGuida", "Guida", "Guida", "Visualizza la guida."},
        {"cmdEsci", "Esci", "Esci", "Esci da questa schermata di lavoro."},
        {"btnCaricaFoto", "Carica una foto", "", "Carica una foto esistente."},
        {"btnWebcam", "Foto dalla webcam", "", "Cattura la foto con una webcam."},
        {"btnSalvaFoto", "Salva la foto su disco", "", "Salva la foto su disco."},
        {"btnCancFoto", "Cancella la foto", "", "Cancella la foto."},
        {"btnZoomFoto", "Foto a grandezza reale", "", "Visualizza la foto nelle sue dimensioni reali."},
        {"btnEmail", "Invia una e-mail", "", "Invia una e-mail all'indirizzo indicato."},
        {"btnCodFisc", "Controlla il codice fiscale", "", "Controlla il codice fiscale."},
        {"btnPartitaIva", "Controlla la partita IVA", "", "Controlla il numero di partita IVA."},
        {"btnIban", "Controlla l'IBAN", "", "Controlla l'IBAN."},
        {"btnLavori", "Lavori svolti", "Lavori svolti", "Registra i lavori svolti dal dipendente."},
    }};
    for (const Hint& h : hints) {
        // Entries whose object name is not found are skipped without notice, so renaming a button
        // in the builders needs the same rename here.
        if (auto* control = panContainer()->findChild<PictureButton*>(QLatin1String(h.name))) {
            control->setToolTip(QString::fromUtf8(h.tip));
            control->setCaption(QString::fromUtf8(h.caption));
            setHint(control, m_panInfo, QString::fromUtf8(h.hint));
        }
    }
    // The text buttons show their captions; only their status-line hints here.
    static constexpr std::array<std::pair<const char*, const char*>, 3> textHints{{
        {"btnImporta", "Importa le schede da un elenco di dipendenti in formato CSV."},
        {"btnEsporta", "Esporta tutte le schede in un file CSV."},
        {"btnEsportaDati", "Esporta in un file ZIP tutti i dati conservati sul dipendente."},
    }};
    for (const auto& [name, hint] : textHints) {
        // Only QPushButton children are searched, which matches the three text buttons made by
        // dialogButton.
        if (auto* control = panContainer()->findChild<QPushButton*>(QLatin1String(name)))
            setHint(control, m_panInfo, QString::fromUtf8(hint));
    }
    // Every area that is not a hinted button is passed to clearsHint with the same status line. A
    // shape missing from the name list below is simply not registered.
    clearsHint(this, m_panInfo);
    clearsHint(background(), m_panInfo);
    clearsHint(panContainer(), m_panInfo);
    for (const char* name : {"shpContainer", "shpNuovo", "shpStampa", "shpAnteprima", "shpRecord", "shpRiepiloghi",
                             "shpEsci", "shpSezione01", "shpSfondo", "shpFoto", "bkgPulsantiFoto"}) {
        if (auto* area = panContainer()->findChild<QWidget*>(QLatin1String(name)))
            clearsHint(area, m_panInfo);
    }
    clearsHint(m_imgFoto, m_panInfo);
}

// ---- what the other registry screens use --------------------------------------------

QLineEdit* TfrmDipendenti::field(int recordField) const
{
    // Any index outside 0..24 gives nullptr, so callers from other screens must check the result.
    return recordField >= 0 && recordField < 25 ? m_fields[recordField] : nullptr;
}

QLabel* TfrmDipendenti::lblFile(int slot) const
{
    // slot is 1-based here (1..3), matching the 01..03 object names, while the array is 0-based; 0
    // or 4 gives nullptr.
    return slot >= 1 && slot <= 3 ? m_lblFile[slot - 1] : nullptr;
}

QLabel* TfrmDipendenti::lblDesc(int slot) const
{
    return slot >= 1 && slot <= 3 ? m_lblDesc[slot - 1] : nullptr;
}

void TfrmDipendenti::showRecord(const StoredCard& card)
{
    const TSchedaDipendente& record = card.record;
    for (int i = 0; i < 25; ++i) {
        // Fields take record text by the same index, so record field i always lands in
        // m_fields[i].
        m_fields[i]->setText(record.text(i));
        // Like a paper form: a long text shows its beginning.
        m_fields[i]->setCursorPosition(0);
    }
    for (int slot = 0; slot < 3; ++slot) {
        // Attachments are read from the record slots that follow File01 and Desc01, slot by slot.
        m_lblFile[slot]->setText(record.text(emp::File01 + slot));
        m_lblDesc[slot]->setText(record.text(emp::Desc01 + slot));
    }
    m_lblPosizione->setText(QString::number(card.position));
    // The photo is read from the store by position, not carried in the StoredCard.
    loadPhotoOf(card.position);
    // Kept so that cmdSalvaClick can tell the store which revision the user edited.
    m_shownRevision = card.revision;
}

// The inverse of showRecord, with fields and attachments only; position and photo are passed to
// the store separately by cmdSalvaClick.
TSchedaDipendente TfrmDipendenti::cardRecord() const
{
    TSchedaDipendente record;
    for (int i = 0; i < 25; ++i)
        record.setText(i, m_fields[i]->text());
    for (int slot = 0; slot < 3; ++slot) {
        record.setText(emp::File01 + slot, m_lblFile[slot]->text());
        record.setText(emp::Desc01 + slot, m_lblDesc[slot]->text());
    }
    return record;
}

QString TfrmDipendenti::positionText() const
{
    // Trimmed, so a label holding only spaces counts as an unsaved card.
    return trimText(m_lblPosizione->text());
}

qint64 TfrmDipendenti::position() const
{
    // Callers treat 0 as an unsaved card: cmdSalvaClick inserts when it is not above 0, and
    // btnEsportaDatiClick refuses at 0.
    return card::parsePosition(m_lblPosizione->text());
}

QImage TfrmDipendenti::photo() const
{
    return m_imgFoto->picture();
}

void TfrmDipendenti::setPhoto(const QImage& picture)
{
    // A null image, for example from loadPhoto for a card without a stored photo, falls back to
    // the placeholder, so the frame is not left empty.
    m_imgFoto->setPicture(picture.isNull() ? m_imgBianco->picture() : picture);
}

QImage TfrmDipendenti::placeholderPhoto() const
{
    // printedCard uses this when the store has no photo for the card.
    return m_imgBianco->picture();
}

void TfrmDipendenti::clearCard()
{
    // Clearing the position label as well makes the next save insert a new card.
    for (QLineEdit* f : m_fields)
        f->clear();
    for (int slot = 0; slot < 3; ++slot) {
        m_lblFile[slot]->clear();
        m_lblDesc[slot]->clear();
    }
    m_imgFoto->setPicture(m_imgBianco->picture());
    m_lblPosizione->clear();
    // The name is the first mandatory field, so typing starts there.
    m_fields[emp::Dipendente]->setFocus(Qt::OtherFocusReason);
}

// ---- window events ----------------------------------------------------------------------

void TfrmDipendenti::showEvent(QShowEvent* event)
{
    NavigationScreen::showEvent(event);
    // Restoring a minimised window is not a new showing.
    if (!event->spontaneous())
        FormShow();
}

// Closing this screen hands control back to the start screen and accepts the close.
void TfrmDipendenti::closeEvent(QCloseEvent* event)
{
    screens().handOver(this, screens().frmAvvio());
    event->accept();
}

void TfrmDipendenti::FormShow()
{
    // A user who may only consult the server's data sees the cards and changes none of them.
    const bool readOnly = screens().readOnlyUser();
    // Every control that can change stored data is disabled by object name; a name not found is
    // skipped.
    for (const char* name : {"cmdNuovo", "cmdDuplica", "cmdSalva", "cmdFile", "btnCaricaFoto", "btnWebcam",
                             "btnCancFoto", "btnImporta"}) {
        if (auto* button = findChild<QWidget*>(QLatin1String(name)))
            button->setEnabled(!readOnly);
    }
    // Each real showing starts from a blank card.
    clearCard();
}

// ---- handlers ------------------------------------------------------------------------------

void TfrmDipendenti::warn(const QString& text)
{
    screens().platform().messages().notice(platform::NoticeKind::Warning, text);
}

void TfrmDipendenti::inform(const QString& text)
{
    screens().platform().messages().notice(platform::NoticeKind::Information, text);
}

// The dialog lives on the stack with this screen as parent and is destroyed when runModal returns;
// each Dialog type needs a (Screens&, QWidget*) constructor.
template <class Dialog>
void TfrmDipendenti::runDialog()
{
    Dialog dialog(screens(), this);
    screens().platform().dialogs().runModal(dialog);
}

void TfrmDipendenti::cmdNuovoClick()
{
    clearCard();
}

void TfrmDipendenti::cmdDuplicaClick()
{
    // Duplicating needs a saved card to copy from; an empty position means there is none.
    if (positionText().isEmpty()) {
        warn(card::duplicateNeedsSavedCard());
        return;
    }
    // Typed fields are kept, but attachments, photo and position are cleared, so the next save
    // inserts a new card carrying the same data without the original's files or picture.
    for (int slot = 0; slot < 3; ++slot) {
        m_lblFile[slot]->clear();
        m_lblDesc[slot]->clear();
    }
    m_lblPosizione->clear();
    m_imgFoto->setPicture(m_imgBianco->picture());
    m_fields[emp::Dipendente]->setFocus(Qt::OtherFocusReason);
    inform(card::duplicateReadyMessage());
}

QLineEdit* TfrmDipendenti::mandatoryField(card::Mandatory field) const
{
    switch (field) {
    case card::Mandatory::Dipendente:
        return m_fields[emp::Dipendente];
    case card::Mandatory::CodFisc:
        return m_fields[emp::CodFisc];
    case card::Mandatory::Cel:
        return m_fields[emp::Cel];
    case card::Mandatory::Qualifica:
        return m_fields[emp::Qualifica];
    case card::Mandatory::Reparto:
        return m_fields[emp::Reparto];
    }
    // Reached only for a value outside the listed cases; it falls back to the name field.
    return m_fields[emp::Dipendente];
}

void TfrmDipendenti::cmdSalvaClick()
{
    // Silent return: for a read-only user the save button is already disabled by FormShow.
    if (screens().readOnlyUser())
        return;
    const card::MandatoryTexts texts{m_fields[emp::Dipendente]->text(), m_fields[emp::CodFisc]->text(),
                                     m_fields[emp::Cel]->text(), m_fields[emp::Qualifica]->text(),
                                     m_fields[emp::Reparto]->text()};
    // Only the first missing field, in MandatoryTexts order, is reported and focused; the save
    // stops there.
    if (const auto missing = card::firstMissing(texts)) {
        warn(card::missingWarning(*missing));
        mandatoryField(*missing)->setFocus(Qt::OtherFocusReason);
        return;
    }

    // A stored position above 0 rewrites that card; passing 0 to saveCard asks for an insert.
    const bool rewrite = position() > 0;
    const TSchedaDipendente record = cardRecord();
    // The photo belongs to the card: stored with it, and compared with it for a colleague's change.
    const QByteArray photoBytes = encodeJpeg(photo());
    Revision shown = m_shownRevision;
    SaveOutcome outcome;
    // Retries as long as the store answers Changed and the user chooses to overwrite. Every other
    // result leaves the loop with outcome filled in.
    for (;;) {
        try {
            outcome = screens().store().saveCard(rewrite ? position() : 0, record, shown, photoBytes);
        } catch (const ArchiveError& error) {
            // A refusal shows the store's own cause; any other archive error shows the generic
            // message. Either way the screen keeps what was typed.
            if (error.isRefusal())
                warn(error.cause());
            else
                screens().platform().messages().notice(platform::NoticeKind::Error, archiveMessage());
            return;
        }
        if (outcome.result != SaveOutcome::Result::Changed)
            break;
        platform::Messages& messages = screens().platform().messages();
        // Each Changed answer brings the stored bytes and revision, so the question is asked again
        // if the card changes once more between tries.
        if (messages.answeredNo(modifiedByOtherQuestion())) {
            // No: the colleague's card replaces what was typed.
            StoredCard stored{{}, position(), outcome.revision};
            stored.record.bytes() = outcome.stored;
            showRecord(stored);
            return;
        }
        // Yes: overwrite what is stored now, unless it changes again meanwhile.
        shown = outcome.revision;
    }
    // After an insert, outcome.position is the new card's position; showing it turns the next save
    // into a rewrite.
    m_lblPosizione->setText(QString::number(outcome.position));
    m_shownRevision = outcome.revision;
    inform(rewrite ? card::rewrittenMessage() : card::insertedMessage());
    // If the photo could not be written the card keeps it and says so, so that saving again
    // can store it; the record stays saved.
    if (!outcome.photoWritten)
        warn(card::photoNotSavedWarning());
}

void TfrmDipendenti::navigate(card::NavButton which)
{
    using Kind = card::NavOutcome::Kind;
    card::NavOutcome outcome;
    StoredCard loaded;
    try {
        DataStore& store = screens().store();
        // card::navigate decides from the shown position text and the card count; loading happens
        // inside the same try, so a store error leaves the screen as it was.
        outcome = card::navigate(which, m_lblPosizione->text(), store.cardCount());
        if (outcome.kind == Kind::Load)
            loaded = store.card(outcome.position);
    } catch (const ArchiveError&) {
        screens().platform().messages().notice(platform::NoticeKind::Error, archiveMessage());
        return;
    }
    switch (outcome.kind) {
    case Kind::Nothing:
        break;
    case Kind::EmptyArchive:
        // card::navigate decides whether the position label is cleared when the archive is empty.
        if (outcome.clearPosition)
            m_lblPosizione->clear();
        inform(card::emptyArchiveMessage());
        break;
    case Kind::Load:
        showRecord(loaded);
        break;
    }
}

void TfrmDipendenti::cmdPrimoClick() { navigate(card::NavButton::First); }
void TfrmDipendenti::cmdIndietroClick() { navigate(card::NavButton::Previous); }
void TfrmDipendenti::cmdAvantiClick() { navigate(card::NavButton::Next); }
void TfrmDipendenti::cmdUltimoClick() { navigate(card::NavButton::Last); }

void TfrmDipendenti::cmdEsciClick()
{
    close();
}

void TfrmDipendenti::cmdTrovaClick() { runDialog<TfrmTrovaDipendenti>(); }
void TfrmDipendenti::cmdFileClick() { runDialog<TfrmAllegaCartella>(); }
void TfrmDipendenti::cmdStampaClick() { runDialog<TfrmStampaDipendenti>(); }
void TfrmDipendenti::cmdAnteprimaClick() { runDialog<TfrmAnteprimaDipendenti>(); }
void TfrmDipendenti::cmdSlideshowClick() { runDialog<TfrmSlideshow_Dipendenti>(); }
void TfrmDipendenti::btnWebcamClick() { runDialog<TfrmWebCam>(); }

void TfrmDipendenti::loadPhotoOf(qint64 position)
{
    setPhoto(loadPhoto(screens().store(), position));
}

void TfrmDipendenti::btnCaricaFotoClick()
{
    // An empty path means the user cancelled. The picture replaces the shown one only; it reaches
    // the store at the next save.
    const QString file = screens().platform().dialogs().openFile(
        this, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."),
        QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    if (file.isEmpty())
        return;
    // A file that cannot be read gives a null image, which setPhoto turns into the placeholder.
    setPhoto(readPicture(file));
}

void TfrmDipendenti::btnSalvaFotoClick()
{
    // A failed copy to disk must not cost the card its photo: it stays, and the user is told.
    if (!savePictureAs(screens().platform().dialogs(), this, photo()))
        warn(card::photoNotSavedWarning());
}

void TfrmDipendenti::btnCancFotoClick()
{
    // Only the frame changes; the store sees it at the next save.
    m_imgFoto->setPicture(m_imgBianco->picture());
}

void TfrmDipendenti::btnZoomFotoClick()
{
    TfrmZoom zoom(screens(), this);
    zoom.setPicture(photo());
    screens().platform().dialogs().runModal(zoom);
}

void TfrmDipendenti::btnEmailClick()
{
    // card::mailTarget builds the target from the typed address, and the platform shell opens it.
    screens().platform().shell().open(card::mailTarget(m_fields[emp::Email]->text()));
}

void TfrmDipendenti::btnCodFiscClick()
{
    const QString code = trimText(m_fields[emp::CodFisc]->text());
    // The codice fiscale field may hold a partita IVA; card::checkForCode decides which check
    // dialog opens, with the trimmed code filled in.
    if (card::checkForCode(code) == card::CodeCheck::PartitaIva) {
        TfrmPartitaIva check(screens(), this);
        check.txtPartitaIva()->setText(code);
        screens().platform().dialogs().runModal(check);
    } else {
        TfrmCodFisc check(screens(), this);
        check.txtCodFisc()->setText(code);
        screens().platform().dialogs().runModal(check);
    }
}

void TfrmDipendenti::btnPartitaIvaClick()
{
    TfrmPartitaIva check(screens(), this);
    check.txtPartitaIva()->setText(trimText(m_fields[emp::PartitaIva]->text()));
    screens().platform().dialogs().runModal(check);
}

void TfrmDipendenti::btnIbanClick()
{
    TfrmIban check(screens(), this);
    check.txtIban()->setText(trimText(m_fields[emp::Iban]->text()));
    screens().platform().dialogs().runModal(check);
}

void TfrmDipendenti::btnLavoriClick()
{
    // The work log needs a saved card and a non-blank name, checked in that order; the second
    // failure also focuses the name.
    if (positionText().isEmpty()) {
        warn(card::workLogNeedsSavedCard());
        return;
    }
    if (trimText(m_fields[emp::Dipendente]->text()).isEmpty()) {
        warn(card::workLogNeedsName());
        m_fields[emp::Dipendente]->setFocus(Qt::OtherFocusReason);
        return;
    }
    screens().openWorkLog(this);
}

void TfrmDipendenti::cmdGuidaClick()
{
    openGuide(screens(), this, HelpTopic::Registry);
}

// ---- the staff list in and out ------------------------------------------------------------

void TfrmDipendenti::btnImportaClick()
{
    // Silent return for a read-only user, whose import button FormShow has already disabled.
    if (screens().readOnlyUser())
        return;
    platform::Platform& platform = screens().platform();
    const QString path = platform.dialogs().openFile(this, QStringLiteral("Scegliere l'elenco dei dipendenti da importare"),
                                                     QStringLiteral("Elenco CSV (*.csv *.txt)"));
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        warn(QStringLiteral("Attenzione: non è stato possibile leggere il file %1.").arg(QFileInfo(path).fileName()));
        return;
    }
    // The whole file is read at once and parsed before any store access.
    const CsvTable table = readCsv(file.readAll());
    staff::ImportPlan plan;
    try {
        // The plan compares the rows with the cards already stored.
        plan = staff::planImport(table, staff::readExisting(screens().store()));
    } catch (const ArchiveError&) {
        platform.messages().notice(platform::NoticeKind::Error, archiveMessage());
        return;
    }
    // Any status other than Ready is reported as a file that is not a staff list, and nothing is
    // imported.
    if (plan.status != staff::ImportPlan::Status::Ready) {
        warn(staff::notAListWarning());
        return;
    }
    // TfrmImporta is given the file name, the parsed table and the plan.
    TfrmImporta dialog(screens(), this, QFileInfo(path).fileName(), table, plan);
    platform.dialogs().runModal(dialog);
}

void TfrmDipendenti::btnEsportaClick()
{
    platform::Platform& platform = screens().platform();
    QByteArray bytes;
    try {
        // The cards are read before the save dialog, so a store error is reported without asking
        // for a path.
        bytes = staff::exportCsv(staff::readCards(screens().store()));
    } catch (const ArchiveError&) {
        platform.messages().notice(platform::NoticeKind::Error, archiveMessage());
        return;
    }
    const QString path = platform.dialogs().saveFile(this, QStringLiteral("Esporta le schede dei dipendenti"),
                                                     QStringLiteral("File CSV (*.csv)"), staff::exportFileName(),
                                                     QStringLiteral("csv"));
    // An empty path means the user cancelled; only a failed write is reported.
    if (!path.isEmpty() && !writeFileSafely(path, bytes))
        warn(notWrittenWarning(path));
}

// Produces the card as PDF bytes for the data ZIP, or an empty QByteArray on any failure.
QByteArray TfrmDipendenti::printedCard(const TSchedaDipendente& record, qint64 position) const
{
    reports::initReportResources();
    reports::Report report(cardreport::cardTemplate());
    std::array<QString, cardreport::kTextCount> texts;
    // The report texts are the first kTextCount record fields, by the same index.
    for (int i = 0; i < cardreport::kTextCount; ++i)
        texts[std::size_t(i)] = record.text(i);
    // The photo comes from the store, not the frame on screen, so the printout matches what is
    // saved; the placeholder stands in when there is none.
    const QImage stored = loadPhoto(screens().store(), position);
    if (!cardreport::fillCardReport(report.design(), texts)
        || !report.setPicture(cardreport::photoObjectName(), stored.isNull() ? placeholderPhoto() : stored))
        return {};
    report.prepare(screens().platform().clock().today());
    // The PDF goes through a temporary directory, which QTemporaryDir removes when dir goes out of
    // scope. file is declared after dir, so it is closed before the directory is removed.
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("scheda.pdf"));
    if (!dir.isValid() || !report.writePdf(pdf))
        return {};
    QFile file(pdf);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TfrmDipendenti::btnEsportaDatiClick()
{
    platform::Platform& platform = screens().platform();
    const qint64 at = position();
    // Position 0 means the card has never been saved.
    if (at == 0) {
        warn(QStringLiteral("Attenzione: l'esportazione dei dati del dipendente può avvenire soltanto dopo aver "
                            "salvato la scheda."));
        return;
    }
    // What is stored, not what the card shows: unsaved typing is not held about anyone.
    std::optional<TSchedaDipendente> stored;
    try {
        stored = staff::readCard(screens().store(), at);
    } catch (const ArchiveError&) {
        platform.messages().notice(platform::NoticeKind::Error, archiveMessage());
        return;
    }
    if (!stored) {
        platform.messages().notice(platform::NoticeKind::Error, archiveMessage());
        return;
    }
    // The name and the date go into both the suggested file name and the ZIP entries.
    const QString name = stored->text(emp::Dipendente);
    const QDate today = platform.clock().today();
    const QString path = platform.dialogs().saveFile(this, QStringLiteral("Esporta i dati del dipendente"),
                                                     QStringLiteral("Archivio ZIP (*.zip)"),
                                                     staff::employeeDataFileName(name, today), QStringLiteral("zip"));
    if (path.isEmpty())
        return;
    QStringList unreadable;
    // unreadable collects the parts that could not be read. printedCard may return empty bytes,
    // which are handed on here unchecked.
    QList<DescribedEntry> files = staff::cardDataFiles(screens().store(), *stored, at, printedCard(*stored, at), unreadable);
    EmployeeData elsewhere;
    try {
        // Data kept about the employee elsewhere is found by position and codice fiscale; a store
        // error here stops the export before anything is written.
        elsewhere = screens().employeeDataElsewhere(at, stored->text(emp::CodFisc));
    } catch (const ArchiveError&) {
        platform.messages().notice(platform::NoticeKind::Error, archiveMessage());
        return;
    }
    // Files from elsewhere are appended after the card's own, and their unreadable parts are added
    // to the same list.
    files.append(elsewhere.files);
    unreadable.append(elsewhere.unreadable);
    // A failed ZIP write is reported, and the unreadable warning below is then not shown.
    if (!writeZip(path, staff::employeeDataEntries(name, today, files))) {
        warn(notWrittenWarning(path));
        return;
    }
    // Whoever receives the file must not take an incomplete copy for a whole one.
    if (!unreadable.isEmpty())
        warn(QStringLiteral("Attenzione: il file è stato scritto, ma non contiene questi dati, che non si possono "
                            "leggere: %1.")
                 .arg(unreadable.join(QStringLiteral(", "))));
}

} // namespace solvanta
