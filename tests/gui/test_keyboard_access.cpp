// Every screen from the keyboard and with a screen reader. On each screen, every visible
// control that takes the focus or acts on a click has a name and a role other than a
// picture, and is a Tab stop (the calendar's day tiles excepted); Tab and Shift+Tab visit the
// stops in the order of the layout, each with the focus ring unless it marks its focus its
// own way; no two buttons share an Alt shortcut. A new control on a screen goes into its
// row of the table. With SOLVANTA_SHOTS set to a folder, every screen is saved there with
// the focus on each kind of control.
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "storage/DayTable.h"
#include "planner/TfrmAnteprimaPlanning.h"
#include "planner/TfrmAssenze.h"
#include "planner/TfrmFestivita.h"
#include "planner/TfrmGiorno.h"
#include "planner/TfrmIntervallo.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "planner/TfrmRiepPrenotazioni.h"
#include "planner/TfrmScadenze.h"
#include "planner/TfrmStampaPlanning.h"
#include "platform/Platform.h"
#include "registry/EmployeeSearch.h"
#include "registry/Photo.h"
#include "registry/TfrmAllegaCartella.h"
#include "registry/TfrmAnteprimaDipendenti.h"
#include "registry/TfrmDipendenti.h"
#include "registry/TfrmImporta.h"
#include "registry/StaffCsv.h"
#include "storage/Csv.h"
#include "registry/TfrmSlideshow_Dipendenti.h"
#include "registry/TfrmStampaDipendenti.h"
#include "registry/TfrmTrovaDipendenti.h"
#include "registry/TfrmWebCam.h"
#include "registry/TfrmZoom.h"
#include "reports/ListReport.h"
#include "reports/Report.h"
#include "reports/ReportPreview.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmBackup.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/TfrmCartellaDati.h"
#include "shell/TfrmGuida.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmPassword.h"
#include "shell/TfrmServer.h"
#include "shell/TfrmSplash.h"
#include "shell/Widgets.h"
#include "storage/DataFolder.h"
#include "storage/EmployeeRecord.h"
#include "storage/TRecordFile.h"
#include "support/AbsenceFixture.h"
#include "support/FakePlatform.h"
#include "worklog/TfrmLavori_Svolti.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace solvanta;
using namespace Qt::StringLiterals;

// Readable strings in failure messages.
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Used both for the seeded record and for the planner files written by the calendar tests, so both
// belong to the same employee.
constexpr char kCodFisc[] = "RSSMRA80A01H501U";

bool isPictureButton(const QWidget* w)
{
    // Matched by class name through the meta-object, which also covers subclasses and needs no
    // cast on a const pointer.
    return w->inherits("solvanta::PictureButton");
}

// The calendar's day tiles: reached through the day grid, not one by one.
bool isDayTile(const QWidget* w)
{
    // Day tiles are picture buttons on the calendar window named lib… or occ…; each day has one of
    // each, as the calendar test checks.
    return isPictureButton(w) && w->window()->objectName() == "frmPlanning"_L1
        && (w->objectName().startsWith("lib"_L1) || w->objectName().startsWith("occ"_L1));
}

bool actsOnClick(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || isPictureButton(w);
}

bool takesFocus(const QWidget* w)
{
    // Any focus policy other than NoFocus counts, including click-only focus; being a Tab stop is
    // checked separately.
    return w->focusPolicy() != Qt::NoFocus;
}

// The visible controls of a window: what takes the focus or acts on a click. The inner
// parts of a control (a list's scroll bars, a drop-down's field) belong to it.
void collectControls(QWidget* parent, QList<QWidget*>& found)
{
    // Only direct children are walked here; the recursion goes deeper only through widgets that
    // are not controls themselves.
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // Separate windows, such as a dialog parented to this one, and hidden widgets are left
        // out.
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        // Once a widget is a control its children are not searched, so inner parts are never
        // counted as controls of their own.
        if (takesFocus(w) || actsOnClick(w))
            found.append(w);
        else
            collectControls(w, found);
    }
}

QAccessibleInterface* accessible(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w);
}

QString accessibleName(QWidget* w)
{
    QAccessibleInterface* i = accessible(w);
    // A widget with no accessible interface reads as unnamed.
    return i ? i->text(QAccessible::Name) : QString();
}

// The control that has the keyboard, as named on its screen: a drop-down rather than its field.
QWidget* focusedControl()
{
    QWidget* w = QApplication::focusWidget();
    // Walks up past unnamed or qt_-prefixed inner widgets, e.g. a drop-down's line edit, to the
    // named control; it never climbs past the window.
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith("qt_"_L1)) && w->parentWidget()
           && !w->isWindow())
        w = w->parentWidget();
    return w;
}

QList<QWidget*> visibleRings(QWidget* window)
{
    QList<QWidget*> rings;
    // Focus rings are widgets named focusRing; only the visible ones count, so a hidden ring left
    // by another control is not counted.
    for (QWidget* w : window->findChildren<QWidget*>(u"focusRing"_s)) {
        if (w->isVisible())
            rings.append(w);
    }
    return rings;
}

QString kindOf(const QWidget* w)
{
    // The day grid is checked by name first; controls marked by the solvantaActsOnClick property
    // are split by their role property into link or picture.
    if (w->objectName() == "grdGiorni"_L1)
        return u"calendario"_s;
    if (w->property("solvantaActsOnClick").toBool())
        return w->property("solvantaAccessibleRole").toInt() == int(QAccessible::Link) ? u"link"_s : u"immagine"_s;
    if (qobject_cast<const QAbstractButton*>(w))
        return u"pulsante"_s;
    if (qobject_cast<const QComboBox*>(w))
        return u"elenco_a_discesa"_s;
    if (qobject_cast<const QLineEdit*>(w))
        return u"campo"_s;
    if (qobject_cast<const QAbstractItemView*>(w))
        return u"elenco"_s;
    if (qobject_cast<const QPlainTextEdit*>(w))
        return u"testo"_s;
    if (qobject_cast<const QAbstractScrollArea*>(w))
        return u"area"_s;
    // Any other class is named by its class name, so an unexpected kind still gets its own
    // screenshot.
    return QString::fromLatin1(w->metaObject()->className());
}

