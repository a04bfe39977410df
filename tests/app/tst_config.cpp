/*
 * Checks Config, the XML settings store, against a scratch data home that SettingsTestEnv provides
 * and resets before every test. Each test builds a Config on a path and compares both what Get and
 * Set return and the exact bytes left on disk. The tests cover when the file is created, keys
 * spelled in another case, damaged files moved aside, saves that fail and leave the old file
 * whole, values that are refused, and the attribute and list forms. Rows that need a read-only
 * folder run again as an ordinary account when started as root, since root ignores those
 * permission bits.
 */
#include "ChildTestRun.h"
#include "Config.h"
#include "SettingsTestEnv.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QtTest>

#include <memory>
#include <unistd.h>

class TestConfig : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void readOfMissingFileCreatesNothing();
    void firstWriteCreatesFolderAndFile();
    void writingTwiceKeepsOneElement();
    void rootInAnotherCaseIsAccepted();
    void keyInAnotherCase_data();
    void keyInAnotherCase();
    void damagedFileIsKeptAside_data();
    void damagedFileIsKeptAside();
    void failedSaveKeepsOldFile_data();
    void failedSaveKeepsOldFile();
    void unreachableFileReportsFailure();
    void unwritableValueIsRefused_data();
    void unwritableValueIsRefused();
    void damagedFileInReadOnlyFolderIsLeftAlone();
    void attributeForm();
    void listForm();

private:
    // Two folders below the data home, so the first write has to make missing folders, and a read
    // can be shown to make none.
    QString settingsFile() const { return m_env->DataHome() + QStringLiteral("/Tavik/Mendra/config.xml"); }

    std::unique_ptr<SettingsTestEnv> m_env;
};

void TestConfig::initTestCase() {
    m_env = std::make_unique<SettingsTestEnv>();
    // A failed check in initTestCase stops the whole run, so no test runs without its scratch
    // environment.
    QVERIFY(m_env->IsValid());
}

void TestConfig::init() {
    // init runs before every test function and every data row, so no row sees files left by the
    // previous one.
    m_env->Reset();
}

void TestConfig::readOfMissingFileCreatesNothing() {
    Config config(settingsFile());
    QCOMPARE(config.GetValue(QStringLiteral("Language")), QString());
    // Only the folder is checked: if it is absent, the file cannot be there either.
    QVERIFY(!QFileInfo::exists(QFileInfo(settingsFile()).absolutePath()));
}

void TestConfig::firstWriteCreatesFolderAndFile() {
    Config config(settingsFile());
    QVERIFY(config.SetValue(QStringLiteral("Language"), QStringLiteral("en")));
    // The exact bytes are compared: the declaration, the "config" root, the "Options" section,
    // four-space indents and a final newline. Any change to the writer's formatting breaks this
    // check.
    QCOMPARE(SettingsTestEnv::ReadAll(settingsFile()), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                                  "<config>\n"
                                                                  "    <Options>\n"
                                                                  "        <Language>en</Language>\n"
                                                                  "    </Options>\n"
                                                                  "</config>\n"));
    QCOMPARE(config.GetValue(QStringLiteral("Language")), QStringLiteral("en"));
}

void TestConfig::writingTwiceKeepsOneElement() {
    Config config(settingsFile());
    QVERIFY(config.SetValue(QStringLiteral("Width"), QStringLiteral("800")));
    // The second write must replace the element's text rather than add a second Width.
    QVERIFY(config.SetValue(QStringLiteral("Width"), QStringLiteral("1024")));
    QCOMPARE(config.GetValue(QStringLiteral("Width")), QStringLiteral("1024"));
    QCOMPARE(SettingsTestEnv::CountElements(settingsFile(), QStringLiteral("Width")), 1);
}

