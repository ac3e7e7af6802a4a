/*
 * Supplies the window frames that screens build on: a widget that paints a vertical two-colour
 * gradient, a navigation window, and a modal dialog with a gradient backdrop. A navigation window
 * either centres a fixed panel in a resizable gradient or is fixed to its panel's size. While a
 * dialog is shown, an application-wide filter turns Escape into a click on the first usable button
 * of the dialog's escape list. The filter is installed in showEvent and removed in hideEvent, and
 * both window kinds centre themselves by their frame geometry.
 */
#include "shell/ScreenBase.h"

#include "platform/Platform.h"
#include "shell/KeyboardAccess.h"
#include "shell/Screens.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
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
    // Mouse tracking makes mouseMoveEvent, and so mouseMoved, fire on plain hovering, not only
    // while a mouse button is held.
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
    // The gradient runs from y 0 to the current height, so it stretches with every resize: the top
    // colour at the top edge, the bottom colour at the bottom edge.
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
    // Frame geometry includes the title bar and borders, so the whole window, not just its client
    // area, is centred on the area.
    QRect frame = window->frameGeometry();
    frame.moveCenter(area.center());
    window->move(frame.topLeft());
}

QRect primaryArea(Screens& screens)
{
    return QRect(QPoint(0, 0), screens.platform().screen().primarySize());
}

// Watches the whole application while its dialog is shown: an application filter runs
// before the filters of the focused field, so no field can swallow or reinterpret Escape.
class EscapeKey : public QObject {
public:
    explicit EscapeKey(DialogScreen* dialog)
        : QObject(dialog)
        , m_dialog(dialog)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        // Escape in a message box or drop-down list on top belongs to that window.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_dialog)
            return false;
        // The event is consumed even when no escape button is usable, so Escape never reaches the
        // focused field while it belongs to the dialog.
        m_dialog->pressEscapeButton();
        return true;
    }

private:
    DialogScreen* m_dialog;
};

} // namespace

// A work screen gets a normal window frame; the dialog style, through CustomizeWindowHint with
// only WindowTitleHint, gets a title bar without the usual window buttons.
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
    // The outer grid makes the background fill the window; the inner grid centres the panel in it,
    // so a work window larger than the panel shows gradient all round.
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
    enableKeyboardAccess(this);
}

void NavigationScreen::present()
{
    if (m_style == Style::Work) {
        showMaximized();
    } else {
        centreOn(this, primaryArea(m_screens));
        show();
    }
    // Brings the screen to the front and gives it focus, also when it was already visible.
    raise();
    activateWindow();
}

DialogScreen::DialogScreen(Screens& screens, QWidget* parent, Style style, const QString& objectName,
                           const QString& caption, QSize clientSize, QColor top, QColor bottom)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_screens(screens)
    , m_style(style)
    , m_background(new GradientWidget(this, top, bottom))
    , m_escapeKey(new EscapeKey(this))
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(clientSize);
    setModal(true);
    // The background is in no layout, so it is sized to the whole client area by hand, which the
    // fixed size keeps valid; lower() keeps it beneath every sibling control.
    m_background->setGeometry(0, 0, clientSize.width(), clientSize.height());
    m_background->lower();
    enableKeyboardAccess(this);
}

void DialogScreen::showEvent(QShowEvent* event)
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    // An owned dialog centres on its owner's window only while that window is visible; otherwise,
    // and for the plain dialog style, it centres on the primary screen.
    centreOn(this, m_style == Style::OwnedDialog && owner && owner->isVisible() ? owner->frameGeometry()
                                                                               : primaryArea(m_screens));
    // The filter sits on the application only while the dialog is shown; hideEvent removes it, so
    // a hidden dialog never takes Escape.
    QCoreApplication::instance()->installEventFilter(m_escapeKey);
    QDialog::showEvent(event);
}

void DialogScreen::hideEvent(QHideEvent* event)
{
    QCoreApplication::instance()->removeEventFilter(m_escapeKey);
    QDialog::hideEvent(event);
}

void DialogScreen::setEscapeButtons(const QList<QWidget*>& buttons)
{
    m_escapeButtons.clear();
    // Kept as guarded pointers in the given order: a button deleted later reads as null and is
    // skipped, and the order decides which button Escape presses.
    for (QWidget* button : buttons)
        m_escapeButtons.append(button);
}

bool DialogScreen::pressEscapeButton()
{
    for (const QPointer<QWidget>& button : std::as_const(m_escapeButtons)) {
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        // A QAbstractButton is clicked as a user would click it; any other control has its clicked
        // signal invoked by name.
        if (auto* pushable = qobject_cast<QAbstractButton*>(button.data()))
            pushable->click();
        else
            QMetaObject::invokeMethod(button.data(), "clicked");
        return true;
    }
    return false;
}

void applyProcessFormats()
{
    // Makes Italian (Italy) the default locale of every QLocale() made from now on; that
    // locale's short date is dd/MM/yyyy and its decimal separator the comma.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

} // namespace solvanta