void saveShot(QWidget* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    // Without SOLVANTA_SHOTS nothing is saved, so ordinary runs write no files.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(u"tastiera_"_s + name + u".png"_s);
    EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
}

// The focus is on the control: the ring surrounds it, unless it marks its focus its own way.
void expectFocusShown(QWidget* window, QWidget* control)
{
    const QList<QWidget*> rings = visibleRings(window);
    // Controls that draw their own focus must show no ring at all.
    if (control->property("solvantaOwnFocus").toBool()) {
        EXPECT_TRUE(rings.isEmpty()) << control->objectName().toStdString();
        return;
    }
    ASSERT_EQ(rings.size(), 1) << "ring around " << control->objectName().toStdString();
    // Round the control, cut to its panel only where it lies at the panel's edge.
    EXPECT_EQ(rings.first()->parentWidget(), control->parentWidget());
    // The ring is the control's rectangle grown by 4 on each side, clipped to its parent: a
    // control at (0,10) sized 100×20 gives (-4,6) 108×28, cut to (0,6) 104×28.
    EXPECT_EQ(rings.first()->geometry(),
              control->geometry().adjusted(-4, -4, 4, 4) & control->parentWidget()->rect())
        << control->objectName().toStdString();
}

// The stops that Tab (or Shift+Tab) visits from the first, until it comes back to it.
QStringList tabWalk(QWidget* window, QWidget* first, bool backwards, int limit, QSet<QString>* shotKinds,
                    const QString& screenName)
{
    // The focus is given with TabFocusReason so the first stop shows the same ring it would get
    // from Tab.
    first->setFocus(Qt::TabFocusReason);
    // Lets the ring follow the focus before it is checked.
    QCoreApplication::processEvents();
    QStringList seen;
    for (int i = 0; i < limit; ++i) {
        QWidget* control = focusedControl();
        // Focus escaping the window is recorded as a visible marker and ends the walk, so the
        // mismatch appears in the compared list.
        if (!control || control->window() != window) {
            seen.append(u"(fuori dalla finestra)"_s);
            break;
        }
        // Coming back to the first stop closes the cycle; the limit ends a cycle that never
        // returns to it.
        if (!seen.isEmpty() && control->objectName() == seen.first())
            break;
        seen.append(control->objectName());
        expectFocusShown(window, control);
        const QString kind = kindOf(control);
        // One screenshot per kind of control per screen, taken while that control has the focus.
        if (shotKinds && !shotKinds->contains(kind)) {
            shotKinds->insert(kind);
            saveShot(window, screenName + u'_' + kind);
        }
        // Tab goes to the widget that really holds the focus, which may be an inner part of the
        // named control.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCoreApplication::processEvents();
    }
    return seen;
}

// Waits for what the event loop brings (activation, slices of reading), up to five seconds.
bool eventually(const std::function<bool()>& condition)
{
    // Up to 250 waits of 20 ms each, five seconds in all, stopping as soon as the condition holds.
    for (int i = 0; i < 250 && !condition(); ++i)
        QTest::qWait(20);
    // Evaluated once more so the answer reflects the state after the last wait.
    return condition();
}

QChar mnemonicOf(const QString& text)
{
    // An ampersand marks the next character as the Alt key and a doubled one is a literal: "Salva
    // && &esci" skips the pair and gives 'e'.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (text.at(i + 1) != u'&')
                return text.at(i + 1).toLower();
            // Skips the second ampersand of a pair so it is not read as a marker.
            ++i;
        }
    }
    // A null QChar means no Alt key; a trailing lone ampersand marks nothing.
    return {};
}

// name labels the trace and the screenshots; open returns the window to test, which the loop then
// shows.
struct ScreenCase {
    const char* name;
    std::function<QWidget*()> open;
    // The stops in Tab order; the first gets the focus when the walk starts.
    QStringList order;
};

class KeyboardAccessTest : public test::ScreensTest {
protected:
    KeyboardAccessTest()
    {
        // One record written at position 0 of the employee archive, so lists and the calendar have
        // exactly one employee.
        TRecordFile file(employeeArchivePath(), TSchedaDipendente::kSize);
        TSchedaDipendente rec;
        rec.setText(emp::Dipendente, u"Verdi Anna"_s);
        rec.setText(emp::CodFisc, QString::fromLatin1(kCodFisc));
        rec.setText(emp::Qualifica, u"Impiegata"_s);
        file.seek(0);
        file.write(rec);
        // Closed here so the record is on disk before any screen reads the archive.
        file.close();
    }

    // Takes ownership of a screen built for a case, so it is deleted with the fixture; screens
    // from the screen set are not passed here.
    QWidget* own(QWidget* w)
    {
        m_owned.emplace_back(w);
        return w;
    }

    // The calendar of the archive's one employee for year, through the selection screen.
    TfrmPlanning* openCalendar(const QString& year)
    {
        TfrmMenuCamere& selection = *screens->frmMenuCamere();
        // From the menu to the selection screen, then the only row, the year and the open button,
        // as a user would.
        screens->handOver(screens->frmAvvio(), &selection);
        auto* list = selection.findChild<LineList*>(u"lstRecords"_s);
        list->setCurrentRow(0);
        selection.findChild<QLineEdit*>(u"txtAnnoFatture"_s)->setText(year);
        selection.findChild<QPushButton*>(u"btnApriFatture"_s)->click();
        return screens->frmPlanning();
    }

