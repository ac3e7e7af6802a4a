#pragma once
// Runs a callback for the events of a watched object; owned by that object, so it lives
// exactly as long as what it watches. The callback returns true to swallow the event.
#include <QObject>

#include <functional>

class QEvent;

namespace solvanta {

class EventHook : public QObject {
public:
    using Handler = std::function<bool(QEvent*)>;
    EventHook(QObject* watched, Handler handler)
        : QObject(watched)
        , m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return m_handler(event); }

private:
    Handler m_handler;
};

} // namespace solvanta