void TestConfig::rootInAnotherCaseIsAccepted() {
    QVERIFY(SettingsTestEnv::WriteAll(settingsFile(), "<Config><Options><Height>600</Height></Options></Config>"));
    Config config(settingsFile());
    QVERIFY(config.SetValue(QStringLiteral("Width"), QStringLiteral("800")));
    QCOMPARE(config.GetValue(QStringLiteral("Height")), QStringLiteral("600"));
    QCOMPARE(config.GetValue(QStringLiteral("Width")), QStringLiteral("800"));
    // A single file in the folder afterwards shows that a root spelled "Config" was read as valid
    // and not moved aside as damaged, and Height survived the write.
    QVERIFY(QDir(QFileInfo(settingsFile()).absolutePath()).entryList(QDir::Files).size() == 1);
}

void TestConfig::keyInAnotherCase_data() {
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("key");

    // Every row stores "de" under a spelling that differs from the key asked for, or one level
    // deeper, and GetValue must still find it.
    QTest::newRow("key in lower case") << QByteArray("<config><Options><language>de</language></Options></config>")
                                       << QStringLiteral("Language");
    QTest::newRow("key in upper case") << QByteArray("<config><Options><LANGUAGE>de</LANGUAGE></Options></config>")
                                       << QStringLiteral("Language");
    QTest::newRow("section in upper case")
        << QByteArray("<config><OPTIONS><Language>de</Language></OPTIONS></config>") << QStringLiteral("Language");
    QTest::newRow("key nested deeper")
        << QByteArray("<config><Options><Group><language>de</language></Group></Options></config>")
        << QStringLiteral("Language");
}

void TestConfig::keyInAnotherCase() {
    QFETCH(QByteArray, stored);
    QFETCH(QString, key);
    QVERIFY(SettingsTestEnv::WriteAll(settingsFile(), stored));
    Config config(settingsFile());
    QCOMPARE(config.GetValue(key), QStringLiteral("de"));

    // The write must update the element found rather than add one under the asked spelling:
    // afterwards there is one element for the key and one Options section.
    QVERIFY(config.SetValue(key, QStringLiteral("fr")));
    QCOMPARE(config.GetValue(key), QStringLiteral("fr"));
    QCOMPARE(config.GetValue(key.toLower()), QStringLiteral("fr"));
    QCOMPARE(SettingsTestEnv::CountElements(settingsFile(), key), 1);
    QCOMPARE(SettingsTestEnv::CountElements(settingsFile(), QStringLiteral("Options")), 1);
}

void TestConfig::damagedFileIsKeptAside_data() {
    QTest::addColumn<QByteArray>("damaged");

    // Each row is content that Config must not parse: not XML, cut off mid-tag, another root,
    // empty, binary, and a U+0001 character, which XML 1.0 does not allow.
    QTest::newRow("not XML") << QByteArray("Language=de\nWidth=800\n");
    QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n    <Options>\n"
                                             "        <Language>de</Language>\n        <Wid");
    QTest::newRow("foreign root") << QByteArray("<settings><Options><Language>de</Language></Options></settings>");
    QTest::newRow("empty file") << QByteArray();
    // The length is given so that the leading NUL does not end the array. It keeps the first 10
    // bytes: 3 raw bytes plus "<config".
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe<config>\x01", 10);
    QTest::newRow("control character") << QByteArray("<config><Options><Language>d\x01</Language></Options></config>");
}

