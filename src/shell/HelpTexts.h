#pragma once
// The help topics of the guide screen: a title and paragraphs separated by an empty
// line. The start-menu topic holds the other two topics' paragraphs in the middle.
#include <QString>
#include <QStringList>

namespace solvanta {

enum class HelpTopic {
    Overview, // start menu: "Uno sguardo a Solvanta"
    Registry, // employee card: "App Anagrafica Virudadezo"
    Planner,  // planner selection and calendar: "App Marvento"
};

QString helpTitle(HelpTopic topic);
QStringList helpParagraphs(HelpTopic topic);
// The paragraphs joined by "\r\n\r\n", without a final line break.
QString helpText(HelpTopic topic);

// A section of the printed guide (Guida.pdf) that is not one of the screen's topics.
struct GuideSection {
    QString title;
    QStringList paragraphs;
};
// The month overview of absences, its closures and exports.
GuideSection absenceGuideSection();
// What the printed guide adds to the planner topic: the leave balance and the keyboard.
QStringList plannerGuideParagraphs();

} // namespace solvanta
