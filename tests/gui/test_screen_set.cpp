// The screen set: start-up builds the login screen and sets the process-wide formats;
// every other screen is built once, on its first access, and kept.
#include "app/ScreenSet.h"
#include "planner/TfrmAssenze.h"
#include "planner/TfrmGiorno.h"
#include "planner/TfrmMenuCamere.h"
#include "planner/TfrmPlanning.h"
#include "registry/TfrmDipendenti.h"
#include "shell/Screens.h"
#include "shell/TfrmAvvio.h"
#include "shell/TfrmCambiaPassword.h"
#include "support/FakePlatform.h"
#include "worklog/TfrmLavori_Svolti.h"

#include <QApplication>
#include <QLocale>
#include <QWidget>

#include <functional>

using namespace solvanta;

namespace {

// Collects the object names of the top-level widgets whose names start with "frm". Widgets without
// that prefix are ignored.
QStringList builtScreens()
{
    QStringList names;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName().startsWith(QStringLiteral("frm")))
            names.append(w->objectName());
    }
    // Sorted so the comparisons below do not depend on the order Qt lists its top-level widgets
    // in.
    names.sort();
    return names;
}

class LazyScreenSet : public test::ScreensTest {
protected:
    // A fresh start-up, with the formats of the process not yet set.
    void startUp()
    {
        // Destroys the fixture's own screen set first, so its screens leave the top-level list
        // before the emptiness check.
        screens.reset();
        // Puts the process default back to the C locale. The Italian checks can then only pass if
        // the new ScreenSet sets the formats itself.
        QLocale::setDefault(QLocale::c());
        // A fatal assertion in this helper ends only startUp; the calling test carries on.
        ASSERT_TRUE(builtScreens().isEmpty());
        screens = std::make_unique<solvanta::ScreenSet>(platform);
    }
};

TEST_F(LazyScreenSet, StartUpBuildsTheLoginAndSetsTheProcessFormatsFirst)
{
    startUp();
    EXPECT_EQ(builtScreens(), QStringList{QStringLiteral("frmPassword")});
    EXPECT_EQ(QLocale().language(), QLocale::Italian);
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
}

TEST_F(LazyScreenSet, EachScreenIsBuiltOnceOnItsFirstAccess)
{
    // Each case pairs the object name the screen must carry with the accessor that builds or
    // returns it.
    const struct {
        const char* name;
        std::function<QWidget*(Screens&)> get;
    } cases[] = {
        {"frmAvvio", [](Screens& s) -> QWidget* { return s.frmAvvio(); }},
        {"frmCambiaPassword", [](Screens& s) -> QWidget* { return s.frmCambiaPassword(); }},
        {"frmDipendenti", [](Screens& s) -> QWidget* { return s.frmDipendenti(); }},
        {"frmMenuCamere", [](Screens& s) -> QWidget* { return s.frmMenuCamere(); }},
        {"frmPlanning", [](Screens& s) -> QWidget* { return s.frmPlanning(); }},
        {"frmGiorno", [](Screens& s) -> QWidget* { return s.frmGiorno(); }},
        {"frmAssenze", [](Screens& s) -> QWidget* { return s.frmAssenze(); }},
        {"frmLavori_Svolti", [](Screens& s) -> QWidget* { return s.frmLavori_Svolti(); }},
    };
    startUp();
    QStringList expected{QStringLiteral("frmPassword")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first access must create the screen, which then shows up among the top-level
        // widgets.
        QWidget* first = c.get(*screens);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->objectName(), QLatin1String(c.name));
        // A second access must hand back the same pointer, not build a second screen.
        EXPECT_EQ(c.get(*screens), first);
        // The expected list grows by one name per case, so a screen that built another as a side
        // effect would make the comparison fail.
        expected.append(QLatin1String(c.name));
        expected.sort();
        EXPECT_EQ(builtScreens(), expected);
    }
}

} // namespace
