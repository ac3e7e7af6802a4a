/*
 * Draws the calendar's day cursor and Shift range over the tiles, and exposes the year's days to
 * screen readers. DayGrid keeps a cursor date and an anchor date. Keys pass through cursorMoveOf
 * and moveDayCursor; Shift leaves the anchor in place so that a range forms. A factory, installed
 * once, gives the grid a DayGridAccessible: a 12 by 31 table whose per-day DayCellAccessible
 * objects are created on first request, cached by day of year and dropped when the year changes.
 * Cells read the cursor, anchor and day names back from the grid through a QPointer. Their child
 * index, day of year minus one, matches the events sent by announceCursor and dayChanged.
 */
#include "planner/DayGrid.h"

#include "planner/AbsenceMonth.h"
#include "planner/DayCursor.h"
#include "shell/KeyboardAccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace solvanta {
namespace {

// Space around the tiles, so that range fills grown by 1 px and cursor frames grown by 1.5 px stay
// inside the widget.
constexpr int kMargin = 5;

// One day of the grid for screen readers: a cell in the month's row and the day's column.
class DayCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // One day as a table cell; it holds only a date and a guarded pointer, and reads everything
    // else from the grid on request.
    DayCellAccessible(DayGrid* grid, const QDate& day)
        : m_grid(grid)
        , m_day(day)
    {
    }

    // Becomes invalid once the grid is gone or shows another year.
    bool isValid() const override { return m_grid && m_grid->year() == m_day.year(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_grid ? m_grid->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_grid); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        // Only the name is given, and it comes from the grid's day namer, so it follows the
        // calendar's current content.
        return t == QAccessible::Name && m_grid ? m_grid->dayName(m_day) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!m_grid)
            return {};
        const QRect tile = m_grid->tileRect(m_day);
        return QRect(m_grid->mapToGlobal(tile.topLeft()), tile.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        state.selectable = true;
        if (!m_grid)
            return state;
        state.focused = m_grid->hasFocus() && m_grid->cursorDay() == m_day;
        state.selected = isSelected();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    int columnExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    // Column is the day minus one and row is the month minus one: 5 March is row 2, column 4.
    int columnIndex() const override { return m_day.day() - 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int rowIndex() const override { return m_day.month() - 1; }
    // Inclusive between cursor and anchor in either order; with no range only the cursor's day is
    // selected.
    bool isSelected() const override
    {
        if (!m_grid || !m_grid->cursorDay().isValid())
            return false;
        const QDate first = std::min(m_grid->cursorDay(), m_grid->anchorDay());
        const QDate last = std::max(m_grid->cursorDay(), m_grid->anchorDay());
        return m_day >= first && m_day <= last;
    }
    QAccessibleInterface* table() const override { return parent(); }

    const QDate& day() const { return m_day; }

private:
    // A QPointer, so it becomes null when the grid is destroyed and the checks above return empty
    // values.
    QPointer<DayGrid> m_grid;
    QDate m_day;
};

// The grid for screen readers: a table of twelve months by 31 days whose cells are the
// days of the year.
class DayGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit DayGridAccessible(DayGrid* grid)
        : QAccessibleWidget(grid, QAccessible::Table)
    {
    }
    // Deletes the registered cell interfaces along with the table.
    ~DayGridAccessible() override { dropCells(); }

    // Zero before any cursor has set a year; otherwise 365 or 366.
    int childCount() const override { return year() ? QDate(year(), 1, 1).daysInYear() : 0; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Child i is 1 January plus i days, the inverse of indexOfChild.
        return cell(QDate(year(), 1, 1).addDays(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only cells whose parent is this table are counted.
        if (!child || child->role() != QAccessible::Cell || child->parent() != this)
            return -1;
        return static_cast<const DayCellAccessible*>(child)->day().dayOfYear() - 1;
    }
    // A linear scan of the year's tiles in grid coordinates; gaps between tiles hit no cell.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = grid()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            const QDate day = QDate(year(), 1, 1).addDays(i);
            if (grid()->tileRect(day).contains(at))
                return cell(day);
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return grid()->hasFocus() && grid()->cursorDay().isValid() ? cell(grid()->cursorDay()) : nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // Impossible dates such as row 1, column 29 (30 February) or 31 April give no cell.
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QDate day(year(), row + 1, column + 1);
        return day.isValid() ? cell(day) : nullptr;
    }
    int columnCount() const override { return 31; }
    int rowCount() const override { return 12; }
    QString columnDescription(int column) const override { return QString::number(column + 1); }
    QString rowDescription(int row) const override { return monthTitle(row + 1); }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    // One cell per day from the earlier to the later end of the range; a single cell when no range
    // is marked.
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        const QDate cursor = grid()->cursorDay();
        if (!cursor.isValid())
            return cells;
        for (QDate d = std::min(cursor, grid()->anchorDay()); d <= std::max(cursor, grid()->anchorDay()); d = d.addDays(1))
            cells.append(cell(d));
        return cells;
    }
    // Whole rows and columns are never selected, only runs of days.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    DayGrid* grid() const { return static_cast<DayGrid*>(widget()); }
    int year() const { return grid()->year(); }

    // One interface per day, kept while the year is shown: screen readers hold on to them.
    QAccessibleInterface* cell(const QDate& day) const
    {
        // Any request for another year first drops every cached cell, so only the current year's
        // cells stay registered.
        if (m_cellsYear != day.year()) {
            dropCells();
            m_cellsYear = day.year();
        }
        const auto found = m_cells.constFind(day.dayOfYear());
        if (found != m_cells.constEnd())
            return QAccessible::accessibleInterface(found.value());
        auto* made = new DayCellAccessible(grid(), day);
        m_cells.insert(day.dayOfYear(), QAccessible::registerAccessibleInterface(made));
        return made;
    }
    // Unregisters and deletes each cached interface; const because cell() calls it from const
    // overrides.
    void dropCells() const
    {
        for (QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    // Maps day of year to the registered id; mutable because cells are made on demand from const
    // methods.
    mutable QHash<int, QAccessible::Id> m_cells;
    mutable int m_cellsYear = 0;
};

// Matched by the qualified class name that Q_OBJECT records; any other object returns null so
// other factories can handle it.
QAccessibleInterface* dayGridFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("solvanta::DayGrid") && object && object->isWidgetType())
        return new DayGridAccessible(static_cast<DayGrid*>(object));
    return nullptr;
}

// Returns true and sets move for the eight navigation keys; for any other key it returns false and
// leaves move untouched.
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

// The widget starts kMargin above and left of 1 January's tile. The width covers 30 pitches plus
// one tile for 31 days; the height covers 11 pitches plus one tile for 12 months. For example,
// pitch 20 and tile 18 give 600 + 18 + 10 = 628 px.
DayGrid::DayGrid(QWidget* parent, QPoint firstTile, QSize tile, QSize pitch)
    : QWidget(parent)
    , m_origin(firstTile - QPoint(kMargin, kMargin))
    , m_tile(tile)
    , m_pitch(pitch)
{
    setObjectName(QStringLiteral("grdGiorni"));
    setFocusPolicy(Qt::StrongFocus);
    // The cursor is its focus mark: no ring round the whole grid.
    drawsOwnFocus(this);
    // A function-local static, so the factory is installed on the first grid only.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(dayGridFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Clicks reach the tiles below, the tiles show through, and raise keeps this layer above them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(QRect(m_origin, QSize(pitch.width() * 30 + tile.width() + 2 * kMargin,
                                      pitch.height() * 11 + tile.height() + 2 * kMargin)));
    raise();
}

