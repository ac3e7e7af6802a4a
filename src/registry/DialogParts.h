#pragma once
// The look shared by the search, attachments and card printing dialogs: rounded
// gradient buttons, captions, white sheets and their pictures.
#include <QString>

class QLabel;
class QPushButton;
class QRect;
class QWidget;

namespace solvanta::dialogparts {

// Registers the pictures of these dialogs (once; the library is static).
void initPictures();

QPushButton* button(const QString& objectName, const QString& text, const QRect& geometry, QWidget* parent);
// A Verdana caption, size in design pixels; bold when asked.
QLabel* caption(
    const QString& text, const QRect& geometry, QWidget* parent, int pixels = 13, bool bold = true);
// A picture of this module's resources (":/registry2/<name>") at the geometry.
QLabel* picture(const QString& objectName, const QString& name, const QRect& geometry, QWidget* parent);
// The resource path of a picture of this module.
QString resource(const QString& name);

} // namespace solvanta::dialogparts
