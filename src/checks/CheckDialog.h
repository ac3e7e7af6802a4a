#pragma once
// The form the three identifier checks share: a title banner, an instruction, one code
// field in a large fixed-pitch font and the "Controlla" and "Chiudi" buttons.
#include "platform/Platform.h"
#include "shell/ScreenBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace solvanta {

class CheckDialog : public DialogScreen {
    Q_OBJECT
public:
    struct Form {
        QString objectName;
        QString caption;
        QSize clientSize;
        QString banner; // resource of imgLogo
        QString title;  // text of lblTitolo
        QString fieldName;
        int fieldWidth;
        QString fieldLabel; // what a screen reader calls the field
    };

protected:
    CheckDialog(Screens& screens, QWidget* parent, const Form& form);

    // Length warning: the dialog stays open with the focus back in the field.
    void warnAndRefocus(const QString& text);
    // The answer of a check, after which the dialog closes.
    void answerAndClose(platform::NoticeKind kind, const QString& text);

    QLineEdit* field() const { return m_field; }
    QPushButton* btnControlla() const { return m_btnControlla; }
    QPushButton* btnChiudi() const { return m_btnChiudi; }

private:
    QLabel* m_imgLogo;
    QLabel* m_lblTitolo;
    QLineEdit* m_field;
    QPushButton* m_btnControlla;
    QPushButton* m_btnChiudi;
};

} // namespace solvanta