    // Shown first: a screen may empty its fields when shown.
    static QWidget* typed(QWidget* screen, const QStringList& fields)
    {
        // Each named field must exist as a line edit on the screen, since the lookup result is
        // used directly.
        screen->show();
        for (const QString& name : fields)
            screen->findChild<QLineEdit*>(name)->setText(u"x"_s);
        return screen;
    }

    // Screens built per case, deleted when the fixture ends.
    std::vector<std::unique_ptr<QWidget>> m_owned;
    // The report behind the print preview, kept here because the preview is given it by reference.
    std::unique_ptr<reports::Report> m_report;
};

TEST_F(KeyboardAccessTest, EveryControlIsNamedAndReachedByTabInTheOrderOfTheLayout)
{
    // The search screen's stops follow its filter list, then Cancel and Search.
    QStringList searchOrder;
    for (const search::Filter& f : search::filters())
        searchOrder.append(QString::fromLatin1(f.control));
    searchOrder << u"btnAnnulla"_s << u"btnCerca"_s;

    // Each row: the screen, how to open it, and its Tab stops in layout order; a new control
    // belongs in its screen's list.
    const ScreenCase cases[] = {
        {"cartella_dati", [&] { return own(new TfrmCartellaDati(platform, u"/tmp"_s)); },
         {u"txtCartella"_s, u"btnSfoglia"_s, u"btnOK"_s, u"btnAnnulla"_s}},
        {"accesso", [&] { return typed(screens->frmPassword(), {u"txtPassword"_s}); },
         {u"txtPassword"_s, u"cmdOK"_s, u"cmdEsci"_s, u"btnServer"_s, u"btnCambiaPassword"_s}},
        {"connessione_server", [&] { return own(new TfrmServer(*screens, nullptr)); },
         {u"txtIndirizzo"_s, u"btnProva"_s, u"btnAnnulla"_s, u"btnRicorda"_s}},
        {"accesso_server",
         [&] {
             // With a server address set, the login screen adds the user field in front of the
             // password.
             screens->setServerAddress(u"postgresql:///solvanta?host=/run/postgresql&user=anna"_s);
             return typed(screens->frmPassword(), {u"txtPassword"_s});
         },
         {u"txtUtente"_s, u"txtPassword"_s, u"cmdOK"_s, u"cmdEsci"_s, u"btnServer"_s, u"btnCambiaPassword"_s}},
        {"cambio_password",
         [&] {
             return typed(screens->frmCambiaPassword(), {u"txtPasswordOld"_s, u"txtPasswordNew"_s, u"txtConferma"_s});
         },
         {u"txtPasswordOld"_s, u"txtPasswordNew"_s, u"txtConferma"_s, u"cmdEsci"_s, u"cmdOK"_s}},
        {"menu_iniziale", [&] { return screens->frmAvvio(); },
         {u"imgInfo"_s, u"imgGuida"_s, u"imgApp01"_s, u"btnApp01"_s, u"imgApp02"_s, u"btnApp02"_s, u"lstAssenti"_s, u"imgSito"_s,
          u"imgCopyright"_s, u"btnBackup"_s, u"imgEsci"_s}},
        {"splash", [&] { return screens->frmSplash(); }, {u"imgWeb"_s, u"lnkWeb"_s, u"btnChiudi"_s}},
        {"guida", [&] { return screens->frmGuida(); }, {u"txtGuida"_s, u"imgPDF"_s, u"lnkWeb"_s, u"btnChiudi"_s}},
        {"informazioni", [&] { return screens->frmInfo(); }, {u"imgEmail"_s, u"lnkWeb"_s, u"btnChiudi"_s}},
        {"copie", [&] { return own(new TfrmBackup(*screens)); }, {u"grdCopie"_s, u"btnChiudi"_s}},
        {"scheda", [&] { return screens->frmDipendenti(); },
         {u"cmdNuovo"_s,      u"cmdDuplica"_s,    u"cmdSalva"_s,         u"cmdTrova"_s,      u"cmdFile"_s,
          u"cmdStampa"_s,     u"cmdAnteprima"_s,  u"cmdPrimo"_s,         u"cmdIndietro"_s,   u"cmdAvanti"_s,
          u"cmdUltimo"_s,     u"cmdSlideshow"_s,  u"cmdGuida"_s,         u"cmdEsci"_s,       u"btnCaricaFoto"_s,
          u"btnWebcam"_s,     u"btnSalvaFoto"_s,  u"btnCancFoto"_s,      u"btnZoomFoto"_s,   u"txtDipendente"_s,
          u"txtSesso"_s,      u"txtDataNasc"_s,   u"txtCittadinanza"_s,  u"txtLuogoNasc"_s,  u"txtIndirizzo"_s,
          u"txtCitta"_s,      u"txtCap"_s,        u"txtNazione"_s,       u"txtCodFisc"_s,    u"btnCodFisc"_s,
          u"txtCivile"_s,     u"txtPartitaIva"_s, u"btnPartitaIva"_s,    u"txtStudio"_s,     u"txtLingue"_s,
          u"txtEmail"_s,      u"btnEmail"_s,      u"txtTel"_s,           u"txtCel"_s,        u"txtQualifica"_s,
          u"txtReparto"_s,    u"txtDisponibilita"_s, u"txtMansioni"_s,   u"txtIban"_s,       u"btnIban"_s,
          u"txtDataAss"_s,    u"txtRetribuzione"_s, u"txtNote"_s,        u"btnLavori"_s,
          u"btnImporta"_s,    u"btnEsporta"_s,      u"btnEsportaDati"_s}},
        {"ricerca", [&] { return screens->frmTrovaDipendenti(); }, searchOrder},
        {"ricerca_risultati",
         [&] {
             // A dialog of its own, as each showing in the program has.
             auto* search = static_cast<TfrmTrovaDipendenti*>(own(new TfrmTrovaDipendenti(*screens, nullptr)));
             // Shown before searching; a search for the seeded surname then switches it to its
             // results view, whose stops are listed.
             search->show();
             search->findChild<QLineEdit*>(u"txtDipendente"_s)->setText(u"Verdi"_s);
             search->findChild<QPushButton*>(u"btnCerca"_s)->click();
             return search;
         },
         {u"txtTrova"_s, u"btnTrova"_s, u"lstRecords"_s, u"btnChiudi"_s, u"btnStampa"_s}},
        {"allegati", [&] { return screens->frmAllegaCartella(); },
         {u"txtFile01"_s, u"imgCancella01"_s, u"btnSfoglia01"_s, u"txtDesc01"_s, u"txtFile02"_s, u"imgCancella02"_s,
          u"btnSfoglia02"_s, u"txtDesc02"_s, u"txtFile03"_s, u"imgCancella03"_s, u"btnSfoglia03"_s, u"txtDesc03"_s,
          u"btnAnnulla"_s, u"btnApplica"_s}},
        {"webcam", [&] { return screens->frmWebCam(); },
         {u"btnAccendi"_s, u"btnSpegni"_s, u"btnCattura"_s, u"btnSalvaFotogramma"_s, u"btnImportaFoto"_s,
          u"btnClose"_s}},
        // The viewers fill a screen the size of the offscreen one, as on a real screen.
        {"zoom",
         [&] {
             // The fake screen is sized first, since the viewer takes its size from it.
             platform.fakeScreen.size = QSize(796, 796);
             screens->frmZoom()->setPicture(placeholderPicture());
             return screens->frmZoom();
         },
         {u"imgFoto"_s}},
        {"slideshow",
         [&] {
             platform.fakeScreen.size = QSize(796, 796);
             return screens->frmSlideshow_Dipendenti();
         },
         {u"imgFoto"_s}},
        {"stampa_scheda", [&] { return screens->frmStampaDipendenti(); }, {u"btnAnnulla"_s, u"btnStampa"_s}},
        {"anteprima_scheda", [&] { return screens->frmAnteprimaDipendenti(); }, {u"btnAnnulla"_s, u"btnStampa"_s}},
        {"codice_fiscale", [&] { return screens->frmCodFisc(); },
         {u"txtCodFisc"_s, u"btnControlla"_s, u"btnChiudi"_s}},
        {"iban", [&] { return screens->frmIban(); }, {u"txtIban"_s, u"btnControlla"_s, u"btnChiudi"_s}},
        {"partita_iva", [&] { return screens->frmPartitaIva(); },
         {u"txtPartitaIva"_s, u"btnControlla"_s, u"btnChiudi"_s}},
        {"lavori_elenco", [&] { return screens->frmLavori_Svolti(); },
         {u"txtTrova"_s, u"btnTrova"_s, u"btnEsportaCsv"_s, u"lstRecords"_s, u"btnAggiungi"_s, u"btnModifica"_s, u"btnStampa"_s,
          u"btnChiudi"_s}},
        {"lavori_attivita",
         [&] {
             auto* log = static_cast<TfrmLavori_Svolti*>(own(new TfrmLavori_Svolti(*screens, nullptr)));
             log->show();
             // Add opens the activity form inside the work log window, whose stops replace the
             // list's.
             log->findChild<QPushButton*>(u"btnAggiungi"_s)->click();
             return log;
         },
         {u"txtData"_s, u"impOggi"_s, u"txtAttivita"_s, u"txtLuogo"_s, u"txtOrario"_s, u"txtTotOre"_s, u"btnSalva"_s,
          u"cmdClose"_s}},
        {"selezione_planning", [&] { return screens->frmMenuCamere(); },
         {u"txtAnnoFatture"_s, u"btnApriFatture"_s, u"lstRecords"_s, u"imgGuida"_s, u"btnRiepilogoAssenze"_s,
          u"imgEsci"_s}},
        {"planning",
         [&] {
             // Its designed size rather than the small offscreen screen's maximised one.
             TfrmPlanning* calendar = openCalendar(u"2026"_s);
             calendar->showNormal();
             calendar->resize(1016, 713);
             return calendar;
         },
         {u"cmdIntervallo"_s, u"cmdRiepilogo"_s, u"cmdAnteprima"_s, u"cmdStampa"_s, u"cmdGuida"_s, u"cmdEsci"_s,
          u"txtDipendente"_s, u"txtCodFisc"_s, u"txtQualifica"_s, u"txtCel"_s, u"grdGiorni"_s, u"txtSpettanti"_s,
          u"txtResiduo"_s}},
        {"giorno", [&] { return screens->frmGiorno(); },
         {u"txtPrenotazione"_s, u"cmdClipboard"_s, u"cmdCancella"_s, u"btnAnnulla"_s, u"btnChiudi"_s}},
        {"intervallo", [&] { return screens->frmIntervallo(); },
         {u"txtGiornoInizio"_s, u"txtMeseInizio"_s, u"txtGiornoFine"_s, u"txtMeseFine"_s, u"txtPrenotazione"_s,
          u"cmdClipboard"_s, u"cmdCancella"_s, u"btnAnnulla"_s, u"btnChiudi"_s}},
        {"stampa_planning", [&] { return screens->frmStampaPlanning(); }, {u"btnStampa"_s, u"btnAnnulla"_s}},
        {"anteprima_planning", [&] { return screens->frmAnteprimaPlanning(); }, {u"btnStampa"_s, u"btnAnnulla"_s}},
        {"riepilogo", [&] { return screens->frmRiepPrenotazioni(); },
         {u"txtTrova"_s, u"btnTrova"_s, u"lstRecords"_s, u"btnChiudi"_s, u"btnStampa"_s}},
        {"assenze", [&] { return screens->frmAssenze(); },
         {u"cboMese"_s, u"txtAnno"_s, u"btnFestivita"_s, u"btnEsportaCsv"_s, u"btnAnteprima"_s, u"btnStampa"_s,
          u"grdAssenze"_s, u"btnScadenze"_s, u"btnEsportaSaldi"_s, u"imgEsci"_s}},
        {"importa",
         [&] {
             // The table comes from CSV text in memory, so no file is needed.
             const CsvTable table = readCsv("Cognome e nome;Codice fiscale\r\nRossi Mario;RSSMRA80A01H501U\r\n"
                                           ";VRDLGU75B02F205A\r\n");
             return own(new TfrmImporta(*screens, nullptr, u"elenco.csv"_s, table, staff::planImport(table, {})));
         },
         {u"grdImporta"_s, u"btnSalvaScartate"_s, u"btnConferma"_s, u"btnChiudi"_s}},
        {"scadenze", [&] { return own(new TfrmScadenze(*screens, nullptr)); },
         {u"txtData"_s, u"grdScadenze"_s, u"btnEsportaCsv"_s, u"btnAnteprima"_s, u"btnStampa"_s, u"btnChiudi"_s}},
        {"festivita", [&] { return own(new TfrmFestivita(*screens, nullptr, 2026)); },
         {u"grdChiusure"_s, u"txtData"_s, u"txtNome"_s, u"btnAggiungi"_s, u"btnModifica"_s, u"btnRimuovi"_s,
          u"btnSalva"_s, u"btnAnnulla"_s}},
        {"anteprima_di_stampa",
         [&] {
             // The preview works on a prepared list report, created per run and kept in m_report.
             m_report = std::make_unique<reports::Report>(reports::listReportTemplate(u"Riepilogo dati"_s));
             m_report->prepare(QDate(2026, 1, 5));
             return own(new reports::ReportPreview(*m_report, platform.fakeDialogs, nullptr));
         },
         {u"btnPrint"_s, u"btnZoomOut"_s, u"cmbZoom"_s, u"btnZoomIn"_s, u"btnFullScreen"_s, u"btnClose"_s,
          u"scrPagine"_s}},
    };

    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* window = c.open();
        ASSERT_NE(window, nullptr);
        // Shown and activated, then waited on, since activation arrives through the event loop.
        window->show();
        window->activateWindow();
        ASSERT_TRUE(eventually([window] { return QApplication::activeWindow() == window; }));

        // Every control: named, not a picture, a Tab stop (the day tiles are reached by the grid).
        QList<QWidget*> controls;
        // The controls found here are checked one by one; the enabled Tab stops among them must
        // match the case's order list as a set.
        collectControls(window, controls);
        QStringList stops;
        for (QWidget* control : std::as_const(controls)) {
            const std::string name = control->objectName().toStdString();
            QAccessibleInterface* iface = accessible(control);
            ASSERT_NE(iface, nullptr) << name;
            // A name made only of spaces counts as none.
            EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty()) << name << " has no name";
            EXPECT_NE(iface->role(), QAccessible::Graphic) << name;
            // A picture used as a control must read as a button or a link, never as a graphic.
            if (isPictureButton(control)) {
                EXPECT_TRUE(iface->role() == QAccessible::Button || iface->role() == QAccessible::Link) << name;
            }
            // Day tiles must not be Tab stops; the grid carries the keyboard for them.
            if (isDayTile(control)) {
                EXPECT_FALSE(control->focusPolicy() & Qt::TabFocus) << name;
                continue;
            }
            EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << name << " is not a Tab stop";
            // Disabled controls must still be Tab stops but are not expected in the walk.
            if (control->isEnabled())
                stops.append(control->objectName());
        }
        QStringList expectedStops = c.order;
        QStringList foundStops = stops;
        // Both lists are sorted so this compares membership only; the order is checked by the
        // walks below.
        expectedStops.sort();
        foundStops.sort();
        EXPECT_EQ(foundStops.join(u", "_s).toStdString(), expectedStops.join(u", "_s).toStdString());

        // Tab forwards, Shift+Tab backwards, each stop once, the ring on each.
        QWidget* first = window->findChild<QWidget*>(c.order.first());
        ASSERT_NE(first, nullptr);
        QSet<QString> shotKinds;
        // Four extra steps leave room to see a stop repeated before the walk gives up, e.g. 8
        // steps for 4 stops.
        const int limit = int(c.order.size()) + 4;
        EXPECT_EQ(tabWalk(window, first, false, limit, &shotKinds, QString::fromLatin1(c.name)).join(u", "_s).toStdString(),
                  c.order.join(u", "_s).toStdString());
        // Shift+Tab from the first stop visits the others in reverse: A, B, C, D gives A, D, C, B.
        QStringList backwards = c.order.mid(1);
        std::reverse(backwards.begin(), backwards.end());
        backwards.prepend(c.order.first());
        EXPECT_EQ(tabWalk(window, first, true, limit, nullptr, {}).join(u", "_s).toStdString(),
                  backwards.join(u", "_s).toStdString());

        // Alt keys: one for every button shown with words on it whose caption has a letter left
        // free by the others, none shared.
        QMap<QChar, QString> letters;
        QStringList withoutLetter;
        // Records each caption under its Alt letter, lowercased; a repeated letter fails and names
        // both captions.
        const auto expectOwnLetter = [&](QChar letter, const QString& caption) {
            if (letter.isNull()) {
                withoutLetter.append(caption);
                return;
            }
            EXPECT_FALSE(letters.contains(letter.toLower()))
                << "Alt+" << QString(letter).toStdString() << ": " << caption.toStdString() << " and "
                << letters.value(letter.toLower()).toStdString();
            letters.insert(letter.toLower(), caption);
        };
        // Buttons with visible text use the letter after the ampersand; the caption is compared
        // without it.
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && !button->text().isEmpty())
                expectOwnLetter(mnemonicOf(button->text()), QString(button->text()).remove(u'&'));
        }
        // Picture buttons with a caption report their letter directly.
        for (PictureButton* picture : window->findChildren<PictureButton*>()) {
            if (picture->isVisible() && !picture->caption().isEmpty())
                expectOwnLetter(picture->altKey(), picture->caption());
        }
        // A caption without a letter passes only if every ASCII letter and digit in it is already
        // taken by another button.
        for (const QString& caption : std::as_const(withoutLetter)) {
            for (const QChar c : caption) {
                if (c.unicode() < 128 && c.isLetterOrNumber()) {
                    EXPECT_TRUE(letters.contains(c.toLower())) << caption.toStdString() << " has no Alt key";
                }
            }
        }
        // Hidden and waited on, so the next screen's activation check cannot pass on a stale
        // active window.
        window->hide();
        ASSERT_TRUE(eventually([window] { return QApplication::activeWindow() != window; }));
    }
}

