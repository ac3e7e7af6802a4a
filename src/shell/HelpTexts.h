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

} // namespace solvanta
