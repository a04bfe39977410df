/*
 * Tests XmlPathReader by writing each small XML fixture into a temporary folder and making one
 * read from it. The data-driven rows for ReadText and ReadAttributeList pair a document with a
 * section path, a key or filter, and the expected result. An empty result is expected for a
 * missing key, a key outside its section, an element with child elements, a contradicted encoding
 * and a damaged file. init runs before each test function call, so every row gets a new folder.
 * The FindElementByAttribute test first positions the reader with OpenPath and then searches
 * inside that section.
 */
#include "SettingsTestEnv.h"
#include "XmlPathReader.h"

#include <QTextCodec>
#include <QtTest>

// Single reads from small fixture files through the streaming path reader.
class TestXmlPathReader : public QObject {
    Q_OBJECT

private slots:
    void init();

    void readText_data();
    void readText();
    void readAttribute();
    void unreadableInputGivesEmpty();
    void readAttributeList_data();
    void readAttributeList();
    void findElementByAttribute();

private:
    // Writes xml to doc.xml in the folder made by init and returns its path; it needs init to have
    // run, and a second call in the same test overwrites the same file.
    QString fixture(const QByteArray& xml) const {
        const QString path = m_dir->filePath(QStringLiteral("doc.xml"));
        SettingsTestEnv::WriteAll(path, xml);
        return path;
    }

    // Reassigned by init; the QTemporaryDir it replaces is destroyed and removes its folder with
    // the earlier fixtures.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestXmlPathReader::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestXmlPathReader::readText_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("<config><Options><Language>en</Language></Options></config>") << "Options"
                           << "Language"
                           << "en";
    // The section and the key match whatever their letter case in the file.
    QTest::newRow("any letter case") << QByteArray("<config><OPTIONS><language>en</language></OPTIONS></config>")
                                     << "options"
                                     << "LANGUAGE"
                                     << "en";
    QTest::newRow("key at depth") << QByteArray("<config><Options><G><Language>en</Language></G></Options></config>")
                                  << "Options"
                                  << "Language"
                                  << "en";
    // When the key appears twice in the section, only the first occurrence's text counts.
    QTest::newRow("first of two") << QByteArray("<c><Options><K>1</K><K>2</K></Options></c>") << "Options"
                                  << "K"
                                  << "1";
    // K exists in the document, but only after Options has closed, so the search of the section
    // ends without it.
    QTest::newRow("key outside the section") << QByteArray("<c><Options><A>1</A></Options><K>2</K></c>") << "Options"
                                             << "K"
                                             << "";
    // The first A has no B, so the reader must go on to the second A; the doubled and outer
    // slashes still resolve to A then B.
    QTest::newRow("path backtracks") << QByteArray("<c><A><X>no</X></A><A><B><K>yes</K></B></A></c>") << "/A//B/"
                                     << "K"
                                     << "yes";
    QTest::newRow("entities and non-ASCII") << QByteArray("<c><O><K>a &amp; \xc3\xa9</K></O></c>") << "O"
                                            << "K" << QStringLiteral("a & \u00e9");
    // K holds text after its child element, yet the whole value counts as unreadable.
    QTest::newRow("element children") << QByteArray("<c><O><K><X/>t</K></O></c>") << "O"
                                      << "K"
                                      << "";
    QTest::newRow("missing key") << QByteArray("<c><O/></c>") << "O"
                                 << "K"
                                 << "";
    QTest::newRow("empty key") << QByteArray("<c><O><K>1</K></O></c>") << "O"
                               << ""
                               << "";
    // A path of only a slash names no section, so nothing is read even though K exists.
    QTest::newRow("empty path") << QByteArray("<c><O><K>1</K></O></c>") << "/"
                                << "K"
                                << "";
    // Read in the encoding the check read it in: the one declared, unless it contradicts the bytes.
    QTest::newRow("ISO-8859-1") << QByteArray(
                                       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><c><O><K>\xe9</K></O></c>")
                                << "O"
                                << "K" << QStringLiteral("\u00e9");
    QTest::newRow("UTF-16 after a byte-order mark")
        << QTextCodec::codecForName("UTF-16")->fromUnicode(
               QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><c><O><K>\u65e5</K></O></c>"))
        << "O"
        << "K" << QStringLiteral("\u65e5");
    // The bytes are plain ASCII while the declaration says UTF-16, so the file is refused.
    QTest::newRow("UTF-16 declared in ASCII")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><c><O><K>1</K></O></c>") << "O"
        << "K"
        << "";
    // Not even the value before the damage: the next write would set the whole file aside and lose it.
    QTest::newRow("value before damage") << QByteArray("<c><O><K>1</K><L>2</") << "O"
                                         << "K"
                                         << "";
}

void TestXmlPathReader::readText() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, path);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    XmlPathReader reader;
    // Each row gets a new reader and a freshly written fixture.
    QCOMPARE(reader.ReadText(fixture(xml), path, key), expected);
}

