#include "StatusProgress.h"

#include <QCoreApplication>
#include <QStatusBar>

#include <algorithm>

TStatusProgress::TStatusProgress(QStatusBar& Bar, TPacing Pacing) : bar(Bar), pacing(Pacing), before(Bar.currentMessage())
{
    clock.start();
}

TStatusProgress::~TStatusProgress()
{
    if (percent < 0)
        return;
    if (before.isEmpty())
        bar.clearMessage();
    else
        bar.showMessage(before);
}

void TStatusProgress::Report(double Share)
{
    const qint64 now = clock.elapsed();
    if (now < pacing.firstAfterMs || (percent >= 0 && now - lastShown < pacing.everyMs))
        return;
    // Never back: the parts of a read may tell their shares out of order.
    const int shown = std::clamp(static_cast<int>(Share * 100), 0, 100);
    if (shown <= percent)
        return;
    percent = shown;
    bar.showMessage(QStringLiteral("Чтение документа: %1 %").arg(shown));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    // The pace counts from after the events: painting is not the read's time.
    lastShown = clock.elapsed();
}
