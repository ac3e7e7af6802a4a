#pragma once
// The calendar's keyboard: a focusable layer over the day tiles that draws the day
// cursor and the marked range, and turns keys into cursor moves and requests. Mouse
// events pass through it to the tiles underneath.
#include <QDate>
#include <QPoint>
#include <QWidget>

namespace solvanta {

class DayGrid : public QWidget {
    Q_OBJECT
public:
    // firstTile: top-left of 1 January's tile in the parent; tiles step by pitch.
    DayGrid(QWidget* parent, QPoint firstTile, QSize tile, QSize pitch);

    // Puts the cursor on a day of its year (an invalid date hides it) and drops any range.
    void placeCursor(const QDate& day);
    QDate cursorDay() const { return m_cursor; }
    // The other end of a Shift range; equal to the cursor when no range is marked.
    QDate anchorDay() const { return m_anchor; }
    bool hasRange() const { return m_anchor != m_cursor; }

Q_SIGNALS:
    // Enter or Space: on the cursor's day, or on the marked range.
    void activated();
    // Delete on the cursor's day.
    void deleteRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRect tileRect(const QDate& day) const;

    QPoint m_origin;
    QSize m_tile;
    QSize m_pitch;
    QDate m_cursor;
    QDate m_anchor;
};

} // namespace solvanta
