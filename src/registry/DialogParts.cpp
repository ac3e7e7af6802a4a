/*
 * Builds the widgets shared by the search, attachments and card printing dialogs. Buttons come
 * from the shell's dialogButton, captions get a Verdana font at a design pixel size, and pictures
 * are looked up under the registry2 resource prefix only after that resource set has been
 * registered.
 */
#include "registry/DialogParts.h"

#include "shell/Widgets.h"

#include <QLabel>
#include <QPushButton>

// Resources of a static library must be registered by name from the global namespace.
static int registerRegistry2Resources()
{
    Q_INIT_RESOURCE(registry2);
    return 0;
}

namespace solvanta::dialogparts {
namespace {


} // namespace

void initPictures()
{
    // A function-local static runs the registration once, on the first call, however many pictures
    // are built afterwards.
    static const int registered = registerRegistry2Resources();
    Q_UNUSED(registered);
}

QString resource(const QString& name)
{
    return QStringLiteral(":/registry2/") + name;
}

QPushButton* button(const QString& objectName, const QString& text, const QRect& geometry, QWidget* parent)
{
    return dialogButton(objectName, text, geometry, parent);
}

QLabel* caption(const QString& text, const QRect& geometry, QWidget* parent, int pixels, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    label->setFont(designFont(QStringLiteral("Verdana"), pixels, bold));
    return label;
}

QLabel* picture(const QString& objectName, const QString& name, const QRect& geometry, QWidget* parent)
{
    initPictures();
    return pictureLabel(objectName, resource(name), geometry, parent);
}

} // namespace solvanta::dialogparts
