// What the settings dialog's look at a folder finds, on the drives the device library's run is held to as well
// (tests/common/SharedDrive.h), and that the look leaves nothing behind.
#include "FolderPrivacy.h"
#include "SharedDrive.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(FoundThere)

namespace {

platform::FolderPrivacy Expected(FoundThere found) {
    switch (found) {
    case FoundThere::Private:
        return platform::FolderPrivacy::Private;
    case FoundThere::OpenToAll:
        return platform::FolderPrivacy::OpenToAll;
    case FoundThere::OthersOwn:
        return platform::FolderPrivacy::OthersOwn;
    case FoundThere::CouldNotLook:
        break;
    }
    return platform::FolderPrivacy::Unknown;
}

} // namespace

class TestFolderPrivacy : public QObject {
    Q_OBJECT
private slots:
    void drives_data();
    void drives();
    void noFolderToLookAt_data();
    void noFolderToLookAt();
};

void TestFolderPrivacy::drives_data() {
    QTest::addColumn<int>("kind"); // in DriveKinds()
    for (size_t kind = 0; kind < DriveKinds().size(); ++kind)
        QTest::newRow(DriveKinds()[kind].name) << int(kind);
}

// Each drive gives the answer the run finds there too; what was made to look at is gone again, and what was there
// before is left as it was.
void TestFolderPrivacy::drives() {
    QFETCH(int, kind);
    const DriveKind& drive = DriveKinds()[size_t(kind)];
    SharedDrive mounted(QString::fromLatin1(drive.options), drive.names);
    if (!mounted.mounted())
        QSKIP(mounted.why.c_str());
    const QString source = QString::fromStdString(mounted.source);
    QFile earlier(source + QStringLiteral("/earlier.txt"));
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("kept");
    earlier.close();
    QCOMPARE(platform::folderPrivacy(QString::fromStdString(mounted.path)), Expected(drive.found));
    QCOMPARE(QDir(source).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("earlier.txt")});
}

void TestFolderPrivacy::noFolderToLookAt_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("no folder named") << QString();
    QTest::newRow("a folder that is not there") << QDir::tempPath() + QStringLiteral("/mendra-no-such-folder/below");
    // No one may create a file in /proc, root included.
    QTest::newRow("a folder where nothing can be made") << QStringLiteral("/proc");
}

// Where no file can be made, nothing was seen, and that is never taken for a folder of the user's own.
void TestFolderPrivacy::noFolderToLookAt() {
    QFETCH(QString, folder);
    QCOMPARE(platform::folderPrivacy(folder), platform::FolderPrivacy::Unknown);
}

QTEST_GUILESS_MAIN(TestFolderPrivacy)
#include "tst_folderprivacy.moc"
