#pragma once
// Small widgets every screen uses: pictures that act as buttons, focus halos and
// plain coloured rectangles.
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QListView>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPushButton;
class QShortcut;

namespace solvanta {

// A picture used as a button: hand cursor, reports presses, releases, clicks and moves.
// It is a button for the keyboard too (a Tab stop; Enter and Space click it) and for screen
// readers, which read its accessible name or else its tooltip (actAsButton).
class PictureButton : public QLabel {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);
    PictureButton(const QString& objectName, const QString& resource, const QRect& geometry,
                  QWidget* parent);
    // Renders an SVG or bitmap resource at the widget's size.
    void setPicture(const QString& resource);
    // What a click does: pressed, released and clicked, in that order.
    Q_INVOKABLE void click();

    // The words drawn in the picture, when it shows some: they give it an Alt key as a text
    // button's caption does (assignMnemonics). The picture cannot underline the letter, so
    // the tooltip tells it on a line of its own.
    void setCaption(const QString& caption) { m_caption = caption; }
    const QString& caption() const { return m_caption; }
    // Alt and the letter click the button while it is shown; a null letter takes the key away.
    void setAltKey(QChar letter);
    QChar altKey() const { return m_altLetter; }

Q_SIGNALS:
    void pressed();
    void released();
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString m_caption;
    QChar m_altLetter;
    QShortcut* m_altKey = nullptr;
};

// A filled rectangle with an optional border (bands, boxes, panels).
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    ShapeWidget(const QString& objectName, const QRect& geometry, QColor fill, QWidget* parent,
                QColor border = Qt::transparent, int radius = 0);
    void setColors(QColor fill, QColor border);
    void setGradient(QColor top, QColor bottom);

Q_SIGNALS:
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QColor m_fill;
    QColor m_fillBottom;
    QColor m_border;
    int m_radius;
};

// Yellow halo behind a field, larger by 4 on every side, visible only while the field has focus.
class HaloWidget : public QWidget {
    Q_OBJECT
public:
    HaloWidget(const QString& objectName, QWidget* field);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The link look of the guide, information and splash screens: Tahoma 14, underlined,
// hand cursor, dark blue; orange while the mouse button is held down on it. A link for
// screen readers, named by its text.
inline const QColor kLinkColor = QColor(0xFF00008B);
inline const QColor kLinkPressedColor = QColor(0xFFFFA500);
PictureButton* linkLabel(const QString& objectName, const QString& text, const QRect& geometry, QWidget* parent);
void setLinkColor(QLabel* link, QColor color);
// Makes the link and its picture act as one link: the link turns orange while either is
// held down, dark blue again on release, and a click runs open. A picture without a name
// of its own is named by the link's text.
void wireLink(PictureButton* link, PictureButton* picture, const std::function<void()>& open);
// The maker's web site, shown on the splash screen and opened from the start menu.
QString makerSiteAddress();

// Font sizes are design pixels, like every position and size on the screens: a size then
// reads the same on every screen and on displays of any resolution setting. Every screen
// font is made here.
QFont designFont(const QString& family, int pixels, bool bold = false);
// Courier New for lists whose lines are columns: falls back to any fixed-pitch font.
QFont fixedPitchFont(int pixels, bool bold = false);
// The font of everything that sets none (plain buttons, drop-down lists, message boxes):
// the system's family at 12 pixels, the size its 9 points have at the design resolution.
void setDefaultFontInDesignPixels();

// The one look of the text buttons of dialogs, at a Verdana size in design pixels.
QString dialogButtonStyle(int pixels = 13);
// A text button in that look, with an optional icon. It is never the dialog's default
// button, so Enter in a field does not press it.
QPushButton* dialogButton(const QString& objectName, const QString& text, const QRect& geometry, QWidget* parent,
                          const QString& icon = {}, int pixels = 13);

// Shows a picture resource in a label at the label's size. The drawing is made when the
// label is first shown: most screens created at start-up are never shown, and drawing
// their pictures would double the start-up time.
void setPictureWhenShown(QLabel* label, const QString& resource);

// A text label in a font, with a style sheet for its colours and the text's alignment.
QLabel* textLabel(const QString& objectName, const QString& text, const QRect& geometry, const QFont& font,
                  const QString& style, Qt::Alignment alignment, QWidget* parent);

// A read-only list of text lines in one fixed-pitch font, every line lineWidth wide (the
// list scrolls sideways) and one text line plus 4 high. The lines are set in one step and
// drawn only when in sight: a list of 100,000 employees holds no item per line. Keyboard,
// mouse, type-ahead and single selection are the list view's own.
class LineList : public QListView {
    Q_OBJECT
public:
    LineList(const QString& objectName, int lineWidth, QWidget* parent);

    // Replaces the lines; nothing is current or selected afterwards.
    void setLines(QStringList lines);
    void clear() { setLines({}); }
    const QStringList& lines() const;
    int count() const { return int(lines().size()); }
    QString line(int row) const { return lines().at(row); }
    QRect lineRect(int row) const;

    // -1 when no line is current.
    int currentRow() const;
    // Makes the line current and the only one selected, and scrolls to it.
    void setCurrentRow(int row);
    // The current line when it is also selected, else empty (a line is never empty).
    QString selectedLine() const;

protected:
    // Reached with Tab, a list without a chosen line chooses its current (or first) line, as
    // the arrows would: the line marked is the line chosen.
    void focusInEvent(QFocusEvent* event) override;
};

// Renders an SVG (or any image) resource to a pixmap of the given size.
QPixmap renderPicture(const QString& resource, QSize size);
// A still picture (logo, title, banner) rendered at the given geometry.
QLabel* pictureLabel(const QString& objectName, const QString& resource, const QRect& geometry, QWidget* parent);

} // namespace solvanta
