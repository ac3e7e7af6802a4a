#include "shell/KeyboardAccess.h"

#include "shell/EventHook.h"
#include "shell/FieldBehaviour.h"
#include "shell/Widgets.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace solvanta {
namespace {

const char* const kRoleProperty = "solvantaAccessibleRole";
// Set on controls that act on a click (a press action); a role alone names what a widget is.
const char* const kActsProperty = "solvantaActsOnClick";
const char* const kOwnFocusProperty = "solvantaOwnFocus";
const char* const kEnterPressesProperty = "solvantaEnterPresses";
// The caption with the letter this file gave it, to take it back when what is shown changes.
const char* const kGivenCaptionProperty = "solvantaGivenCaption";
const char* const kWatchedProperty = "solvantaShortcutsWatched";

const QColor kRingGold(0xFF, 0xD7, 0x00);
const QColor kRingNavy(0x10, 0x21, 0x3F);

// "&&" stays a literal "&"; a single "&" marks the shortcut letter and is dropped.
QString withoutAmpersands(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (i + 1 < text.size())
                out.append(text.at(i + 1));
            ++i;
            continue;
        }
        out.append(text.at(i));
    }
    return out;
}

// The letter a caption's "&" marks, lower case; a null character when it has none.
QChar mnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&') {
            ++i;
            continue;
        }
        return text.at(i + 1).toLower();
    }
    return {};
}

// A widget acting on a click, seen by screen readers as a button (or link) with a name.
class ClickableAccessible : public QAccessibleWidget {
public:
    ClickableAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        const QString tip = widget()->toolTip().section(u'\n', 0, 0).trimmed();
        if (!tip.isEmpty())
            return tip;
        if (const auto* label = qobject_cast<const QLabel*>(widget()))
            return withoutAmpersands(label->text()).trimmed();
        return {};
    }

    // Read each time: the toolkit may make the interface while the widget is still being built.
    QAccessible::Role role() const override
    {
        return QAccessible::Role(widget()->property(kRoleProperty).toInt());
    }

    QStringList actionNames() const override
    {
        QStringList names{pressAction()};
        names.append(QAccessibleWidget::actionNames());
        return names;
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        const auto* picture = qobject_cast<const PictureButton*>(widget());
        if (action == pressAction() && picture && !picture->altKey().isNull())
            return {QStringLiteral("Alt+") + picture->altKey().toUpper()};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Queued as a button's own press is: a dialog opened by the click must not keep the
        // assistive technology's call waiting until it closes.
        if (widget()->isEnabled())
            QMetaObject::invokeMethod(widget(), "click", Qt::QueuedConnection);
    }
};

QAccessibleInterface* clickableFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(kRoleProperty);
    if (!role.isValid())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!object->property(kActsProperty).toBool())
        return new QAccessibleWidget(widget, QAccessible::Role(role.toInt()));
    return new ClickableAccessible(widget, QAccessible::Role(role.toInt()));
}

