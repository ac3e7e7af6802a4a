// Escape, screen by screen: in a dialog it presses the one button it stands for (or
// nothing), before any filter of the focused field sees it; navigation screens ignore it.
#include "checks/TfrmCodFisc.h"
#include "checks/TfrmIban.h"
#include "checks/TfrmPartitaIva.h"
#include "planner/TfrmGiorno.h"
#include "planner/TfrmIntervallo.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "planner/TfrmRiepPrenotazioni.h"
#include "planner/TfrmScadenze.h"
#include "planner/TfrmAssenze.h"
#include "registry/TfrmAllegaCartella.h"
#include "registry/TfrmDipendenti.h"
#include "registry/TfrmSlideshow_Dipendenti.h"
#include "registry/TfrmTrovaDipendenti.h"
#include "registry/TfrmWebCam.h"
#include "registry/TfrmZoom.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmGuida.h"
#include "shell/TfrmInfo.h"
#include "shell/TfrmServer.h"
#include "shell/TfrmPassword.h"
#include "shell/TfrmSplash.h"
#include "support/FakePlatform.h"
#include "worklog/TfrmLavori_Svolti.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QTest>

#include <functional>
#include <memory>

using namespace solvanta;
using namespace Qt::StringLiterals;

namespace {

// Counts the Escape presses that reach the field it watches.
class EscapeWitness : public QObject {
public:
    // Raised once for each Escape key press that reaches the watched object. The dialog test
    // expects it to stay zero, so a count above zero means the field's filters saw the key.
    int seen = 0;

protected:
    // Returning false passes every event on to the watched object, so the witness only observes
    // and never changes what the field does.
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only the press counts, not the release, so one keyClick adds at most one.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            ++seen;
        return false;
    }
};

// Names of the buttons clicked in a window while it is watched.
void watchClicks(QWidget& window, QStringList& clicked)
{
    // Connects the buttons present at the time of the call, in click order by objectName; buttons
    // created afterwards are not recorded. The window is the connection context, so the lambdas
    // stop firing once the window is destroyed.
    for (auto* button : window.findChildren<QAbstractButton*>())
        QObject::connect(button, &QAbstractButton::clicked, &window,
                         [&clicked, button] { clicked.append(button->objectName()); });
}

class EscapeKey : public test::ScreensTest {
protected:
    // Sends Escape to the focused control of the window (or the window itself).
    static void pressEscape(QWidget& window, EscapeWitness* witness = nullptr)
    {
        // Falls back to the window itself when no child has focus, so the key is always delivered
        // somewhere.
        QWidget* target = window.focusWidget() ? window.focusWidget() : &window;
        // The witness goes on the very widget that receives the key, so it watches the focused
        // field rather than the dialog.
        if (witness)
            target->installEventFilter(witness);
        // Sends a press and then a release to the target.
        QTest::keyClick(target, Qt::Key_Escape);
    }
};

