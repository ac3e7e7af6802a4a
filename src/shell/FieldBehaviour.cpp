/*
 * Gives the screens' fields their shared keyboard, focus, hint, search and copy behaviour. Most
 * helpers create an EventHook that is a child of the field. Its lambda sees each event before the
 * field: returning true swallows it, false lets it through. The normaliser and enableWhileFilled
 * use signal connections instead of hooks. The find and copy helpers report through the Messages
 * and Clipboard objects the caller passes in.
 */
#include "shell/FieldBehaviour.h"

#include "platform/Platform.h"
#include "shell/EventHook.h"
#include "shell/KeyboardAccess.h"
#include "shell/Widgets.h"
#include "storage/FindNext.h"
#include "storage/Text.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace solvanta {
namespace {

bool isEnter(const QKeyEvent* e)
{
    // Return is the main keyboard's key and Enter the keypad's; both count.
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

bool isFocusKey(const QKeyEvent* e)
{
    // Qt reports Shift+Tab as Backtab, so both directions of focus movement are caught.
    return e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab;
}

// The %1 placeholder takes the fill colour; the border and padding stay the same whether or not
// the field has focus.
const QString kHighlightStyle = QStringLiteral(
    "QLineEdit, QComboBox { background-color: %1; border: 1px solid #87CEEB; padding: 1px 3px; }");

} // namespace

void attachBackgroundHighlight(QWidget* field)
{
    // Each call replaces the field's whole style sheet, so a sheet set on the field earlier does
    // not survive.
    const auto paint = [field](bool focused) {
        field->setStyleSheet(kHighlightStyle.arg(focused ? QStringLiteral("#FFFF00") : QStringLiteral("#F0F8FF")));
    };
    paint(false);
    drawsOwnFocus(field);
    // The hook always returns false: the field still gets its focus events, and the hook only
    // repaints.
    new EventHook(field, [paint](QEvent* e) {
        if (e->type() == QEvent::FocusIn)
            paint(true);
        else if (e->type() == QEvent::FocusOut)
            paint(false);
        return false;
    });
}

HaloWidget* attachHalo(QWidget* field, const QString& haloName)
{
    auto* halo = new HaloWidget(haloName, field);
    drawsOwnFocus(field);
    new EventHook(field, [halo, field](QEvent* e) {
        if (e->type() == QEvent::FocusIn) {
            // The geometry is set again on each FocusIn, so the halo follows a field that has
            // moved or been resized. Example: a field at (10,20), 100×24, gives a halo at (6,16),
            // 108×32.
            halo->setGeometry(field->geometry().adjusted(-4, -4, 4, 4));
            halo->show();
            halo->stackUnder(field);
        } else if (e->type() == QEvent::FocusOut) {
            halo->hide();
        }
        return false;
    });
    return halo;
}

void setEnterChain(QWidget* field, QWidget* target)
{
    new EventHook(field, [target](QEvent* e) {
        if (e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e))) {
            // Enter is swallowed, so the field itself never receives it.
            target->setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    });
}

void pressOnEnter(QAbstractButton* button)
{
    new EventHook(button, [button](QEvent* e) {
        if (e->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(e))) {
            // click() emits clicked just as a mouse press does, so the button's existing handlers
            // run unchanged.
            button->click();
            return true;
        }
        return false;
    });
}

void attachDigitFilter(QLineEdit* field, QWidget* enterTarget, int maxDigits)
{
    // The validator also keeps pasted letters out.
    const QString digits = maxDigits > 0 ? QStringLiteral("[0-9]{0,%1}").arg(maxDigits) : QStringLiteral("[0-9]*");
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(digits), field));
    new EventHook(field, [enterTarget](QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (isEnter(k)) {
            // With a null enterTarget, Enter is still swallowed and the focus stays where it is.
            if (enterTarget)
                enterTarget->setFocus(Qt::OtherFocusReason);
            return true;
        }
        // The editing keys and the caret keys reach the field untouched.
        switch (k->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Left:
        case Qt::Key_Right:
            return false;
        default:
            break;
        }
        // Tab and Backtab pass, so the focus can still leave the field.
        if (isFocusKey(k))
            return false;
        const QString t = k->text();
        // A key passes only if it gives exactly one character from 0 to 9 with no Ctrl or Alt.
        // Ctrl+V, Home, End, Escape and letters are all swallowed.
        const bool digit = t.size() == 1 && t.at(0) >= u'0' && t.at(0) <= u'9'
                        && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        return !digit;
    });
}