// The names a screen reader reads for a few controls, fixed by what they say on the screen.
TEST_F(KeyboardAccessTest, ControlsAreNamedAfterTheirCaptionsOrTooltips)
{
    const struct {
        const char* screen;
        std::function<QWidget*()> open;
        const char* control;
        const char* name;
        QAccessible::Role role;
    } cases[] = {
        {"menu", [&] { return screens->frmAvvio(); }, "imgApp01", "Anagrafica dipendenti", QAccessible::Button},
        {"menu", [&] { return screens->frmAvvio(); }, "btnApp02", "Planning ferie", QAccessible::Button},
        {"menu", [&] { return screens->frmAvvio(); }, "imgEsci", "Esci dal programma", QAccessible::Button},
        {"menu", [&] { return screens->frmAvvio(); }, "btnBackup", "Copie di sicurezza…", QAccessible::Button},
        {"scheda", [&] { return screens->frmDipendenti(); }, "cmdSalva", "Salva la scheda", QAccessible::Button},
        {"scheda", [&] { return screens->frmDipendenti(); }, "txtDipendente", "Cognome e nome",
         QAccessible::EditableText},
        {"scheda", [&] { return screens->frmDipendenti(); }, "txtCodFisc", "Codice fiscale",
         QAccessible::EditableText},
        {"scheda", [&] { return screens->frmDipendenti(); }, "btnCodFisc", "Controlla il codice fiscale",
         QAccessible::Button},
        {"accesso", [&] { return screens->frmPassword(); }, "txtPassword", "Password", QAccessible::EditableText},
        {"accesso", [&] { return screens->frmPassword(); }, "btnServer", "Server…", QAccessible::Button},
        {"accesso", [&] { return screens->frmPassword(); }, "txtUtente", "Utente", QAccessible::EditableText},
        {"server", [&] { return own(new TfrmServer(*screens, nullptr)); }, "txtIndirizzo",
         "Indirizzo del database PostgreSQL", QAccessible::EditableText},
        {"guida", [&] { return screens->frmGuida(); }, "lnkWeb", "Visualizza guida in formato PDF",
         QAccessible::Link},
        {"guida", [&] { return screens->frmGuida(); }, "imgPDF", "Visualizza guida in formato PDF",
         QAccessible::Button},
        {"selezione", [&] { return screens->frmMenuCamere(); }, "txtAnnoFatture", "Anno", QAccessible::EditableText},
        {"selezione", [&] { return screens->frmMenuCamere(); }, "lstRecords", "Dipendenti", QAccessible::List},
        {"planning", [&] { return screens->frmPlanning(); }, "txtCodFisc", "Codice fiscale",
         QAccessible::EditableText},
        {"planning", [&] { return screens->frmPlanning(); }, "txtSpettanti", "Spettanti", QAccessible::EditableText},
        {"planning", [&] { return screens->frmPlanning(); }, "grdGiorni", "Giorni dell'anno", QAccessible::Table},
        {"giorno", [&] { return screens->frmGiorno(); }, "cmdCancella", "Cancella il testo", QAccessible::Button},
        {"intervallo", [&] { return screens->frmIntervallo(); }, "txtMeseFine", "Mese di fine",
         QAccessible::ComboBox},
        {"assenze", [&] { return screens->frmAssenze(); }, "cboMese", "Mese", QAccessible::ComboBox},
        {"zoom", [&] { return screens->frmZoom(); }, "imgFoto", "Chiudi", QAccessible::Button},
    };
    // Each control's screen is opened only to look it up; the screen is not shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.control);
        QWidget* control = c.open()->findChild<QWidget*>(QString::fromLatin1(c.control));
        ASSERT_NE(control, nullptr);
        // A drop-down's name on Linux is its value; its own name is what other systems read.
        EXPECT_EQ(c.role == QAccessible::ComboBox ? control->accessibleName() : accessibleName(control),
                  QString::fromUtf8(c.name));
        // The role is checked exactly, e.g. imgPDF as a button and lnkWeb as a link though both
        // share one name.
        EXPECT_EQ(accessible(control)->role(), c.role);
    }
}