void installClickableFactory()
{
    // Once per process, like the resources of a static library.
    static const bool installed = [] {
        QAccessible::installFactory(clickableFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void makeClickable(QWidget* control, QAccessible::Role role)
{
    installClickableFactory();
    const bool hooked = control->property(kActsProperty).toBool();
    control->setProperty(kRoleProperty, int(role));
    control->setProperty(kActsProperty, true);
    control->setFocusPolicy(Qt::TabFocus);
    if (hooked)
        return;
    new EventHook(control, [control](QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        const bool acts = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        if (!acts || (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        if (!key->isAutoRepeat())
            QMetaObject::invokeMethod(control, "click");
        return true;
    });
}

// The ring itself: a transparent sibling laid over the control it surrounds.
class RingWidget : public QWidget {
public:
    explicit RingWidget(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        paintFocusRing(p, QRectF(rect()).adjusted(kFocusRingMargin, kFocusRingMargin, -kFocusRingMargin,
                                                  -kFocusRingMargin));
    }
};

// Follows the focus inside one window and keeps the ring around the focused control.
class FocusRing : public QObject {
public:
    explicit FocusRing(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("focusRingFollower"));
        connect(qobject_cast<QApplication*>(QCoreApplication::instance()), &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { follow(now); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_target) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange:
                place();
                break;
            default:
                break;
            }
        }
        return false;
    }

private:
    // The control the ring goes round: a composite control rather than its inner field.
    static QWidget* ringTarget(QWidget* focused)
    {
        QWidget* target = focused;
        while (target->parentWidget() && !target->isWindow() && target->parentWidget()->focusProxy() == target)
            target = target->parentWidget();
        return target;
    }

    void follow(QWidget* now)
    {
        QWidget* target = nullptr;
        if (now && now->window() == m_window) {
            target = ringTarget(now);
            if (target->isWindow() || showsOwnFocus(target) || showsOwnFocus(now))
                target = nullptr;
        }
        if (m_target)
            m_target->removeEventFilter(this);
        m_target = target;
        if (m_target)
            m_target->installEventFilter(this);
        place();
    }

    void place()
    {
        if (!m_target || !m_target->isVisible() || !m_target->parentWidget()) {
            if (m_ring)
                m_ring->hide();
            return;
        }
        if (!m_ring)
            m_ring = new RingWidget(m_target->parentWidget());
        else if (m_ring->parentWidget() != m_target->parentWidget())
            m_ring->setParent(m_target->parentWidget());
        // A control at the edge of its panel gets the ring along the panel's edge, over its own
        // border, rather than a ring cut off.
        m_ring->setGeometry(
            m_target->geometry().adjusted(-kFocusRingMargin, -kFocusRingMargin, kFocusRingMargin, kFocusRingMargin)
            & m_target->parentWidget()->rect());
        m_ring->raise();
        m_ring->show();
        m_ring->update();
    }

    QWidget* m_window;
    QPointer<QWidget> m_target;
    // Owned by the parent of the control it surrounds.
    QPointer<RingWidget> m_ring;
};

bool isPanel(const QWidget* widget)
{
    return qobject_cast<const ShapeWidget*>(widget) || qobject_cast<const QGroupBox*>(widget);
}

void collectTabStops(QWidget* parent, QList<QWidget*>& stops)
{
    for (QObject* child : parent->children()) {
        if (!child->isWidgetType())
            continue;
        auto* widget = static_cast<QWidget*>(child);
        if (widget->isWindow())
            continue;
        // A control is one stop: its inner parts (a list's scroll bars, a drop-down's
        // field) are its own business.
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy())
            stops.append(widget);
        else
            collectTabStops(widget, stops);
    }
}

// A stop or a panel holding stops, placed in the window's coordinates.
struct Item {
    QWidget* widget = nullptr;
    QRect rect;
    std::vector<Item*> items;
    bool holdsStops = false;
    bool isStop = false;
};

QRect rectIn(const QWidget* window, const QWidget* widget)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

qint64 area(const QRect& r)
{
    return qint64(r.width()) * r.height();
}

// The smallest panel around rect that the widget belongs with: the panel's parent holds
// the widget, so a panel of another page of the window never takes it.
Item* panelAround(std::vector<Item>& panels, const QWidget* widget, const QRect& rect, const Item* self)
{
    Item* best = nullptr;
    for (Item& panel : panels) {
        if (&panel == self || panel.widget == widget || widget->isAncestorOf(panel.widget))
            continue;
        QWidget* holder = panel.widget->parentWidget();
        if (!holder || !holder->isAncestorOf(widget) || !panel.rect.contains(rect))
            continue;
        // A drawn box gathers what lies on it; any other widget only what it holds (pages of a
        // window lie one over the other).
        if (!isPanel(panel.widget) && !panel.widget->isAncestorOf(widget))
            continue;
        // Equal boxes nest by parentage only, never both ways.
        if (self && area(panel.rect) == area(rect) && !panel.widget->isAncestorOf(widget))
            continue;
        if (!best || area(panel.rect) < area(best->rect))
            best = &panel;
    }
    return best;
}

void flatten(std::vector<Item*> items, QList<QWidget*>& out)
{
    std::erase_if(items, [](const Item* item) { return !item->holdsStops; });
    std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) {
        return a->rect.top() != b->rect.top() ? a->rect.top() < b->rect.top() : a->rect.left() < b->rect.left();
    });
    // Rows: an item whose top lies above the bottom of the row so far belongs to that row.
    std::size_t start = 0;
    while (start < items.size()) {
        std::size_t end = start + 1;
        int bottom = items[start]->rect.bottom();
        while (end < items.size() && items[end]->rect.top() < bottom) {
            bottom = std::max(bottom, items[end]->rect.bottom());
            ++end;
        }
        std::stable_sort(items.begin() + std::ptrdiff_t(start), items.begin() + std::ptrdiff_t(end),
                         [](const Item* a, const Item* b) { return a->rect.left() < b->rect.left(); });
        for (std::size_t i = start; i < end; ++i) {
            if (items[i]->isStop)
                out.append(items[i]->widget);
            else
                flatten(items[i]->items, out);
        }
        start = end;
    }
}