// The fake platform's runModal hands the shown dialog to onModal, and every step of a case happens
// inside that callback. The checks after runModal only judge what the callback recorded.
TEST_F(EscapeKey, InADialogPressesTheButtonItStandsForBeforeTheFieldSeesIt)
{
    using Make = std::function<std::unique_ptr<QDialog>(Screens&)>;
    const struct {
        const char* dialog;
        Make make;
        // Brings the dialog to the view the case is about.
        std::function<void(QDialog&)> prepare;
        const char* button; // "" when Escape stands for nothing
        // Whether the dialog must be hidden right after Escape; every case here expects it to
        // close.
        bool closes;
    } cases[] = {
        {"day", [](Screens& s) { return std::make_unique<TfrmGiorno>(s, s.frmPlanning()); }, {}, "btnAnnulla", true},
        {"interval", [](Screens& s) { return std::make_unique<TfrmIntervallo>(s, s.frmPlanning()); }, {},
         "btnAnnulla", true},
        {"tax code", [](Screens& s) { return std::make_unique<TfrmCodFisc>(s, s.frmDipendenti()); }, {}, "btnChiudi",
         true},
        {"VAT number", [](Screens& s) { return std::make_unique<TfrmPartitaIva>(s, s.frmDipendenti()); }, {},
         "btnChiudi", true},
        {"IBAN", [](Screens& s) { return std::make_unique<TfrmIban>(s, s.frmDipendenti()); }, {}, "btnChiudi", true},
        {"guide", [](Screens& s) { return std::make_unique<TfrmGuida>(s, s.frmAvvio()); }, {}, "btnChiudi", true},
        {"server", [](Screens& s) { return std::make_unique<TfrmServer>(s, s.frmPassword()); }, {}, "btnAnnulla", true},
        {"information", [](Screens& s) { return std::make_unique<TfrmInfo>(s, s.frmAvvio()); }, {}, "btnChiudi",
         true},
        {"splash", [](Screens& s) { return std::make_unique<TfrmSplash>(s, s.frmAvvio()); }, {}, "btnChiudi", true},
        {"search", [](Screens& s) { return std::make_unique<TfrmTrovaDipendenti>(s, s.frmDipendenti()); }, {},
         "btnAnnulla", true},
        {"attachments", [](Screens& s) { return std::make_unique<TfrmAllegaCartella>(s, s.frmDipendenti()); }, {},
         "btnAnnulla", true},
        {"summary", [](Screens& s) { return std::make_unique<TfrmRiepPrenotazioni>(s, s.frmPlanning()); }, {},
         "btnChiudi", true},
        {"leave deadlines", [](Screens& s) { return std::make_unique<TfrmScadenze>(s, s.frmAssenze()); }, {},
         "btnChiudi", true},
        {"webcam", [](Screens& s) { return std::make_unique<TfrmWebCam>(s, s.frmDipendenti()); }, {}, "btnClose",
         true},
        {"work log", [](Screens& s) { return std::make_unique<TfrmLavori_Svolti>(s, s.frmDipendenti()); }, {},
         "btnChiudi", true},
        {"work log entry",
         [](Screens& s) { return std::make_unique<TfrmLavori_Svolti>(s, s.frmDipendenti()); },
         [](QDialog& d) { d.findChild<QAbstractButton*>(u"btnAggiungi"_s)->click(); }, "cmdClose", true},
        // The picture viewers have no button: a click on the picture closes them, and so does Escape.
        {"zoom", [](Screens& s) { return std::make_unique<TfrmZoom>(s, s.frmDipendenti()); }, {}, "", true},
        {"slideshow", [](Screens& s) { return std::make_unique<TfrmSlideshow_Dipendenti>(s, s.frmDipendenti()); },
         {}, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        // A fresh dialog for each case, so state from one case cannot carry into the next.
        auto dialog = c.make(*screens);
        QStringList clicked;
        EscapeWitness witness;
        // Starts true so that a case whose callback never ran fails the closing check instead of
        // passing silently.
        bool visibleAfter = true;
        // Replaced for each case. The lambda captures this iteration's locals by reference, and
        // they outlive the runModal call that uses them.
        platform.fakeDialogs.onModal = [&](QDialog& d) {
            // prepare runs before watchClicks, so a button it clicks, such as btnAggiungi, is not
            // counted, while the controls it brings up are watched.
            if (c.prepare)
                c.prepare(d);
            watchClicks(d, clicked);
            pressEscape(d, &witness);
            visibleAfter = d.isVisible();
        };
        screens->platform().dialogs().runModal(*dialog);
        // An empty name expects no click at all; any other name expects exactly that one button,
        // clicked once.
        EXPECT_EQ(clicked, c.button[0] ? QStringList{QString::fromLatin1(c.button)} : QStringList{});
        EXPECT_EQ(visibleAfter, !c.closes);
        // Zero proves the focused field's filters never saw the Escape.
        EXPECT_EQ(witness.seen, 0);
    }
}

// With its button disabled, Escape neither clicks it nor closes the day dialog.
TEST_F(EscapeKey, StandsForNothingWhileItsButtonCannotBePressed)
{
    TfrmGiorno dialog(*screens, screens->frmPlanning());
    QStringList clicked;
    // Starts false so a callback that never ran fails the visibility check.
    bool visibleAfter = false;
    platform.fakeDialogs.onModal = [&](QDialog& d) {
        watchClicks(d, clicked);
        // Disabled after watchClicks, so the button stays connected and any click would still show
        // up in clicked.
        d.findChild<QAbstractButton*>(u"btnAnnulla"_s)->setEnabled(false);
        pressEscape(d);
        visibleAfter = d.isVisible();
    };
    screens->platform().dialogs().runModal(dialog);
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_TRUE(visibleAfter);
}

TEST_F(EscapeKey, NavigationScreensIgnoreIt)
{
    const struct {
        const char* screen;
        std::function<QWidget*(Screens&)> get;
    } cases[] = {
        {"login", [](Screens& s) -> QWidget* { return s.frmPassword(); }},
        {"start menu", [](Screens& s) -> QWidget* { return s.frmAvvio(); }},
        {"card", [](Screens& s) -> QWidget* { return s.frmDipendenti(); }},
        {"planner selection", [](Screens& s) -> QWidget* { return s.frmMenuCamere(); }},
        {"calendar", [](Screens& s) -> QWidget* { return s.frmPlanning(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        QWidget* screen = c.get(*screens);
        // Shown first, so the later visibility check measures only what Escape did.
        screen->show();
        QStringList clicked;
        watchClicks(*screen, clicked);
        // No witness here: navigation screens may let the focused field see the key, as long as
        // nothing happens.
        pressEscape(*screen);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_TRUE(clicked.isEmpty());
        // A screen that stays visible does not rule out Escape ending the program, so that is
        // checked on its own.
        EXPECT_FALSE(screens->programEnded());
        // Hidden again so the next case starts with only its own screen shown.
        screen->hide();
    }
}

} // namespace