void attachPickOnlyFilter(QComboBox* field, QWidget* enterTarget)
{
    new EventHook(field, [field, enterTarget](QEvent* e) {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (isEnter(k)) {
            if (enterTarget)
                enterTarget->setFocus(Qt::OtherFocusReason);
            return true;
        }
        switch (k->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            // Index -1 leaves no item selected, and the edit text is cleared too, so an editable
            // combo shows nothing.
            field->setCurrentIndex(-1);
            field->setEditText(QString());
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            return false;
        case Qt::Key_F4:
            // Keyboard users open the list and pick from it there.
            field->showPopup();
            return true;
        case Qt::Key_Down:
            if (k->modifiers() & Qt::AltModifier) {
                field->showPopup();
                return true;
            }
            // Plain Down is swallowed, and so is Up in the default branch, so the closed box never
            // steps through its items.
            return true;
        default:
            // Every other key, letters included, is swallowed; this blocks both typing and
            // type-ahead selection. Only Tab and Backtab pass.
            return !isFocusKey(k);
        }
    });
}

void attachNormaliser(QLineEdit* field, Normaliser kind)
{
    // textEdited fires only on the user's edits, so the setText below does not trigger this lambda
    // again.
    QObject::connect(field, &QLineEdit::textEdited, field, [field, kind](const QString& text) {
        const QString normal = kind == Normaliser::Trim ? trimText(text) : trimUpper(text);
        if (normal != text) {
            const int cursor = field->cursorPosition();
            int leading = 0;
            // The leading characters with code 32 or below are counted so the caret can move back
            // by the same amount. Example: "  ab" with the cursor at 4 gives leading 2 and, with a
            // result of "ab", cursor 2.
            while (leading < text.size() && text.at(leading).unicode() <= 32)
                ++leading;
            field->setText(normal);
            // The clamp keeps the caret inside the new text when characters were also dropped
            // elsewhere.
            field->setCursorPosition(std::clamp(cursor - leading, 0, static_cast<int>(normal.size())));
        }
    });
}

void enableWhileFilled(QWidget* button, const QList<QLineEdit*>& fields)
{
    const auto update = [button, fields] {
        bool filled = true;
        for (const QLineEdit* f : fields)
            filled = filled && !trimText(f->text()).isEmpty();
        button->setEnabled(filled);
    };
    for (QLineEdit* f : fields)
        QObject::connect(f, &QLineEdit::textChanged, button, update);
    // This sets the starting state at once, without waiting for the first edit.
    update();
}

void setHint(QWidget* control, QLabel* panInfo, const QString& text)
{
    control->setMouseTracking(true);
    // What the status line says on hovering, a screen reader reads as the description.
    if (control->accessibleDescription().isEmpty())
        control->setAccessibleDescription(text);
    new EventHook(control, [panInfo, text](QEvent* e) {
        // Enter shows the hint as soon as the pointer arrives, before any movement.
        if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter)
            panInfo->setText(text);
        return false;
    });
}

void clearsHint(QWidget* area, QLabel* panInfo)
{
    area->setMouseTracking(true);
    new EventHook(area, [panInfo, area](QEvent* e) {
        // Only the area itself: moves over its child controls carry their own hints.
        if (e->type() == QEvent::MouseMove && area->childAt(static_cast<QMouseEvent*>(e)->position().toPoint()) == nullptr)
            panInfo->clear();
        return false;
    });
}

namespace {

// Selects the line found (none when nothing matches), or says that the list is empty.
template <typename List>
void findNextIn(List* list, const QStringList& lines, const QString& searchText, QString& remembered,
                platform::Messages& messages)
{
    // On an empty list the user gets a message, and the selection and remembered are left
    // untouched.
    if (lines.isEmpty()) {
        messages.plain(QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
        return;
    }
    // Any result below zero means nothing was found, and the current row stays as it was.
    const int found = findNextLine(lines, list->currentRow(), searchText, remembered);
    if (found >= 0) {
        list->setCurrentRow(found);
        // scrollTo brings the row into view using its column-0 index, since setCurrentRow alone
        // may leave it off screen.
        list->scrollTo(list->model()->index(found, 0));
    }
}

} // namespace

void findNextInList(QListWidget* list, const QString& searchText, QString& remembered,
                    platform::Messages& messages)
{
    // The item texts are copied in row order, so an index into lines is also a row of the list.
    QStringList lines;
    lines.reserve(list->count());
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    findNextIn(list, lines, searchText, remembered, messages);
}

void findNextInList(LineList* list, const QString& searchText, QString& remembered, platform::Messages& messages)
{
    findNextIn(list, list->lines(), searchText, remembered, messages);
}

void copyToClipboard(QLineEdit* field, platform::Messages& messages, platform::Clipboard& clipboard)
{
    // A blank or whitespace-only field gets a warning and the focus back, and the clipboard is not
    // touched.
    if (trimText(field->text()).isEmpty()) {
        messages.notice(platform::NoticeKind::Warning,
                        QStringLiteral("Attenzione: il campo di testo non contiene nessun dato da copiare in memoria."));
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // When no clipboard is available, the function returns silently without any message.
    if (!clipboard.available())
        return;
    // The untrimmed text is copied, so leading and trailing spaces go to the clipboard too.
    clipboard.setText(field->text());
    messages.notice(platform::NoticeKind::Information,
                    QStringLiteral("Il contenuto del campo di testo è stato copiato in memoria."));
}

} // namespace solvanta