// A picture that shows words answers to its Alt key, told in its tooltip; the key follows
// the picture's visibility.
TEST_F(KeyboardAccessTest, PicturesWithWordsHaveAltKeys)
{
    TfrmDipendenti* card = screens->frmDipendenti();
    card->show();
    card->activateWindow();
    ASSERT_TRUE(eventually([card] { return QApplication::activeWindow() == card; }));
    // cmdSalva is a picture button whose caption gives the Alt key.
    auto* salva = card->findChild<PictureButton*>(u"cmdSalva"_s);
    EXPECT_EQ(salva->altKey(), u's');
    // The tooltip adds the Alt key on a second line, while the accessible name keeps only the
    // caption.
    EXPECT_EQ(salva->toolTip(), u"Salva la scheda\nAlt+S"_s);
    EXPECT_EQ(accessibleName(salva), u"Salva la scheda"_s);
    // Alt+S reaches the save action: the empty card gets the warning about the missing name, which
    // shows the key acted.
    QTest::keyClick(card, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(platform.fakeMessages.texts(),
              QStringList{u"Attenzione: per salvare la scheda è necessario indicare cognome e nome del dipendente."_s});
    card->hide();
}

// Pictures and links used as buttons act on Enter and Space exactly as on a click.
TEST_F(KeyboardAccessTest, PicturesUsedAsButtonsActOnEnterAndSpace)
{
    TfrmAvvio* menu = screens->frmAvvio();
    menu->show();
    // Each of Return, Enter and Space must run exactly one modal dialog, counted by the fake.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        const int before = platform.fakeDialogs.modalRuns;
        QWidget* info = menu->findChild<QWidget*>(u"imgInfo"_s);
        info->setFocus(Qt::TabFocusReason);
        QTest::keyClick(info, key);
        EXPECT_EQ(platform.fakeDialogs.modalRuns, before + 1) << key;
    }
    // Another key does nothing; the link of the guide opens the PDF on Space.
    const int before = platform.fakeDialogs.modalRuns;
    // Any other key leaves the count unchanged.
    QTest::keyClick(menu->findChild<QWidget*>(u"imgInfo"_s), Qt::Key_A);
    EXPECT_EQ(platform.fakeDialogs.modalRuns, before);

    TfrmGuida* guide = screens->frmGuida();
    guide->show();
    // Space on the guide's link opens the PDF through the fake shell, recorded as one opened path.
    QTest::keyClick(guide->findChild<QWidget*>(u"lnkWeb"_s), Qt::Key_Space);
    ASSERT_EQ(platform.fakeShell.opened.size(), 1);
    EXPECT_TRUE(platform.fakeShell.opened.first().contains(u"Guida.pdf"_s));
    guide->hide();
    menu->hide();
}

