#include "planner/DayGrid.h"

#include "planner/DayCursor.h"

#include <QKeyEvent>
#include <QPainter>

namespace solvanta {
namespace {

constexpr int kMargin = 5;

bool cursorMoveOf(int key, CursorMove& move)
{
    switch (key) {
    case Qt::Key_Left:
        move = CursorMove::PreviousDay;
        return true;
    case Qt::Key_Right:
        move = CursorMove::NextDay;
        return true;
    case Qt::Key_Up:
        move = CursorMove::PreviousWeek;
        return true;
    case Qt::Key_Down:
        move = CursorMove::NextWeek;
        return true;
    case Qt::Key_Home:
        move = CursorMove::MonthStart;
        return true;
    case Qt::Key_End:
        move = CursorMove::MonthEnd;
        return true;
    case Qt::Key_PageUp:
        move = CursorMove::PreviousMonth;
        return true;
    case Qt::Key_PageDown:
        move = CursorMove::NextMonth;
        return true;
    default:
        return false;
    }
}

} // namespace

DayGrid::DayGrid(QWidget* parent, QPoint firstTile, QSize tile, QSize pitch)
    : QWidget(parent)
    , m_origin(firstTile - QPoint(kMargin, kMargin))
    , m_tile(tile)
    , m_pitch(pitch)
{
    setObjectName(QStringLiteral("grdGiorni"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(QRect(m_origin, QSize(pitch.width() * 30 + tile.width() + 2 * kMargin,
                                      pitch.height() * 11 + tile.height() + 2 * kMargin)));
    raise();
}

void DayGrid::placeCursor(const QDate& day)
{
    m_cursor = day;
    m_anchor = day;
    update();
}

QRect DayGrid::tileRect(const QDate& day) const
{
    return QRect(QPoint(kMargin + m_pitch.width() * (day.day() - 1), kMargin + m_pitch.height() * (day.month() - 1)),
                 m_tile);
}

void DayGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    CursorMove move{};
    if (m_cursor.isValid() && cursorMoveOf(key, move)) {
        const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
        m_cursor = moveDayCursor(m_cursor, move);
        if (!extend)
            m_anchor = m_cursor;
        update();
        event->accept();
        return;
    }
    if (m_cursor.isValid() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        event->accept();
        Q_EMIT activated();
        return;
    }
    if (m_cursor.isValid() && key == Qt::Key_Delete) {
        event->accept();
        Q_EMIT deleteRequested();
        return;
    }
    if (key == Qt::Key_Escape && hasRange()) {
        m_anchor = m_cursor;
        update();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void DayGrid::paintEvent(QPaintEvent*)
{
    if (!m_cursor.isValid())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hasRange()) {
        const QDate first = std::min(m_anchor, m_cursor);
        const QDate last = std::max(m_anchor, m_cursor);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 215, 0, 110));
        for (QDate d = first; d <= last; d = d.addDays(1))
            p.drawRoundedRect(QRectF(tileRect(d)).adjusted(-1, -1, 1, 1), 3, 3);
    }
    // A strong frame while the grid has the keyboard, a thin one otherwise.
    const bool focused = hasFocus();
    const QRectF frame = QRectF(tileRect(m_cursor)).adjusted(-1.5, -1.5, 1.5, 1.5);
    if (focused) {
        p.setPen(QPen(QColor(0xFF, 0xD7, 0x00), 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(frame, 3, 3);
        p.setPen(QPen(QColor(0x10, 0x21, 0x3F), 1));
        p.drawRoundedRect(frame.adjusted(-2, -2, 2, 2), 4, 4);
    } else {
        p.setPen(QPen(QColor(0x10, 0x21, 0x3F), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(frame, 3, 3);
    }
}

void DayGrid::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void DayGrid::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace solvanta
