#pragma once

// Runs one test function of this same test program in a child process with extra environment variables,
// for what a process reads only once (the system locale, the font configuration). The function itself skips
// unless it finds its variables set.
//
// Runs the current test row again as an ordinary account, for what root may do and the user may not (write into a
// read-only folder): the tests run as root where CI runs them.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// The account the rows of root run as: nobody, which owns nothing of this machine.
constexpr uid_t kOrdinaryAccount = 65534;

// The command (setpriv and its arguments) before a program that runs it as kOrdinaryAccount; empty where this
// process is not root or the machine does not let it switch accounts.
inline QStringList OrdinaryAccountCommand() {
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::geteuid() != 0 || setpriv.isEmpty())
        return {};
    const QString id = QString::number(kOrdinaryAccount);
    const QStringList options{"--reuid=" + id, "--regid=" + id, QStringLiteral("--clear-groups")};
    if (QProcess::execute(setpriv, options + QStringList{QStringLiteral("true")}) != 0)
        return {};
    return QStringList{setpriv} + options;
}

inline void RunChildTest(QProcess& child, const QStringList& command, QByteArray* output) {
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(command.first(), command.mid(1));
    QVERIFY2(child.waitForFinished(60000), "the child test did not finish");
    *output = child.readAll();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output->constData());
}

inline void RunTestFunctionInChild(const QString& function, const QProcessEnvironment& environment) {
    QProcess child;
    child.setProcessEnvironment(environment);
    QByteArray output;
    RunChildTest(child, {QCoreApplication::applicationFilePath(), function}, &output);
}

// Runs the current test function at its current row in a child process as kOrdinaryAccount, whose result is this
// row's; skips where that cannot be. The child runs a copy of this program in a temporary folder of its own, the
// temporary folder of its tests, so that nothing of root's need be open to it.
inline void RunThisRowAsOrdinaryAccount() {
    const QStringList asOther = OrdinaryAccountCommand();
    if (asOther.isEmpty())
        QSKIP("needs root and setpriv to run the row as an ordinary account");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = folder.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    const QString temporary = folder.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkdir(temporary));
    QVERIFY(::chown(QFile::encodeName(temporary).constData(), kOrdinaryAccount, kOrdinaryAccount) == 0);
    QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadOther | QFile::ExeOther));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(temporary);
    QString row = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        row += QLatin1Char(':') + QString::fromUtf8(QTest::currentDataTag());
    QByteArray output;
    RunChildTest(child, asOther + QStringList{program, row}, &output);
    if (QTest::currentTestFailed())
        return;
    // A row that skipped in the child checked nothing.
    const QByteArray passed = "PASS   : " + QByteArray(QTest::testObject()->metaObject()->className()) +
                              "::" + QTest::currentTestFunction() + '(';
    QVERIFY2(output.contains(passed) && !output.contains("SKIP   : "), output.constData());
}
