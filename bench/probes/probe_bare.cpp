// The baseline: a minimal Qt Widgets program that shows a label, a password field and a
// button, and ends once that window has been painted.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "FirstPaint.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Password:")));
    auto* field = new QLineEdit;
    field->setEchoMode(QLineEdit::Password);
    layout->addWidget(field);
    layout->addWidget(new QPushButton(QStringLiteral("Accedi")));
    window.resize(388, 405);
    quitOnFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