// Cursor and anchor are set together, dropping any range. An invalid day hides the cursor but
// keeps the last year.
void DayGrid::placeCursor(const QDate& day)
{
    m_cursor = day;
    m_anchor = day;
    if (day.isValid())
        m_year = day.year();
    update();
    announceCursor();
}

void DayGrid::announceCursor()
{
    if (!QAccessible::isActive() || !hasFocus() || !m_cursor.isValid())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    // The child index equals day of year minus one, the same index DayGridAccessible::child uses.
    event.setChild(m_cursor.dayOfYear() - 1);
    QAccessible::updateAccessibility(&event);
}

void DayGrid::dayChanged(const QDate& day)
{
    // Days outside the shown year have no cell, so no event is sent for them.
    if (!QAccessible::isActive() || !day.isValid() || day.year() != m_year)
        return;
    QAccessibleEvent event(this, QAccessible::NameChanged);
    event.setChild(day.dayOfYear() - 1);
    QAccessible::updateAccessibility(&event);
}

QRect DayGrid::tileRect(const QDate& day) const
{
    // Example with pitch 20 by 30: 5 March lies at x = 5 + 20·4 = 85, y = 5 + 30·2 = 65.
    return QRect(QPoint(kMargin + m_pitch.width() * (day.day() - 1), kMargin + m_pitch.height() * (day.month() - 1)),
                 m_tile);
}

void DayGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    CursorMove move{};
    // Navigation needs a visible cursor. moveDayCursor keeps the cursor inside the year; without
    // Shift the anchor follows and any range is dropped.
    if (m_cursor.isValid() && cursorMoveOf(key, move)) {
        const bool extend = event->modifiers().testFlag(Qt::ShiftModifier);
        m_cursor = moveDayCursor(m_cursor, move);
        if (!extend)
            m_anchor = m_cursor;
        update();
        announceCursor();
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
    // Escape is taken only to collapse a range; otherwise it goes to the base class and on to the
    // parent.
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
    // Nothing is drawn without a cursor, not even a range.
    if (!m_cursor.isValid())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Each day of the range gets a half-transparent gold fill, grown 1 px beyond its tile.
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
    // Used only for the dashed frame drawn when the grid lacks focus.
    const QRectF frame = QRectF(tileRect(m_cursor)).adjusted(-1.5, -1.5, 1.5, 1.5);
    if (focused) {
        paintFocusRing(p, tileRect(m_cursor));
    } else {
        p.setPen(QPen(QColor(0x10, 0x21, 0x3F), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(frame, 3, 3);
    }
}

void DayGrid::focusInEvent(QFocusEvent* event)
{
    // Repainted so the cursor frame switches from dashed to the focus ring.
    update();
    QWidget::focusInEvent(event);
    // After the grid's own focus news, which the toolkit sends once this returns.
    QTimer::singleShot(0, this, &DayGrid::announceCursor);
}

void DayGrid::focusOutEvent(QFocusEvent* event)
{
    // Repainted so the focus ring gives way to the dashed frame.
    update();
    QWidget::focusOutEvent(event);
}

} // namespace solvanta
