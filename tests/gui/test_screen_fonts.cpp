// Every screen gives its font sizes in pixels, so a size means the same on every screen
// whatever the display's resolution. With SOLVANTA_SHOTS set to a folder, each screen is
// also saved there as PNG, to compare the look before and after a change.
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "planner/TfrmAnteprimaPlanning.h"
#include "planner/TfrmAssenze.h"
#include "planner/TfrmFestivita.h"
#include "planner/TfrmScadenze.h"
#include "planner/TfrmGiorno.h"
#include "planner/TfrmIntervallo.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "planner/TfrmRiepPrenotazioni.h"
#include "planner/TfrmStampaPlanning.h"
#include "registry/TfrmAllegaCartella.h"
#include "registry/TfrmAnteprimaDipendenti.h"
#include "registry/TfrmDipendenti.h"
#include "registry/TfrmSlideshow_Dipendenti.h"
#include "registry/TfrmStampaDipendenti.h"
#include "registry/TfrmTrovaDipendenti.h"
#include "registry/TfrmWebCam.h"
#include "registry/TfrmZoom.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmBackup.h"
#include "shell/TfrmServer.h"
#include "shell/TfrmCambiaPassword.h"
#include "shell/TfrmCartellaDati.h"
#include "shell/TfrmGuida.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmPassword.h"
#include "shell/TfrmSplash.h"
#include "support/FakePlatform.h"
#include "worklog/TfrmLavori_Svolti.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <functional>
#include <memory>

using namespace solvanta;

namespace {

// Does nothing unless SOLVANTA_SHOTS names a folder; the picture of the widget goes there as
// screen_<name>.png, so the case "planner" gives screen_planner.png. The result of mkpath and save
// is not checked, so a picture that cannot be written never fails the test.
void saveShot(QWidget* widget, const QString& name)
{
    const QString folder = qEnvironmentVariable("SOLVANTA_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(QStringLiteral("screen_") + name + QStringLiteral(".png")));
}

// The widgets of screen whose font, their own, inherited or the default, has a size in points.
QStringList sizedInPoints(QWidget* screen)
{
    // findChildren searches all descendants, not only direct children; the screen itself is put
    // first so that its own font is checked as well.
    QList<QWidget*> widgets = screen->findChildren<QWidget*>();
    widgets.prepend(screen);
    QStringList found;
    for (QWidget* w : widgets) {
        // Polishing applies the style and any style sheet before the font is read, so a size set
        // there is the one tested and not the font from before polishing.
        w->ensurePolished();
        const QFont font = w->font();
        // QFont reports -1 for the pixel size when its size was given in points; each such widget
        // is listed as name, family and point size, for example "lblTitolo (Arial 10pt)", with the
        // class name used when the widget has no object name.
        if (font.pixelSize() == -1)
            found.append(QStringLiteral("%1 (%2 %3pt)")
                             .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                            : w->objectName(),
                                  font.family())
                             .arg(font.pointSizeF()));
    }
    // An empty list means every widget of the screen has a pixel size.
    return found;
}

// The fixture's platform and screens set supply every screen fetched below.
class ScreenFontsTest : public test::ScreensTest {};

TEST_F(ScreenFontsTest, EveryScreenGivesItsFontSizesInPixels)
{
    // Screens of the set are owned by it; the dialogs built per showing are owned here.
    std::vector<std::unique_ptr<QWidget>> owned;
    // Takes ownership of a dialog built for this test and hands the same pointer back, so a case
    // can build and return it in one expression; the dialogs are deleted when owned goes out of
    // scope at the end of the test.
    auto own = [&owned](QWidget* w) {
        owned.emplace_back(w);
        return w;
    };
    // Each case pairs the name used in failure traces and picture files with a getter that is only
    // called inside the loop, so every screen is built or fetched when its turn comes.
    const struct {
        const char* name;
        std::function<QWidget*()> get;
    } cases[] = {
        {"data_folder", [&]() -> QWidget* { return own(new TfrmCartellaDati(platform, QStringLiteral("/tmp"))); }},
        {"login", [&]() -> QWidget* { return screens->frmPassword(); }},
        {"password_change", [&]() -> QWidget* { return screens->frmCambiaPassword(); }},
        {"start_menu", [&]() -> QWidget* { return screens->frmAvvio(); }},
        {"splash", [&]() -> QWidget* { return screens->frmSplash(); }},
        {"guide", [&]() -> QWidget* { return screens->frmGuida(); }},
        {"information", [&]() -> QWidget* { return screens->frmInfo(); }},
        {"copies", [&]() -> QWidget* { return own(new TfrmBackup(*screens)); }},
        {"server", [&]() -> QWidget* { return own(new TfrmServer(*screens, nullptr)); }},
        {"card", [&]() -> QWidget* { return screens->frmDipendenti(); }},
        {"search", [&]() -> QWidget* { return screens->frmTrovaDipendenti(); }},
        {"attachments", [&]() -> QWidget* { return screens->frmAllegaCartella(); }},
        {"webcam", [&]() -> QWidget* { return screens->frmWebCam(); }},
        {"zoom", [&]() -> QWidget* { return screens->frmZoom(); }},
        {"slideshow", [&]() -> QWidget* { return screens->frmSlideshow_Dipendenti(); }},
        {"card_print", [&]() -> QWidget* { return screens->frmStampaDipendenti(); }},
        {"card_preview", [&]() -> QWidget* { return screens->frmAnteprimaDipendenti(); }},
        {"tax_code", [&]() -> QWidget* { return screens->frmCodFisc(); }},
        {"iban", [&]() -> QWidget* { return screens->frmIban(); }},
        {"vat_number", [&]() -> QWidget* { return screens->frmPartitaIva(); }},
        {"work_log", [&]() -> QWidget* { return screens->frmLavori_Svolti(); }},
        {"planner_selection", [&]() -> QWidget* { return screens->frmMenuCamere(); }},
        {"planner", [&]() -> QWidget* { return screens->frmPlanning(); }},
        {"day", [&]() -> QWidget* { return screens->frmGiorno(); }},
        {"interval", [&]() -> QWidget* { return screens->frmIntervallo(); }},
        {"planner_print", [&]() -> QWidget* { return screens->frmStampaPlanning(); }},
        {"planner_preview", [&]() -> QWidget* { return screens->frmAnteprimaPlanning(); }},
        {"summary", [&]() -> QWidget* { return screens->frmRiepPrenotazioni(); }},
        {"absences", [&]() -> QWidget* { return screens->frmAssenze(); }},
        {"closures", [&]() -> QWidget* { return own(new TfrmFestivita(*screens, nullptr, 2024)); }},
        {"deadlines", [&]() -> QWidget* { return own(new TfrmScadenze(*screens, nullptr)); }},
    };
    for (const auto& c : cases) {
        // Any failure inside this iteration is reported with the case name, so the screen at fault
        // is known.
        SCOPED_TRACE(c.name);
        QWidget* screen = c.get();
        // ASSERT stops the whole test at the first screen that cannot be had, leaving the later
        // cases unchecked.
        ASSERT_NE(screen, nullptr);
        screen->show();
        // Processing events after show lets the screen lay itself out and be painted before its
        // fonts are read and its picture is grabbed.
        QApplication::processEvents();
        const QStringList inPoints = sizedInPoints(screen);
        EXPECT_TRUE(inPoints.isEmpty()) << inPoints.join(QStringLiteral(", ")).toStdString();
        saveShot(screen, QString::fromLatin1(c.name));
        // The screen is hidden again before the next case shows its own.
        screen->hide();
    }
}

} // namespace
