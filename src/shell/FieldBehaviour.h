#pragma once
// The behaviours fields share across screens. Each attach* call installs one helper
// object owned by the field, so the behaviour lives exactly as long as the field.
#include <QList>
#include <QString>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QWidget;

namespace solvanta {

namespace platform {
class Messages;
class Clipboard;
} // namespace platform

class HaloWidget;
class LineList;

// Light fill and sky-blue border; yellow fill while the field has focus (no focus ring).
void attachBackgroundHighlight(QWidget* field);
// Creates the halo (objectName haloName) behind the field and shows it only while focused
// (no focus ring).
HaloWidget* attachHalo(QWidget* field, const QString& haloName);
// Enter moves the focus to target and does nothing else.
void setEnterChain(QWidget* field, QWidget* target);
// Enter on the focused button presses it, as Space does. Buttons are never a dialog's
// default, so this is the only way Enter presses one.
void pressOnEnter(QAbstractButton* button);
// Only digits, Backspace, Delete, Left and Right reach the field; Enter goes to enterTarget.
// With maxDigits, typing and pasting stop at that many digits (a text the program puts
// in the field is kept whole).
void attachDigitFilter(QLineEdit* field, QWidget* enterTarget, int maxDigits = 0);
// Only picking from the list fills the field; Backspace and Delete empty it.
void attachPickOnlyFilter(QComboBox* field, QWidget* enterTarget);

enum class Normaliser { Trim, TrimUpper };
// Applied after every keystroke that changes the text, never when the program sets it.
void attachNormaliser(QLineEdit* field, Normaliser kind);
// The button is enabled exactly while every field's trimmed text is non-empty.
void enableWhileFilled(QWidget* button, const QList<QLineEdit*>& fields);

// Moving the mouse over control writes text into panInfo; the text is also the control's
// description for screen readers (unless it has one).
void setHint(QWidget* control, QLabel* panInfo, const QString& text);
// Moving the mouse over area empties panInfo.
void clearsHint(QWidget* area, QLabel* panInfo);

// The "Trova" action on a list; remembered is the screen's remembered needle.
void findNextInList(QListWidget* list, const QString& searchText, QString& remembered,
                    platform::Messages& messages);
void findNextInList(LineList* list, const QString& searchText, QString& remembered, platform::Messages& messages);
// Copies the field's untrimmed text, or warns when it is blank.
void copyToClipboard(QLineEdit* field, platform::Messages& messages, platform::Clipboard& clipboard);

} // namespace solvanta
