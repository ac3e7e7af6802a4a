#pragma once
// The calendar's keyboard: a focusable layer over the day tiles that draws the day
// cursor and the marked range, and turns keys into cursor moves and requests. Mouse
// events pass through it to the tiles underneath. Screen readers see it as a table of the
// year's days (a row per month), each day named by the calendar, and hear the day the
// cursor moves to.
#include <QDate>
#include <QPoint>
#include <QWidget>

#include <functional>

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
    // The year of the days, taken from the last cursor placed; 0 before any.
    int year() const { return m_year; }

    // What a screen reader reads for a day (the calendar's own words for it).
    void setDayNamer(std::function<QString(const QDate&)> namer) { m_namer = std::move(namer); }
    QString dayName(const QDate& day) const { return m_namer ? m_namer(day) : QString(); }
    // Tells screen readers that what a day holds has changed.
    void dayChanged(const QDate& day);
    // Where a day's tile lies, in the grid's coordinates.
    QRect tileRect(const QDate& day) const;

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
    // Tells screen readers which day the cursor is on, while the grid has the keyboard.
    void announceCursor();

    QPoint m_origin;
    QSize m_tile;
    QSize m_pitch;
    QDate m_cursor;
    QDate m_anchor;
    int m_year = 0;
    std::function<QString(const QDate&)> m_namer;
};

} // namespace solvanta
