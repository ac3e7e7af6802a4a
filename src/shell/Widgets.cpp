/*
 * Provides the shared widgets and helpers of the screens: pictures rendered only when first shown,
 * a read-only list view backed by a string model, clickable picture labels with optional Alt
 * shortcuts, link styling that joins a text link and its picture, pixel-sized fonts, and painted
 * rectangles and focus halos. A resource path goes through setPictureWhenShown, which either
 * renders at once or parks a PendingPicture filter that renders on the label's first Show event.
 * PictureButton emits pressed, released and clicked both from mouse events and from click(), and
 * shortcuts and wireLink rely on that order.
 */
#include "shell/Widgets.h"

#include "shell/KeyboardAccess.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QIcon>
#include <QStyledItemDelegate>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QSvgRenderer>

namespace solvanta {

QPixmap renderPicture(const QString& resource, QSize size)
{
    // The SVG renderer draws over the whole transparent pixmap, stretching the drawing to the
    // requested size. Other images are scaled to the size without keeping their aspect ratio.
    if (resource.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(resource);
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        renderer.render(&p);
        return pixmap;
    }
    return QPixmap(resource).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

namespace {

// Draws the pending picture on the label's first Show event, then removes itself.
class PendingPicture : public QObject {
public:
    // Parented to the label, so it dies with the label even if no Show event ever arrives.
    PendingPicture(QLabel* label, const QString& resource)
        : QObject(label)
        , m_label(label)
        , m_resource(resource)
    {
        label->installEventFilter(this);
    }
    void setResource(const QString& resource) { m_resource = resource; }

protected:
    // Returns false so the Show event still reaches the label. The size is read at show time, so a
    // geometry set after creation is honoured. deleteLater is used because the object is still
    // inside its own filter call.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            m_label->setPixmap(renderPicture(m_resource, m_label->size()));
            m_label->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    QLabel* m_label;
    QString m_resource;
};

} // namespace

namespace {

class FixedLineDelegate : public QStyledItemDelegate {
public:
    FixedLineDelegate(int width, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_width(width)
    {
    }
    // Every row gets the fixed width and the font's line height plus 4. A font height of 14 gives
    // 18-pixel rows, and uniform item sizes let the view reuse that for every row.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return QSize(m_width, option.fontMetrics.height() + 4);
    }

private:
    int m_width;
};

// The lines of a LineList, shown and never edited.
class LineModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // A flat list: only the invalid root index has rows.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(m_lines.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only display and accessible text are answered; decoration, tooltip and edit roles get an
        // empty QVariant.
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return {};
        return m_lines.at(index.row());
    }
    void setLines(QStringList lines)
    {
        // The reset tells the view that every row changed, which also drops the current index and
        // the selection.
        beginResetModel();
        m_lines = std::move(lines);
        endResetModel();
    }
    const QStringList& lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace

LineList::LineList(const QString& objectName, int lineWidth, QWidget* parent)
    : QListView(parent)
{
    setObjectName(objectName);
    // The model and the delegate are children of the view. setLines and lines cast model() to
    // LineModel, so the model must never be replaced.
    setModel(new LineModel(this));
    setUniformItemSizes(true);
    setItemDelegate(new FixedLineDelegate(lineWidth, this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void LineList::setLines(QStringList lines)
{
    static_cast<LineModel*>(model())->setLines(std::move(lines));
}

const QStringList& LineList::lines() const
{
    return static_cast<const LineModel*>(model())->lines();
}

QRect LineList::lineRect(int row) const
{
    // A row out of range gives an invalid index, and visualRect of that is an empty rectangle.
    return visualRect(model()->index(row, 0));
}

int LineList::currentRow() const
{
    return currentIndex().row();
}

void LineList::setCurrentRow(int row)
{
    const QModelIndex index = model()->index(row, 0);
    // ClearAndSelect drops any other selection, so this row becomes the only one selected.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

QString LineList::selectedLine() const
{
    const QModelIndex index = currentIndex();
    // A row can be current without being selected, so both are checked. With row 3 current but
    // unselected, the result is empty.
    return index.isValid() && selectionModel()->isSelected(index) ? lines().at(index.row()) : QString();
}

void LineList::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    // Only Tab and Shift+Tab count, because a mouse click already selects what it hits. With no
    // current row, currentRow is -1 and max picks row 0; otherwise the current row becomes
    // selected.
    const bool byKeyboard = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byKeyboard && count() > 0 && selectedLine().isEmpty())
        setCurrentRow(std::max(currentRow(), 0));
}

void setPictureWhenShown(QLabel* label, const QString& resource)
{
    // A label already on screen is drawn at once at its present size.
    if (label->isVisible()) {
        label->setPixmap(renderPicture(resource, label->size()));
        return;
    }
    // Not findChild: without a meta-object of its own, every child object would match.
    for (QObject* child : label->children()) {
        // A label has at most one PendingPicture. A second call before the first show only swaps
        // the resource, so the last resource wins.
        if (auto* pending = dynamic_cast<PendingPicture*>(child)) {
            pending->setResource(resource);
            return;
        }
    }
    new PendingPicture(label, resource);
}

QLabel* pictureLabel(const QString& objectName, const QString& resource, const QRect& geometry, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    setPictureWhenShown(label, resource);
    return label;
}

QLabel* textLabel(const QString& objectName, const QString& text, const QRect& geometry, const QFont& font,
                  const QString& style, Qt::Alignment alignment, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(geometry);
    label->setFont(font);
    label->setStyleSheet(style);
    label->setAlignment(alignment);
    return label;
}

PictureButton* linkLabel(const QString& objectName, const QString& text, const QRect& geometry, QWidget* parent)
{
    // An empty resource means no picture is drawn, so only the text shows.
    auto* link = new PictureButton(objectName, QString(), geometry, parent);
    QFont font = designFont(QStringLiteral("Tahoma"), 14);
    font.setUnderline(true);
    link->setFont(font);
    link->setText(text);
    link->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setLinkColor(link, kLinkColor);
    actAsLink(link);
    // The caption repeats the text so the link takes an Alt key the way text captions do.
    link->setCaption(text);
    return link;
}

void setLinkColor(QLabel* link, QColor color)
{
    // Only WindowText changes, the role QLabel draws its text with; the other roles stay as
    // inherited.
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, color);
    link->setPalette(palette);
}

void wireLink(PictureButton* link, PictureButton* picture, const std::function<void()>& open)
{
    // A picture that already has a name or a tooltip keeps it.
    if (picture->accessibleName().isEmpty() && picture->toolTip().isEmpty())
        picture->setAccessibleName(link->text());
    // The context object is link, so every connection ends when the link is destroyed. open is
    // copied into each click lambda.
    for (PictureButton* part : {link, picture}) {
        QObject::connect(part, &PictureButton::pressed, link, [link] { setLinkColor(link, kLinkPressedColor); });
        QObject::connect(part, &PictureButton::released, link, [link] { setLinkColor(link, kLinkColor); });
        QObject::connect(part, &PictureButton::clicked, link, [link, open] {
            setLinkColor(link, kLinkColor);
            open();
        });
    }
}

QString makerSiteAddress()
{
    return QStringLiteral("https://www.solvanta.it");
}

QFont designFont(const QString& family, int pixels, bool bold)
{
    QFont font(family);
    // setPixelSize fixes the height in pixels, independent of the screen's dots per inch.
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QFont fixedPitchFont(int pixels, bool bold)
{
    QFont font = designFont(QStringLiteral("Courier New"), pixels, bold);
    // The style hint lets font matching pick another fixed-pitch family when Courier New is
    // missing.
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

void setDefaultFontInDesignPixels()
{
    QFont font = QApplication::font();
    font.setPixelSize(12);
    QApplication::setFont(font);
}

QString dialogButtonStyle(int pixels)
{
    // %1 is the only placeholder and takes pixels, so the default 13 gives font-size: 13px.
    return QStringLiteral(
               "QPushButton { color: #1F3A5A; font-family: Verdana; font-size: %1px; font-weight: bold;"
               " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF, stop:1 #DCE6F0);"
               " border: 1px solid #7F9DB9; border-radius: 6px; padding: 3px 10px; }"
               "QPushButton:hover { border-color: #4682B4; background: #FFFFFF; }"
               "QPushButton:pressed { background: #C8D6E3; }"
               "QPushButton:focus { border: 2px solid #4682B4; }"
               "QPushButton:disabled { color: #9AA8B6; background: #EEF2F6; border-color: #C3CFDB; }")
        .arg(pixels);
}

QPushButton* dialogButton(const QString& objectName, const QString& text, const QRect& geometry, QWidget* parent,
                          const QString& icon, int pixels)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setGeometry(geometry);
    button->setStyleSheet(dialogButtonStyle(pixels));
    button->setCursor(Qt::PointingHandCursor);
    // With an empty icon path, the button gets no icon and keeps the style's icon size.
    if (!icon.isEmpty()) {
        button->setIcon(QIcon(icon));
        button->setIconSize(QSize(18, 18));
    }
    // Never the dialog's default button: Enter in a field does not press it.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

PictureButton::PictureButton(QWidget* parent)
    : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    // Mouse tracking delivers move events with no button held, so mouseMoved also reports
    // hovering.
    setMouseTracking(true);
    actAsButton(this);
}

PictureButton::PictureButton(const QString& objectName, const QString& resource, const QRect& geometry,
                             QWidget* parent)
    : PictureButton(parent)
{
    setObjectName(objectName);
    setGeometry(geometry);
    if (!resource.isEmpty())
        setPicture(resource);
}

void PictureButton::setPicture(const QString& resource)
{
    setPictureWhenShown(this, resource);
}

void PictureButton::click()
{
    // A disabled button does nothing from its Alt key or a screen reader's press either.
    if (!isEnabled())
        return;
    // The same sequence a left click inside the button produces, so wireLink's colour handlers run
    // for keyboard and accessibility clicks too.
    Q_EMIT pressed();
    Q_EMIT released();
    Q_EMIT clicked();
}

void PictureButton::setAltKey(QChar letter)
{
    // Any earlier Alt+ line is dropped first, so a new letter replaces the line instead of adding
    // one: "Apri\nAlt+A" with 'B' becomes "Apri\nAlt+B".
    QStringList tip = toolTip().split(u'\n');
    tip.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("Alt+")); });
    m_altLetter = letter;
    if (letter.isNull()) {
        // A null letter deletes the shortcut; a later letter then creates a new one.
        delete m_altKey;
        m_altKey = nullptr;
    } else {
        if (!m_altKey) {
            // Parented to the button: the key works only while the button is shown and enabled.
            m_altKey = new QShortcut(this);
            connect(m_altKey, &QShortcut::activated, this, &PictureButton::click);
        }
        // The upper-case letter's code matches Qt::Key_A to Qt::Key_Z for A to Z.
        m_altKey->setKey(QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.toUpper().unicode()))));
        tip.append(QStringLiteral("Alt+") + letter.toUpper());
    }
    // An empty tooltip splits into one empty line. Removing it keeps the result from starting with
    // a newline.
    tip.removeAll(QString());
    setToolTip(tip.join(u'\n'));
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    // Only the left button emits; every button still passes on to QLabel.
    if (event->button() == Qt::LeftButton)
        Q_EMIT pressed();
    QLabel::mousePressEvent(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        Q_EMIT released();
        // A release outside the widget emits released without clicked, so dragging off cancels the
        // click.
        if (rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void PictureButton::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT mouseMoved();
    QLabel::mouseMoveEvent(event);
}

ShapeWidget::ShapeWidget(const QString& objectName, const QRect& geometry, QColor fill, QWidget* parent,
                         QColor border, int radius)
    : QWidget(parent)
    , m_fill(fill)
    , m_fillBottom(fill)
    , m_border(border)
    , m_radius(radius)
{
    setObjectName(objectName);
    setGeometry(geometry);
    setMouseTracking(true);
}

void ShapeWidget::setColors(QColor fill, QColor border)
{
    // One fill sets both gradient ends alike, which paints a flat colour.
    m_fill = m_fillBottom = fill;
    m_border = border;
    update();
}

void ShapeWidget::setGradient(QColor top, QColor bottom)
{
    m_fill = top;
    m_fillBottom = bottom;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Antialiasing is used only for rounded corners, so square edges stay sharp.
    p.setRenderHint(QPainter::Antialiasing, m_radius > 0);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, m_fill);
    g.setColorAt(1, m_fillBottom);
    p.setBrush(g);
    // A fully transparent border, the default, draws no outline at all.
    p.setPen(m_border.alpha() ? QPen(m_border, 1) : Qt::NoPen);
    // Inset by half a pixel so a 1-pixel pen covers whole pixels. On a 340×40 widget the outline
    // runs from 0.5 to 339.5 across.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_radius > 0)
        p.drawRoundedRect(r, m_radius, m_radius);
    else
        p.drawRect(r);
}

void ShapeWidget::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT mouseMoved();
    QWidget::mouseMoveEvent(event);
}

HaloWidget::HaloWidget(const QString& objectName, QWidget* field)
    : QWidget(field->parentWidget())
{
    setObjectName(objectName);
    setGeometry(field->geometry().adjusted(-4, -4, 4, 4));
    // Clicks pass through to what lies beneath, the halo never takes focus, and it starts hidden
    // until shown from outside.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // Stacked just below the field, so only the outer 4-pixel ring shows around it.
    stackUnder(field);
}

void HaloWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient border(0, 0, 0, height());
    border.setColorAt(0, QColor(0xFFFFFF00));
    border.setColorAt(1, QColor(0xFFFFFFFF));
    p.setPen(QPen(QBrush(border), 2));
    p.setBrush(QColor(0xFFFFFF00));
    // The 2-pixel pen is inset by 1 so the whole stroke stays inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
}

} // namespace solvanta
