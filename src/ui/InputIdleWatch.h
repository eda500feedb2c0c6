#pragma once

#include "model/DateTimeUtils.h"

#include <QObject>

// How long this program has gone without keyboard or mouse input. Watches the input events of the whole
// application (an event filter on the application object), so that input in other programs does not keep a
// database unlocked. Times come from the model's clock, which tests can set.
class TInputIdleWatch : public QObject
{
public:
    explicit TInputIdleWatch(QObject* parent = nullptr);
    ~TInputIdleWatch() override;

    // Whole milliseconds since the last input event (since creation when there was none).
    double idleMilliseconds() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDateTime FLastInput;
};