void pressButtonsOnEnter(QWidget* window)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button))
            continue;
        if (button->property(kEnterPressesProperty).toBool())
            continue;
        button->setProperty(kEnterPressesProperty, true);
        pressOnEnter(button);
    }
}

// Pages of a window shown in turn change which buttons are on the screen: their letters are
// given again, once the change is over.
void watchShownButtons(QWidget* window)
{
    for (QWidget* button : window->findChildren<QWidget*>()) {
        const auto* picture = qobject_cast<PictureButton*>(button);
        if (!qobject_cast<QAbstractButton*>(button) && !(picture && !picture->caption().isEmpty()))
            continue;
        if (button->property(kWatchedProperty).toBool())
            continue;
        button->setProperty(kWatchedProperty, true);
        new EventHook(button, [window](QEvent* e) {
            const bool shownOrHidden = e->type() == QEvent::Show || e->type() == QEvent::Hide
                                    || e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent;
            if (shownOrHidden && !window->property(kWatchedProperty).toBool()) {
                window->setProperty(kWatchedProperty, true);
                QTimer::singleShot(0, window, [window] {
                    window->setProperty(kWatchedProperty, false);
                    assignMnemonics(window);
                });
            }
            return false;
        });
    }
}

} // namespace

void paintFocusRing(QPainter& painter, const QRectF& rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kRingGold, 3));
    painter.drawRoundedRect(rect.adjusted(-1.5, -1.5, 1.5, 1.5), 3, 3);
    painter.setPen(QPen(kRingNavy, 1));
    painter.drawRoundedRect(rect.adjusted(-3.5, -3.5, 3.5, 3.5), 4, 4);
    painter.restore();
}

QString captionName(const QString& caption)
{
    QString name = withoutAmpersands(caption).trimmed();
    while (name.endsWith(u':'))
        name = name.chopped(1).trimmed();
    return name;
}

void nameAfterCaption(QWidget* field, QLabel* caption)
{
    caption->setBuddy(field);
    field->setAccessibleName(captionName(caption->text()));
}

void nameControl(QWidget* control, const QString& name, const QString& description)
{
    control->setAccessibleName(name);
    if (!description.isEmpty())
        control->setAccessibleDescription(description);
}

void drawsOwnFocus(QWidget* control)
{
    control->setProperty(kOwnFocusProperty, true);
}

bool showsOwnFocus(const QWidget* control)
{
    return control->property(kOwnFocusProperty).toBool();
}

void actAsButton(QWidget* control)
{
    makeClickable(control, QAccessible::Button);
}

void actAsLink(QWidget* control)
{
    makeClickable(control, QAccessible::Link);
}

void enableKeyboardAccess(QWidget* window)
{
    // A screen that is a plain widget would be a mere "filler" to screen readers: it is a window.
    if (!qobject_cast<QDialog*>(window)) {
        installClickableFactory();
        window->setProperty(kRoleProperty, int(QAccessible::Window));
    }
    new FocusRing(window);
    new EventHook(window, [window](QEvent* e) {
        // Before the screen's own show handler, which puts the focus somewhere.
        if (e->type() == QEvent::Show && !e->spontaneous()) {
            orderTabsByLayout(window);
            pressButtonsOnEnter(window);
            assignMnemonics(window);
            watchShownButtons(window);
        }
        return false;
    });
}