void TestConfig::damagedFileIsKeptAside() {
    QFETCH(QByteArray, damaged);
    QVERIFY(SettingsTestEnv::WriteAll(settingsFile(), damaged));
    Config config(settingsFile());

    // The write succeeds although the file could not be read: the damaged file is moved aside and
    // a fresh one written.
    QVERIFY(config.SetValue(QStringLiteral("Width"), QStringLiteral("800")));

    const QDir folder(QFileInfo(settingsFile()).absolutePath());
    const QStringList aside = folder.entryList({QStringLiteral("config.xml.damaged-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    // The copy set aside must hold the damaged bytes unchanged.
    QCOMPARE(SettingsTestEnv::ReadAll(folder.filePath(aside.first())), damaged);

    QDomDocument fresh;
    QVERIFY(fresh.setContent(SettingsTestEnv::ReadAll(settingsFile())));
    QCOMPARE(fresh.documentElement().tagName(), QStringLiteral("config"));
    QCOMPARE(config.GetValue(QStringLiteral("Width")), QStringLiteral("800"));
    // The fresh file keeps nothing of the damaged one, so Language reads empty even though some
    // rows stored "de".
    QCOMPARE(config.GetValue(QStringLiteral("Language")), QString());

    // A second damage in the same second must not overwrite the first copy.
    QVERIFY(SettingsTestEnv::WriteAll(settingsFile(), "<broken"));
    QVERIFY(config.SetValue(QStringLiteral("Width"), QStringLiteral("640")));
    // Two copies afterwards, so the second move aside did not reuse the first copy's name.
    QCOMPARE(folder.entryList({QStringLiteral("config.xml.damaged-*")}, QDir::Files).size(), 2);
}

void TestConfig::failedSaveKeepsOldFile_data() {
    QTest::addColumn<bool>("readOnlyFolder");
    // Two ways a save can fail: a file size limit stops it partway through, or a folder without
    // write access stops it before it begins.
    QTest::newRow("disk full") << false;
    QTest::newRow("read-only folder") << true;
}

void TestConfig::failedSaveKeepsOldFile() {
    QFETCH(bool, readOnlyFolder);
    if (readOnlyFolder && geteuid() == 0)
        return RunThisRowAsOrdinaryAccount(); // root writes into read-only folders
    Config config(settingsFile());
    QVERIFY(config.SetValue(QStringLiteral("Language"), QStringLiteral("de")));
    const QByteArray before = SettingsTestEnv::ReadAll(settingsFile());
    const QString folder = QFileInfo(settingsFile()).absolutePath();
    // 65536 characters, far above the 4096-byte limit, so the write cannot finish.
    const QString bigValue(64 * 1024, QLatin1Char('x'));

    bool written = true;
    if (readOnlyFolder) {
        // Write access is given back before any check, because a failed QVERIFY returns at once
        // and would leave the folder unwritable for the next reset.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        written = config.SetValue(QStringLiteral("Language"), bigValue);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    } else {
        // The limit lasts only until the end of this block, so the checks below read the files
        // without it.
        FileSizeLimit limit(4096);
        QVERIFY(limit.IsValid());
        written = config.SetValue(QStringLiteral("Language"), bigValue);
    }

    QVERIFY(!written);
    QCOMPARE(SettingsTestEnv::ReadAll(settingsFile()), before);
    // A failed save leaves the value in memory as it was, not only the file.
    QCOMPARE(config.GetValue(QStringLiteral("Language")), QStringLiteral("de"));
    // Hidden entries are listed too, so a leftover temporary file of the failed save would fail
    // the check.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("config.xml")});
}

void TestConfig::unreachableFileReportsFailure() {
    // A file where the folder should be: neither folder nor settings file can be made.
    QVERIFY(SettingsTestEnv::WriteAll(m_env->DataHome() + QStringLiteral("/blocker"), "x"));
    // The settings path lies below a regular file, so neither the folder nor the file can be made.
    Config config(m_env->DataHome() + QStringLiteral("/blocker/config.xml"));
    QVERIFY(!config.SetValue(QStringLiteral("Language"), QStringLiteral("de")));
    QVERIFY(!config.SetValueAttribute(QStringLiteral("Recent"), QStringLiteral("a")));
    QVERIFY(!config.SetList(QStringLiteral("Recent"), QStringLiteral("a"), {QStringLiteral("b")}));
    QCOMPARE(config.GetValue(QStringLiteral("Language")), QString());
    // Every failed write leaves the blocking file as it was.
    QCOMPARE(SettingsTestEnv::ReadAll(m_env->DataHome() + QStringLiteral("/blocker")), QByteArray("x"));
}

void TestConfig::unwritableValueIsRefused_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Two keys that are not valid XML element names, and a value with a control character.
    QTest::newRow("blank in the key") << "Download Path"
                                      << "/tmp";
    QTest::newRow("key starting with a digit") << "1st"
                                               << "x";
    QTest::newRow("control character in the value") << "Language" << QStringLiteral("d\u0001e");
}

void TestConfig::unwritableValueIsRefused() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    Config config(settingsFile());
    QVERIFY(config.SetValue(QStringLiteral("Language"), QStringLiteral("de")));
    const QByteArray before = SettingsTestEnv::ReadAll(settingsFile());
    // Written as it is, the file would no longer parse and every setting would fall back to its default.
    QVERIFY(!config.SetValue(key, value));
    // The refusal happens before anything is written, so the file is unchanged.
    QCOMPARE(SettingsTestEnv::ReadAll(settingsFile()), before);
}

void TestConfig::damagedFileInReadOnlyFolderIsLeftAlone() {
    if (geteuid() == 0)
        return RunThisRowAsOrdinaryAccount(); // root writes into read-only folders
    QVERIFY(SettingsTestEnv::WriteAll(settingsFile(), "not xml"));
    const QString folder = QFileInfo(settingsFile()).absolutePath();
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // In a folder without write access, the damaged file can neither be moved aside nor replaced.
    Config config(settingsFile());
    const bool written = config.SetValue(QStringLiteral("Language"), QStringLiteral("de"));
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!written);
    QCOMPARE(SettingsTestEnv::ReadAll(settingsFile()), QByteArray("not xml"));
    // The failed write leaves the damaged file as it was and makes no copy of it.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("config.xml")});
}

