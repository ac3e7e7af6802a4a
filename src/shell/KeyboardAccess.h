#pragma once
// Keyboard and screen-reader access shared by every screen: the focus ring, the Tab order
// of the layout, the Alt shortcuts of button captions, controls that act on a click as
// buttons do, and the names a screen reader reads. Every window of the program gets the
// window-wide parts through enableKeyboardAccess (the screen bases call it); a screen
// only names what cannot name itself (fields after their captions, lists, pictures).
#include <QList>
#include <QString>

class QLabel;
class QPainter;
class QRectF;
class QWidget;

namespace solvanta {

// How far the ring reaches outside the control it surrounds.
inline constexpr int kFocusRingMargin = 4;
// The ring's look: gold inside a thin dark-blue line, around rect (the ring lies outside it).
// The calendar's day cursor is drawn with it too, so focus looks the same everywhere.
void paintFocusRing(QPainter& painter, const QRectF& rect);

// A caption as a name: without "&", without the trailing ":" and blanks.
QString captionName(const QString& caption);
// Names field after its caption and makes the caption its buddy, so that a screen reader
// reads the caption as the field's label (an "&" in the caption becomes the field's Alt key).
void nameAfterCaption(QWidget* field, QLabel* caption);
// The name and, optionally, the longer description a screen reader reads for control.
void nameControl(QWidget* control, const QString& name, const QString& description = {});

// A control that shows its focus its own way (halo, highlight, the calendar's cursor):
// the ring leaves it alone.
void drawsOwnFocus(QWidget* control);
bool showsOwnFocus(const QWidget* control);

// A widget that acts on a click becomes a button for the keyboard and for screen readers:
// a Tab stop, Enter and Space act as a click (its Q_INVOKABLE click()), and it is exposed as
// a button named by its accessible name, else the first line of its tooltip, else its text.
void actAsButton(QWidget* control);
// The same, exposed as a link (text links that open an address or a document).
void actAsLink(QWidget* control);

// Gives the window the focus ring, and on every showing the Tab order of its layout, Enter
// on push buttons and Alt shortcuts for the captions of its buttons.
void enableKeyboardAccess(QWidget* window);

// What enableKeyboardAccess does on each showing, for the screens' tests.
// The controls Tab visits, in the order of the layout: top to bottom, left to right within a
// row; the controls inside a panel (a drawn box or a group box) stay together, the panel
// taking its place among the others by its own position.
QList<QWidget*> tabStopsInLayoutOrder(QWidget* window);
void orderTabsByLayout(QWidget* window);
// Gives each button caption without "&" the first free letter, word starts first; a caption
// repeated on the window keeps only its first shortcut. Letters already taken are kept.
void assignMnemonics(QWidget* window);

} // namespace solvanta