QList<QWidget*> tabStopsInLayoutOrder(QWidget* window)
{
    QList<QWidget*> stops;
    collectTabStops(window, stops);
    // Drawn boxes and group boxes, and the widgets that hold stops (pages of the window
    // shown one at a time keep their stops apart).
    QSet<QWidget*> holders;
    for (QWidget* stop : std::as_const(stops)) {
        for (QWidget* up = stop->parentWidget(); up && up != window; up = up->parentWidget())
            holders.insert(up);
    }
    std::vector<Item> panels;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if ((isPanel(widget) || holders.contains(widget)) && !widget->isWindow())
            panels.push_back(Item{widget, rectIn(window, widget), {}, false});
    }
    std::vector<Item> leaves;
    leaves.reserve(std::size_t(stops.size()));
    for (QWidget* stop : std::as_const(stops))
        leaves.push_back(Item{stop, rectIn(window, stop), {}, true, true});

    Item root;
    for (Item& panel : panels) {
        Item* around = panelAround(panels, panel.widget, panel.rect, &panel);
        (around ? around : &root)->items.push_back(&panel);
    }
    for (Item& leaf : leaves) {
        Item* around = panelAround(panels, leaf.widget, leaf.rect, nullptr);
        for (Item* holder = around; holder; holder = panelAround(panels, holder->widget, holder->rect, holder))
            holder->holdsStops = true;
        (around ? around : &root)->items.push_back(&leaf);
    }
    QList<QWidget*> ordered;
    flatten(root.items, ordered);
    return ordered;
}

void orderTabsByLayout(QWidget* window)
{
    const QList<QWidget*> stops = tabStopsInLayoutOrder(window);
    for (qsizetype i = 0; i + 1 < stops.size(); ++i)
        QWidget::setTabOrder(stops.at(i), stops.at(i + 1));
}

void assignMnemonics(QWidget* window)
{
    // Letters given here are given again on every change of what is shown; a letter the
    // screen wrote into a caption is the screen's own and stays. Pictures that show words
    // take part with those words.
    QList<QWidget*> captioned;
    const auto take = [&captioned](QWidget* w) {
        const auto* picture = qobject_cast<PictureButton*>(w);
        if ((qobject_cast<QAbstractButton*>(w) || (picture && !picture->caption().isEmpty())) && !captioned.contains(w))
            captioned.append(w);
    };
    for (QWidget* stop : tabStopsInLayoutOrder(window))
        take(stop);
    for (QWidget* w : window->findChildren<QWidget*>())
        take(w);

    QSet<QChar> used;
    for (QWidget* w : std::as_const(captioned)) {
        if (auto* picture = qobject_cast<PictureButton*>(w)) {
            picture->setAltKey({});
            continue;
        }
        auto* button = static_cast<QAbstractButton*>(w);
        const QVariant given = button->property(kGivenCaptionProperty);
        if (given.isValid() && button->text() == given.toString()) {
            button->setText(withoutAmpersands(given.toString()));
            button->setProperty(kGivenCaptionProperty, QVariant());
        }
        const QChar letter = mnemonicOf(button->text());
        if (!letter.isNull() && button->isVisibleTo(window))
            used.insert(letter);
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() && label->isVisibleTo(window) && !mnemonicOf(label->text()).isNull())
            used.insert(mnemonicOf(label->text()));
    }
    for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
        if (group->isVisibleTo(window) && !mnemonicOf(group->title()).isNull())
            used.insert(mnemonicOf(group->title()));
    }
    const auto isFree = [&used](QChar c) {
        return c.unicode() < 128 && c.isLetterOrNumber() && !used.contains(c.toLower());
    };
    for (QWidget* w : std::as_const(captioned)) {
        auto* picture = qobject_cast<PictureButton*>(w);
        const QString caption = picture ? picture->caption() : static_cast<QAbstractButton*>(w)->text();
        if (caption.isEmpty() || caption.contains(u'&') || !w->isVisibleTo(window))
            continue;
        qsizetype chosen = -1;
        // Word starts first, then any letter.
        for (qsizetype i = 0; i < caption.size() && chosen < 0; ++i) {
            if ((i == 0 || !caption.at(i - 1).isLetterOrNumber()) && isFree(caption.at(i)))
                chosen = i;
        }
        for (qsizetype i = 0; i < caption.size() && chosen < 0; ++i) {
            if (isFree(caption.at(i)))
                chosen = i;
        }
        if (chosen < 0)
            continue;
        used.insert(caption.at(chosen).toLower());
        if (picture) {
            picture->setAltKey(caption.at(chosen).toLower());
            continue;
        }
        auto* button = static_cast<QAbstractButton*>(w);
        const QString marked = caption.left(chosen) + u'&' + caption.mid(chosen);
        button->setText(marked);
        button->setProperty(kGivenCaptionProperty, marked);
    }
}

} // namespace solvanta
