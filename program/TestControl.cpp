/*
 * Drives the running program from a test that reads and writes its standard streams.
 * CreateFromEnvironment makes the object only when MENDRA_TEST_CONTROL is set, and first installs
 * a read hold when MENDRA_TEST_HOLD names one of kHeldReads. A socket notifier on standard input
 * calls ReadCommands, which keeps partial input in m_pending, cuts it into lines and passes each
 * line's words to Run. Print writes the reply back with the command word in front. Steps that may
 * bring up a modal box are queued on the event loop, so the reply line goes out before the box
 * blocks anything.
 */
#include "TestControl.h"

#include "app/ReadHold.h"
#include "framework/MendraMessageBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QVariant>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

#include <unistd.h>

namespace {

// The reads that MENDRA_TEST_HOLD may name, by the words a test uses.
const std::pair<const char*, ReadHold::Place> kHeldReads[] = {{"update-reply", ReadHold::Place::UpdateReply},
                                                              {"patch-rules", ReadHold::Place::PatchRules}};

// A read that never ends, at the place the environment names: it stands for a parse of a hostile document, which
// no stop reaches.
void HoldReadFromEnvironment() {
    const QByteArray named = qgetenv("MENDRA_TEST_HOLD");
    for (const auto& [word, place] : kHeldReads) {
        if (named != word)
            continue;
        // A structured binding cannot be captured by a lambda before C++20, so the place is copied
        // into a plain local. Both captures are by value because the callback outlives this
        // function.
        const ReadHold::Place held = place;
        // The callback is given every place that is reached, and only the named one stops. It
        // never returns, so the thread that reached that place stays there for the rest of the
        // process.
        ReadHold::Set([held, named](ReadHold::Place reached) {
            if (reached != held)
                return;
            TestControl::Print("held " + named);
            for (;;)
                std::this_thread::sleep_for(std::chrono::hours(1));
        });
    }
}

} // namespace

TestControl* TestControl::CreateFromEnvironment(QObject* parent) {
    if (qEnvironmentVariableIsEmpty("MENDRA_TEST_CONTROL"))
        return nullptr;
    // The hold is installed before the control object exists, so it does not wait for any command
    // to arrive.
    HoldReadFromEnvironment();
    return new TestControl(parent);
}

TestControl::TestControl(QObject* parent) : QObject(parent) {
    // Parented to this object, so the notifier goes when it does; it fires both when input arrives
    // and at end of file.
    m_notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TestControl::ReadCommands);
}

void TestControl::Print(const QByteArray& line) {
    // Whole lines, also when a worker thread prints one.
    ::flockfile(stdout);
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    // Flushed at once, because standard output into a pipe is fully buffered and the test would
    // otherwise wait for its reply.
    std::fflush(stdout);
    ::funlockfile(stdout);
}

void TestControl::ReadCommands() {
    char buffer[4096];
    // One read of at most 4096 bytes. A line may arrive split over several activations, which is
    // why the unfinished tail stays in m_pending.
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    // Zero is end of file and a negative count an error. Disabling the notifier keeps it from
    // firing again and again on input that stays readable at end of file.
    if (count <= 0) {
        // The test went away; the program goes on as if started by hand.
        m_notifier->setEnabled(false);
        return;
    }
    m_pending.append(buffer, int(count));
    int end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        // simplified() trims the line and collapses runs of blanks, tabs and carriage returns into
        // single spaces, so "get  frame   windowTitle" gives three words. A blank line gives one
        // empty word and gets no reply.
        const QList<QByteArray> words = m_pending.left(end).simplified().split(' ');
        m_pending.remove(0, end + 1);
        if (!words.value(0).isEmpty())
            Print(words.at(0) + ": " + Run(words));
    }
}

// "frame" is reserved for m_frame, which is null until SetFrame is called and again once that
// widget is destroyed. Any other name returns the first widget with that objectName, so with
// duplicate names the one found is not fixed.
QWidget* TestControl::Find(const QByteArray& name) const {
    if (name == "frame")
        return m_frame;
    const QString objectName = QString::fromUtf8(name);
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == objectName)
            return widget;
    }
    return nullptr;
}

// words always holds at least one non-empty word, since ReadCommands skips the rest. Commands that
// need no widget are handled first; every branch after the Find call needs words[1] to name a
// widget, so an unknown command naming no widget replies "none" rather than "unknown".
QByteArray TestControl::Run(const QList<QByteArray>& words) {
    const QByteArray& command = words.at(0);
    if (command == "answer" && words.size() == 2) {
        MendraMessageBox::QueueAnswer(words.at(1).toInt());
        return "ok";
    }
    if (command == "messages")
        return MendraMessageBox::ShownMessages().join(QStringLiteral(" | ")).toUtf8().replace('\n', ' ');
    if (command == "modal" || command == "accept") {
        // Only a QMessageBox counts: any other modal widget gets the same empty reply as no box at
        // all.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return QByteArray();
        const QByteArray text = box->text().toUtf8().replace('\n', ' ');
        if (command == "accept")
            QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
        return text;
    }
    // A bare "close" goes to the main frame's CloseSlot; "close <name>" falls through to the
    // widget branch below.
    if (command == "close" && words.size() == 1) {
        if (!m_frame)
            return "none";
        // Queued, so that a confirmation box the close brings up does not hold this reply back.
        QMetaObject::invokeMethod(m_frame, "CloseSlot", Qt::QueuedConnection);
        return "ok";
    }
    // Without a main frame, "trigger" falls through to the widget lookup, and replies "none" or
    // "unknown".
    if (command == "trigger" && m_frame) {
        const QString text = QString::fromUtf8(words.mid(1).join(' '));
        for (QAction* action : m_frame->findChildren<QAction*>()) {
            if (action->text() == text) {
                // Queued: the entry may open a modal frame.
                QMetaObject::invokeMethod(action, "trigger", Qt::QueuedConnection);
                return "ok";
            }
        }
        return "none";
    }
    QWidget* widget = Find(words.value(1));
    if (!widget)
        return "none";
    if (command == "get" && words.size() == 3)
        return widget->property(words.at(2).constData()).toString().toUtf8().replace('\n', ' ');
    if (command == "set" && words.size() >= 3) {
        // setProperty returns false for a name that is not a declared property, but then adds it
        // as a dynamic property, so "none" does not mean that nothing changed.
        const bool set = widget->setProperty(words.at(2).constData(), QString::fromUtf8(words.mid(3).join(' ')));
        return set ? "ok" : "none";
    }
    if (command == "close") {
        QMetaObject::invokeMethod(widget->window(), "close", Qt::QueuedConnection);
        return "ok";
    }
    if (command == "click") {
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (!button)
            return "none";
        QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
        return "ok";
    }
    return "unknown";
}
