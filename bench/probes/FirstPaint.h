#pragma once
// Ends the program once the window has been painted for the first time.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

class FirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Quit after the paint has been handled, not before.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return false;
    }
};

inline void quitOnFirstPaint(QWidget* window)
{
    window->installEventFilter(new FirstPaint(window));
}
