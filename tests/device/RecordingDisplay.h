/*
 * A test double for the bug report dialog that gives the model fixed form values and records what
 * the model tells it to show. State changes, status texts, results and most validation marks are
 * appended to log in call order. Progress percentages go to their own list. m_sending follows
 * SetState and ShowResult, so IsSending answers as a live dialog would.
 */
#pragma once

#include "device/BugReportDisplay.h"

#include <QList>
#include <QString>
#include <QStringList>

// Turns a state into the word written to log, so tests can compare plain strings; the fallback
// covers a value outside the listed enumerators.
inline QString StateWord(BugReportViewState state) {
    switch (state) {
    case BugReportViewState::Idle:
        return QStringLiteral("Idle");
    case BugReportViewState::Sending:
        return QStringLiteral("Sending");
    case BugReportViewState::Stopped:
        return QStringLiteral("Stopped");
    case BugReportViewState::Finished:
        return QStringLiteral("Finished");
    case BugReportViewState::NotSetUp:
        return QStringLiteral("NotSetUp");
    }
    return QStringLiteral("?");
}

// The dialog as the model drives it: the form's values, and a log of what it was told to show.
class RecordingDisplay : public BugReportDisplay {
public:
    QString name = QStringLiteral("Erika Muster");
    QString email = QStringLiteral("erika@example.com");
    QString content = QStringLiteral("The repair stopped at 42 %.\nError 4013.");
    // Empty by default, meaning no file is attached unless a test sets a path.
    QString attachment;
    // Entries keep call order, e.g. SetState(Sending) then ShowResult(true) gives Sending, Sent.
    QStringList log;
    // Kept apart from log so percentages compare as numbers.
    QList<int> progress;
    // Whether the dialog would still say that the description is too long.
    bool descriptionTooLong = false;

    QString Name() const override { return name; }
    QString Email() const override { return email; }
    QString Content() const override { return content; }
    QString AttachmentPath() const override { return attachment; }
    bool IsSending() const override { return m_sending; }
    void SetState(BugReportViewState state) override {
        log << StateWord(state);
        // Any state other than Sending clears the flag, so Stopped or Idle also end a send.
        m_sending = state == BugReportViewState::Sending;
    }
    void SetStateText(const QString& text) override { log << "Text(" + text + ")"; }
    void SetProgress(int percent) override { progress << percent; }
    void ShowResult(bool sent) override {
        log << (sent ? QStringLiteral("Sent") : QStringLiteral("Failed"));
        // A result ends sending even without a following SetState call.
        m_sending = false;
    }
    void ShowEmailValid() override { log << QStringLiteral("EmailValid"); }
    void ShowEmailInvalid() override { log << QStringLiteral("EmailInvalid"); }
    // The other fields' marks are logged only when set; a cleared one is the usual case.
    void ShowNameValid() override {}
    void ShowNameInvalid() override { log << QStringLiteral("NameInvalid"); }
    void ShowAttachmentFits() override {}
    void ShowAttachmentTooLarge() override { log << QStringLiteral("AttachmentTooLarge"); }
    void ShowAttachmentUnreadable() override { log << QStringLiteral("AttachmentUnreadable"); }
    // Clears only the flag; nothing is logged.
    void ShowDescriptionFits() override { descriptionTooLong = false; }
    void ShowDescriptionTooLong() override {
        log << QStringLiteral("DescriptionTooLong");
        descriptionTooLong = true;
    }

private:
    bool m_sending = false;
};