// Each day is named with its date, its booking and its holiday; the cursor's day is the
// grid's focused cell, and a booking changes its name. (That a move is announced to a real
// screen reader is checked through AT-SPI by tests/atspi: offscreen, Qt sends no events.)
TEST_F(KeyboardAccessTest, TheCalendarNamesItsDaysAndKnowsWhereTheCursorIs)
{
    // Two booked days and, below, one closing day from the calendar's ini file, so names with a
    // booking, a holiday and both can be checked.
    test::writePlanner(kCodFisc, 2026, {{u"05/01"_s, u"Ferie"_s}, {u"06/01"_s, u"Ferie"_s}});
    QFile ini(calendarIniPath());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // Written with CR LF line ends as a [Chiusure] section with one day.
    ini.write("[Chiusure]\r\n14/08=Chiusura estiva\r\n");
    ini.close();

    TfrmPlanning* calendar = openCalendar(u"2026"_s);
    calendar->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(calendar));
    auto* grid = calendar->findChild<QWidget*>(u"grdGiorni"_s);
    // The grid holds the focus as soon as the calendar opens.
    ASSERT_TRUE(grid->hasFocus());
    QAccessibleInterface* table = accessible(grid);
    ASSERT_EQ(table->role(), QAccessible::Table);
    // A non-leap year: 365 cells in 12 rows of 31 columns, and cellAt gives null for a day the
    // month lacks, such as row 1 column 29.
    EXPECT_EQ(table->childCount(), 365);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 12);
    EXPECT_EQ(table->tableInterface()->columnCount(), 31);
    EXPECT_EQ(table->tableInterface()->cellAt(1, 29), nullptr) << "no 30 February";

    const struct {
        const char* day; // its tiles' suffix
        int row, column;
        const char* name;
    } days[] = {
        {"Gen_01", 0, 0, "giovedì 1 gennaio 2026, festivo: Capodanno"},
        {"Gen_05", 0, 4, "lunedì 5 gennaio 2026, Ferie"},
        {"Gen_06", 0, 5, "martedì 6 gennaio 2026, Ferie, festivo: Epifania"},
        {"Gen_07", 0, 6, "mercoledì 7 gennaio 2026"},
        {"Ago_14", 7, 13, "venerdì 14 agosto 2026, festivo: Chiusura estiva"},
        {"Feb_29", 1, 28, "29 febbraio 2026, giorno che non esiste in questo anno"},
    };
    for (const auto& d : days) {
        SCOPED_TRACE(d.day);
        const QString name = QString::fromUtf8(d.name);
        for (const char* prefix : {"lib", "occ"}) {
            // Each day has two tiles, lib and occ, and both carry the same name as the grid cell.
            auto* tile = calendar->findChild<QWidget*>(QLatin1String(prefix) + QLatin1String(d.day));
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(accessibleName(tile), name) << prefix;
        }
        QAccessibleInterface* cell = table->tableInterface()->cellAt(d.row, d.column);
        // Rows are months and columns days minus one; the 29th of February is skipped here because
        // it has no cell this year.
        if (QDate(2026, d.row + 1, d.column + 1).isValid()) {
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text(QAccessible::Name), name);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            // The cell found by position and the one found through its index are the same object.
            EXPECT_EQ(table->child(table->indexOfChild(cell)), cell);
        }
    }

    // The cursor: where the year opens, then where each key takes it.
    const auto cursorName = [table] {
        // The focused child must also report itself focused; with none the name is empty.
        QAccessibleInterface* cell = table->focusChild();
        EXPECT_TRUE(cell && cell->state().focused);
        return cell ? cell->text(QAccessible::Name) : QString();
    };
    EXPECT_EQ(cursorName(), u"giovedì 1 gennaio 2026, festivo: Capodanno"_s);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    } moves[] = {
        {Qt::Key_Right, Qt::NoModifier, "venerdì 2 gennaio 2026"},
        {Qt::Key_Down, Qt::NoModifier, "venerdì 9 gennaio 2026"},
        {Qt::Key_Up, Qt::NoModifier, "venerdì 2 gennaio 2026"},
        {Qt::Key_End, Qt::NoModifier, "sabato 31 gennaio 2026"},
        {Qt::Key_Home, Qt::NoModifier, "giovedì 1 gennaio 2026, festivo: Capodanno"},
        {Qt::Key_PageDown, Qt::NoModifier, "domenica 1 febbraio 2026"},
        {Qt::Key_Right, Qt::ShiftModifier, "lunedì 2 febbraio 2026"},
    };
    // Right moves one day, Down and Up a week, End and Home to the month's ends, PageDown to the
    // same day next month, Shift+Right extends the selection.
    for (const auto& m : moves) {
        QTest::keyClick(grid, m.key, m.modifiers);
        EXPECT_EQ(cursorName(), QString::fromUtf8(m.name)) << m.key;
    }
    // The Shift range is the table's selection.
    EXPECT_EQ(table->tableInterface()->selectedCellCount(), 2);
    // The selection starts at the first day of the second month, where Shift+Right began.
    EXPECT_TRUE(table->tableInterface()->cellAt(1, 0)->state().selected);

    // A booking on a day changes its name on the grid and on both tiles.
    calendar->setDayText(dayPosition(2, 2), u"Malattia"_s);
    // Booking the cursor's day renames it at once on the grid and on both of its tiles.
    EXPECT_EQ(cursorName(), u"lunedì 2 febbraio 2026, Malattia"_s);
    EXPECT_EQ(accessibleName(calendar->findChild<QWidget*>(u"occFeb_02"_s)), u"lunedì 2 febbraio 2026, Malattia"_s);
    EXPECT_EQ(accessibleName(calendar->findChild<QWidget*>(u"libFeb_02"_s)), u"lunedì 2 febbraio 2026, Malattia"_s);
}

