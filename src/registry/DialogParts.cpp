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

const QString kButtonStyle
    = QStringLiteral("QPushButton { color: #1F3A5A; font-family: Verdana; font-size: 10pt; font-weight: bold;"
                     " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #DCE6F0);"
                     " border: 1px solid #7F9DB9; border-radius: 6px; padding: 3px 8px; }"
                     "QPushButton:hover { border-color: #4682B4; background: #FFFFFF; }"
                     "QPushButton:pressed { background: #C8D6E3; }"
                     "QPushButton:focus { border: 2px solid #4682B4; }"
                     "QPushButton:disabled { color: #9AA8B6; background: #EEF2F6; border-color: #C3CFDB; }");

} // namespace

void initPictures()
{
    static const int registered = registerRegistry2Resources();
    Q_UNUSED(registered);
}

QString resource(const QString& name)
{
    return QStringLiteral(":/registry2/") + name;
}

QPushButton* button(const QString& objectName, const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setGeometry(geometry);
    b->setStyleSheet(kButtonStyle);
    b->setCursor(Qt::PointingHandCursor);
    b->setAutoDefault(false);
    return b;
}

QLabel* caption(const QString& text, const QRect& geometry, QWidget* parent, int pointSize, bool bold)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(geometry);
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

QLabel* picture(const QString& objectName, const QString& name, const QRect& geometry, QWidget* parent)
{
    initPictures();
    return pictureLabel(objectName, resource(name), geometry, parent);
}

} // namespace solvanta::dialogparts