void TestXmlPathReader::readAttribute() {
    // There are two Recent elements; the value of the first one is returned, and "recent" matches
    // "Recent" regardless of case.
    const QString file = fixture("<c><Options><Recent Value=\"new\"/><Recent Value=\"old\"/></Options></c>");
    XmlPathReader reader;
    QCOMPARE(reader.ReadAttribute(file, QStringLiteral("Options"), QStringLiteral("recent")), QStringLiteral("new"));
    XmlPathReader other;
    // An attribute whose element is absent yields a null QString.
    QCOMPARE(other.ReadAttribute(file, QStringLiteral("Options"), QStringLiteral("Missing")), QString());
}

void TestXmlPathReader::unreadableInputGivesEmpty() {
    XmlPathReader reader;
    const QString missing = m_dir->filePath(QStringLiteral("missing.xml"));
    QCOMPARE(reader.ReadText(missing, QStringLiteral("Options"), QStringLiteral("K")), QString());
    QCOMPARE(reader.ReadAttributeList(missing, QStringLiteral("Q"), QStringLiteral("Name"), QString()), QStringList());
    // Reading a missing file must not create it.
    QVERIFY(!QFile::exists(missing));
}

void TestXmlPathReader::readAttributeList_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");

    // The expected list leaves out the nested Url, the empty Name, the Other element and the Task
    // that follows the closing of Queue.
    const QByteArray queue("<d><Queue><Task Name=\"Alpha\"><Url Name=\"inner\"/></Task><Task Name=\"\"/>"
                           "<Other Name=\"skip\"/><Task Name=\"beta\"/></Queue><Task Name=\"after\"/></d>");
    QTest::newRow("all entries") << queue << "" << QStringList{"Alpha", "beta"};
    // The filter "ALP" selects Alpha regardless of case and drops beta.
    QTest::newRow("filter ignores case") << queue << "ALP" << QStringList{"Alpha"};
    QTest::newRow("filter matches none") << queue << "gamma" << QStringList();
    QTest::newRow("empty container") << QByteArray("<d><Queue></Queue><Task Name=\"after\"/></d>") << ""
                                     << QStringList();
}

void TestXmlPathReader::readAttributeList() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    XmlPathReader reader;
    QCOMPARE(reader.ReadAttributeList(fixture(xml), QStringLiteral("Queue"), QStringLiteral("Name"), filter), expected);
}

void TestXmlPathReader::findElementByAttribute() {
    const QString file = fixture("<d><Queue><Task Name=\"a\"><F Value=\"1\"/></Task><Task Name=\"B\"/></Queue>"
                                 "<Task Name=\"c\"/></d>");
    QFile device(file);
    XmlPathReader reader;
    QVERIFY(reader.OpenPath(device, QStringLiteral("Queue")));
    // The value "b" finds Task Name="B" regardless of case, and the reader is left on that
    // element.
    QVERIFY(reader.FindElementByAttribute(QStringLiteral("Queue"), QStringLiteral("b"), QStringLiteral("Name")));
    QCOMPARE(reader.name().toString(), QStringLiteral("Task"));
    // The only "c" lies after Queue has closed, so the search of the section fails; an empty value
    // in the next line also finds nothing.
    QVERIFY(!reader.FindElementByAttribute(QStringLiteral("Queue"), QStringLiteral("c"), QStringLiteral("Name")));
    QVERIFY(!reader.FindElementByAttribute(QStringLiteral("Queue"), QString(), QStringLiteral("Name")));
    reader.setDevice(nullptr);
}

QTEST_GUILESS_MAIN(TestXmlPathReader)
#include "tst_xmlpathreader.moc"