// The overview's cells say whose day it is, which day and what it holds; the cell the
// keyboard moves to is the table's focused cell.
TEST_F(KeyboardAccessTest, TheOverviewNamesItsCells)
{
    test::writePlanner(kCodFisc, 2027, {{u"11/10"_s, u"Ferie"_s}});
    // The fake clock places today in the booked month, so the overview opens on it.
    platform.fakeClock.moment = QDateTime(QDate(2027, 10, 20), QTime(9, 0));
    screens->handOver(screens->frmAvvio(), screens->frmMenuCamere());
    screens->frmMenuCamere()->findChild<QPushButton*>(u"btnRiepilogoAssenze"_s)->click();
    TfrmAssenze* overview = screens->frmAssenze();
    overview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(overview));
    // Waits until the overview has finished loading through the event loop.
    ASSERT_TRUE(eventually([overview] { return !overview->isLoading(); }));
    auto* grid = overview->findChild<QTableView*>(u"grdAssenze"_s);
    QAccessibleInterface* table = accessible(grid);
    ASSERT_NE(table->tableInterface(), nullptr);
    // Row 0 is the only employee; column 0 holds the name and column n the n-th day of the month.
    const auto cell = [table](int column) { return table->tableInterface()->cellAt(0, column)->text(QAccessible::Name); };
    EXPECT_EQ(cell(0), u"Verdi Anna"_s);
    EXPECT_EQ(cell(11), u"Verdi Anna, lunedì 11 ottobre 2027: Ferie"_s);
    EXPECT_EQ(cell(12), u"Verdi Anna, martedì 12 ottobre 2027"_s);
    EXPECT_EQ(cell(4), u"Verdi Anna, lunedì 4 ottobre 2027, festivo: San Francesco d'Assisi"_s);
    // Column 32 follows the 31 days and counts booked working days: the one booking gives 1.
    EXPECT_EQ(cell(32), u"Verdi Anna, giorni lavorativi prenotati nel mese: 1"_s);

    grid->setFocus(Qt::TabFocusReason);
    // The cursor starts on the booked day's cell, so Right lands on the next day.
    grid->setCurrentIndex(grid->model()->index(0, 11));
    QTest::keyClick(grid, Qt::Key_Right);
    ASSERT_NE(table->focusChild(), nullptr);
    EXPECT_EQ(table->focusChild()->text(QAccessible::Name), u"Verdi Anna, martedì 12 ottobre 2027"_s);
    // Tab leaves the grid for the next control.
    QTest::keyClick(grid, Qt::Key_Tab);
    // Tab leaves the grid for btnScadenze, the stop after it in the screen's order.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), u"btnScadenze"_s);
}

} // namespace