void TestConfig::attributeForm() {
    Config config(settingsFile());
    const QString recent = QStringLiteral("Recent");
    // In this form each distinct value has an element of its own, and GetValueAttribute returns
    // the one set last: after "a.ipsw" and "b.ipsw" there are 2 elements and the read gives
    // "b.ipsw".
    QVERIFY(config.SetValueAttribute(recent, QStringLiteral("a.ipsw")));
    QVERIFY(config.SetValueAttribute(recent, QStringLiteral("b.ipsw")));
    QCOMPARE(config.GetValueAttribute(recent), QStringLiteral("b.ipsw"));
    QCOMPARE(SettingsTestEnv::CountElements(settingsFile(), recent), 2);

    // Setting an older value again makes it the newest instead of leaving the read on another one.
    QVERIFY(config.SetValueAttribute(recent, QStringLiteral("A.ipsw")));
    QCOMPARE(config.GetValueAttribute(recent), QStringLiteral("A.ipsw"));
    // Still 2 elements, so "A.ipsw" reused the element of "a.ipsw": values are matched without
    // regard to case.
    QCOMPARE(SettingsTestEnv::CountElements(settingsFile(), recent), 2);

    // The same value under another key is another setting.
    QVERIFY(config.SetValueAttribute(QStringLiteral("Other"), QStringLiteral("b.ipsw")));
    QCOMPARE(config.GetValueAttribute(QStringLiteral("Other")), QStringLiteral("b.ipsw"));
    QCOMPARE(config.GetValueAttribute(recent), QStringLiteral("A.ipsw"));
}

void TestConfig::listForm() {
    Config config(settingsFile());
    const QString key = QStringLiteral("Folders");
    QCOMPARE(config.GetList(key), QStringList());
    // The first argument is the item count as text. A second call replaces the whole list: after
    // ["/a", "/b"] and then ["/c"], only "/c" is read back, from a single element.
    QVERIFY(config.SetList(key, QStringLiteral("2"), {QStringLiteral("/a"), QStringLiteral("/b")}));
    QCOMPARE(config.GetList(key), (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
    QVERIFY(config.SetList(key, QStringLiteral("1"), {QStringLiteral("/c")}));
    QCOMPARE(config.GetList(key), QStringList{QStringLiteral("/c")});
    QCOMPARE(SettingsTestEnv::CountElements(settingsFile(), key), 1);
    // An empty key reads as an empty list.
    QCOMPARE(config.GetList(QString()), QStringList());
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
