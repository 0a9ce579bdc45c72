#pragma once
// The progress of a long read in the main window's status bar: nothing while
// the read is short, then «Чтение документа: N %», changed at most every so
// often. With each change the events other than the user's input are
// handled, so that the window shows (a file named on the command line is
// read before the window's first frame) and repaints; whoever reads keeps
// what those events could start away from the document being read. The
// status bar's message from before the read comes back after it, and with
// it the panels that a message hides.
#include <QElapsedTimer>
#include <QString>

class QStatusBar;

class TStatusProgress {
public:
    struct TPacing {
        int firstAfterMs = 1000; // no message for a read shorter than this
        int everyMs = 100;       // at most one change of the message in this
    };

    TStatusProgress(QStatusBar& Bar, TPacing Pacing);
    ~TStatusProgress();
    TStatusProgress(const TStatusProgress&) = delete;
    TStatusProgress& operator=(const TStatusProgress&) = delete;

    // Share: the part of the read done, from 0 to 1.
    void Report(double Share);

private:
    QStatusBar& bar;
    const TPacing pacing;
    QElapsedTimer clock;
    qint64 lastShown = 0;
    int percent = -1; // shown; -1 while nothing is
    QString before;
};
