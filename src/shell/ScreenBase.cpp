#include "shell/ScreenBase.h"

#include "platform/Platform.h"
#include "shell/Screens.h"

#include <QGridLayout>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace solvanta {

GradientWidget::GradientWidget(QWidget* parent, QColor top, QColor bottom)
    : QWidget(parent)
    , m_top(top)
    , m_bottom(bottom)
{
    setMouseTracking(true);
}

void GradientWidget::setColors(QColor top, QColor bottom)
{
    m_top = top;
    m_bottom = bottom;
    update();
}

void GradientWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, m_top);
    g.setColorAt(1, m_bottom);
    p.fillRect(rect(), g);
}

void GradientWidget::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT mouseMoved();
    QWidget::mouseMoveEvent(event);
}

namespace {

void centreOn(QWidget* window, const QRect& area)
{
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

QRect primaryArea(Screens& screens)
{
    return QRect(QPoint(0, 0), screens.platform().screen().primarySize());
}

} // namespace

NavigationScreen::NavigationScreen(Screens& screens, Style style, const QString& objectName,
                                   const QString& caption, QSize clientSize)
    : QWidget(nullptr, style == Style::Work ? Qt::Window
                                            : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_screens(screens)
    , m_style(style)
    , m_background(new GradientWidget(this))
    , m_panContainer(new QWidget(m_background))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    m_panContainer->setObjectName(QStringLiteral("panContainer"));
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_background);
    auto* inner = new QGridLayout(m_background);
    inner->setContentsMargins(0, 0, 0, 0);
    if (style == Style::Work) {
        m_panContainer->setFixedSize(995, 692);
        inner->addWidget(m_panContainer, 0, 0, Qt::AlignCenter);
        resize(clientSize);
        setMinimumSize(1016, 713);
    } else {
        m_panContainer->setFixedSize(clientSize);
        inner->addWidget(m_panContainer, 0, 0, Qt::AlignCenter);
        setFixedSize(clientSize);
    }
}

void NavigationScreen::present()
{
    if (m_style == Style::Work) {
        showMaximized();
    } else {
        centreOn(this, primaryArea(m_screens));
        show();
    }
    raise();
    activateWindow();
}

DialogScreen::DialogScreen(Screens& screens, QWidget* parent, Style style, const QString& objectName,
                           const QString& caption, QSize clientSize, QColor top, QColor bottom)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_screens(screens)
    , m_style(style)
    , m_background(new GradientWidget(this, top, bottom))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setModal(true);
    m_background->setGeometry(0, 0, clientSize.width(), clientSize.height());
    m_background->lower();
}

void DialogScreen::showEvent(QShowEvent* event)
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    centreOn(this, m_style == Style::OwnedDialog && owner && owner->isVisible() ? owner->frameGeometry()
                                                                               : primaryArea(m_screens));
    QDialog::showEvent(event);
}

void applyProcessFormats()
{
    // Italian: short date dd/MM/yyyy and the decimal comma.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

} // namespace solvanta
