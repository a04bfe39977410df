#include "SettingsTestEnv.h"
#include "XmlLimits.h"

#include <QBuffer>
#include <QDomDocument>
#include <QTextCodec>
#include <QtTest>

// The bounds every XML reader holds a file to, at their edges.
class TestXmlLimits : public QObject {
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void readDocument();
    void hugeSparseFileIsRefusedUnread();
    void endlessSpecialFileIsCut();
    void readDeviceFromItsPosition();
    void parseDocumentBuildsTheDomParsersTree_data();
    void parseDocumentBuildsTheDomParsersTree();
    void parseDocumentRefusesWhatCheckRefuses_data();
    void parseDocumentRefusesWhatCheckRefuses();
};

namespace {

QByteArray Nested(int levels) {
    return QByteArray("<d>").repeated(levels) + QByteArray("</d>").repeated(levels);
}

// A well-formed document of exactly size bytes.
QByteArray OfSize(qint64 size) {
    const QByteArray open("<r><!--"), close("--></r>");
    return open + QByteArray(int(size) - open.size() - close.size(), 'x') + close;
}

// A document type declaring one entity of 4000 characters, used uses times inside the root.
QByteArray WithEntity(const QByteArray& prolog, int uses) {
    return prolog + "<!DOCTYPE r [<!ENTITY e \"" + QByteArray(4000, 'e') + "\">]><r>" +
           QByteArray("&e;").repeated(uses) + "</r>";
}

// Every node of the tree, one line each, with everything a reader of the tree could ask of it.
QStringList Nodes(const QDomNode& top) {
    QStringList lines;
    const auto text = [](const QString& value) {
        return value.isNull() ? QStringLiteral("(null)") : '"' + value + '"';
    };
    QList<QPair<QDomNode, int>> pending{{top, 0}};
    while (!pending.isEmpty()) {
        const auto [node, level] = pending.takeLast();
        QStringList attributes;
        const QDomNamedNodeMap map = node.attributes();
        for (int i = 0; i < map.count(); ++i)
            attributes << map.item(i).nodeName() + '=' + text(map.item(i).nodeValue());
        attributes.sort();
        lines << QStringLiteral("%1%2 %3 %4 [%5]")
                     .arg(QString(level * 2, ' '))
                     .arg(node.nodeType())
                     .arg(node.nodeName(), text(node.nodeValue()), attributes.join(' '));
        QList<QPair<QDomNode, int>> children;
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            children.prepend({child, level + 1});
        pending += children;
    }
    return lines;
}

QByteArray Encoded(const char* codec, const QString& text) {
    return QTextCodec::codecForName(codec)->fromUnicode(text);
}

} // namespace

void TestXmlLimits::check_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxDepth");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("reason");

    const int depth = XmlLimits::MaxDepth;
    QTest::newRow("settings file") << QByteArray("<?xml version=\"1.0\"?><config><Options><Width>1</Width>"
                                                 "</Options></config>")
                                   << depth << true << "";
    QTest::newRow("exactly at the depth limit") << Nested(depth) << depth << true << "";
    QTest::newRow("one level deeper") << Nested(depth + 1) << depth << false << "nested deeper than 64 elements";
    QTest::newRow("8000 levels") << Nested(8000) << depth << false << "nested deeper than 64 elements";
    // Depth, not count: many siblings at one level are fine.
    QTest::newRow("ten thousand siblings")
        << "<r>" + QByteArray("<e/>").repeated(10000) + "</r>" << depth << true << "";
    QTest::newRow("a limit of the caller's") << Nested(3) << 2 << false << "nested deeper than 2 elements";
    QTest::newRow("exactly at the size limit") << OfSize(XmlLimits::MaxBytes) << depth << true << "";
    QTest::newRow("one byte larger") << OfSize(XmlLimits::MaxBytes + 1) << depth << false
                                     << "larger than 4194304 bytes";
    QTest::newRow("empty") << QByteArray() << depth << false << "not well-formed XML";
    QTest::newRow("truncated") << QByteArray("<config><Options><Width>1</Wi") << depth << false
                               << "not well-formed XML";
    QTest::newRow("text after the root") << QByteArray("<r/>junk") << depth << false << "not well-formed XML";
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << depth << false
                            << "not well-formed XML";
    // Decided on what the reader decodes, whatever the encoding: every settings read checks the file, so a
    // document type is refused at once, before any of its entities grows the text.
    const QString doctype = QStringLiteral("holds a document type declaration");
    QTest::newRow("a document type") << QByteArray("<!DOCTYPE r><r/>") << depth << false << doctype;
    QTest::newRow("an entity of 4000 characters used 50 000 times")
        << WithEntity("<?xml version=\"1.0\"?>", 50000) << depth << false << doctype;
    QTest::newRow("after a comment that ends in ISO-2022-JP where a byte scan sees none")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><!-- \x1b$B--><r/>\x1b(B -->") +
               WithEntity("", 1)
        << depth << false << doctype;
    QTest::newRow("after a comment that ends at once in UTF-7")
        << "<?xml version=\"1.0\" encoding=\"UTF-7\"?><!--+AC0ALQA+-" + WithEntity("", 1) << depth << false << doctype;
}

void TestXmlLimits::check() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxDepth);
    QFETCH(bool, accepted);
    QFETCH(QString, reason);
    QString why;
    QCOMPARE(XmlLimits::Check(bytes, &why, maxDepth), accepted);
    QVERIFY2(accepted ? why.isEmpty() : why.startsWith(reason), qPrintable(why));
    QCOMPARE(XmlLimits::Check(bytes, nullptr, maxDepth), accepted);
}

void TestXmlLimits::readDocument() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.xml");
    QDomDocument document;
    QString why;
    QVERIFY(!XmlLimits::ReadDocument(path, &document, &why));
    QVERIFY2(why.startsWith("cannot be opened"), qPrintable(why));
    QVERIFY(document.isNull());

    QVERIFY(SettingsTestEnv::WriteAll(path, Nested(100)));
    QVERIFY(!XmlLimits::ReadDocument(path, &document, &why));
    QVERIFY(document.isNull());

    QVERIFY(SettingsTestEnv::WriteAll(path, WithEntity("", 50000)));
    QVERIFY(!XmlLimits::ReadDocument(path, &document, &why));
    QCOMPARE(why, QStringLiteral("holds a document type declaration"));
    QVERIFY(document.isNull());

    QVERIFY(SettingsTestEnv::WriteAll(path, "<r><e/></r>"));
    QVERIFY(XmlLimits::ReadDocument(path, &document, &why));
    QCOMPARE(document.documentElement().firstChildElement().tagName(), QStringLiteral("e"));

    // A folder opens but cannot be read.
    QVERIFY(!XmlLimits::ReadDocument(dir.path(), &document, &why));
}

void TestXmlLimits::hugeSparseFileIsRefusedUnread() {
    // 5 GiB on disk in name only: reading it first would take minutes and all the memory there is.
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(qint64(5) << 30));
    file.close();
    QDomDocument document;
    QString why;
    QVERIFY(!XmlLimits::ReadDocument(path, &document, &why));
    QVERIFY2(why.startsWith("larger than"), qPrintable(why));
}

void TestXmlLimits::endlessSpecialFileIsCut() {
    // A device with no size of its own and no end: read up to just past the limit, then refused.
    if (!QFileInfo::exists("/dev/zero"))
        QSKIP("no /dev/zero");
    QDomDocument document;
    QString why;
    QVERIFY(!XmlLimits::ReadDocument("/dev/zero", &document, &why));
    QVERIFY2(why.startsWith("larger than"), qPrintable(why));
}

void TestXmlLimits::readDeviceFromItsPosition() {
    QByteArray data("junk<r/>");
    QBuffer buffer(&data);
    QByteArray bytes;
    QVERIFY(!XmlLimits::ReadDevice(buffer, &bytes)); // not open
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(buffer.seek(4));
    QVERIFY(XmlLimits::ReadDevice(buffer, &bytes));
    QCOMPARE(bytes, QByteArray("<r/>"));
}

void TestXmlLimits::parseDocumentBuildsTheDomParsersTree_data() {
    QTest::addColumn<QByteArray>("bytes");

    QFile edition(QStringLiteral(":/Tavik/Resources/Edition/Configuration.xml"));
    QVERIFY(edition.open(QIODevice::ReadOnly));
    QTest::newRow("the edition configuration") << edition.readAll();
    QTest::newRow("settings as they are written") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n    <Options>\n"
        "        <Language>fr</Language>\n        <Empty/>\n        <Recent Value=\"a&#xd;&#xa;b&#x9;c\">\n"
        "            <List Value=\"&lt;&amp;&gt;&quot;'\"/>\n        </Recent>\n"
        "        <Name>a&#xd;\nb ]]&gt; &lt;&amp;> \xc2\xa0\xf0\x9f\x98\x80</Name>\n    </Options>\n</config>\n");
    // White space alone by any Unicode measure, spelled out or by reference, leaves no text; a CDATA section
    // always stays.
    QTest::newRow("white space") << QByteArray("<r>\r\n\t<a> </a><b>\xc2\xa0</b><c>\xe3\x80\x80</c><d>&#32;&#10;</d>"
                                               "<e> x </e><f><![CDATA[  ]]></f><g><![CDATA[]]></g><h>\xe2\x80\x8b</h>"
                                               "<i> <![CDATA[y]]> </i></r>");
    QTest::newRow("comments, instructions and references")
        << QByteArray("<?xml version='1.0' standalone='yes'?>\n<!-- before -->\n<?tool  some data ?>\n"
                      "<r>a<!--c-->b<?empty?><!----><x>&#65;&#x263a;&amp;&apos;&quot;</x></r>\n<!-- after -->\n");
    QTest::newRow("prefixes and their declarations")
        << QByteArray("<u:update xmlns:u=\"urn:u\" xmlns=\"urn:d\"><u:File u:path=\"a\" path=\"b\"/>"
                      "<x:Undeclared xml:lang=\"en\"/></u:update>");
    QTest::newRow("after a UTF-8 byte-order mark") << QByteArray("\xef\xbb\xbf<r>\xc3\xa9</r>");
    QTest::newRow("UTF-16") << Encoded("UTF-16",
                                       QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>\u00e9</r>"));
    QTest::newRow("ISO-8859-1") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xe9\">\xe9</r>");
    QTest::newRow("ISO-2022-JP") << Encoded(
        "ISO-2022-JP", QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><r>\u65e5\u672c</r>"));
}

// The tree is the one the DOM's own parser makes of every file the program writes or ships.
void TestXmlLimits::parseDocumentBuildsTheDomParsersTree() {
    QFETCH(QByteArray, bytes);
    QDomDocument expected;
    QString error;
    QVERIFY2(expected.setContent(bytes, false, &error), qPrintable(error));
    QDomDocument document;
    QString why;
    QVERIFY2(XmlLimits::ParseDocument(bytes, &document, &why), qPrintable(why));
    QCOMPARE(Nodes(document), Nodes(expected));
}

void TestXmlLimits::parseDocumentRefusesWhatCheckRefuses_data() {
    check_data();
}

// The tree is built in the pass that checks: whatever the check refuses, no tree is made of.
void TestXmlLimits::parseDocumentRefusesWhatCheckRefuses() {
    QFETCH(QByteArray, bytes);
    QDomDocument document;
    document.appendChild(document.createElement(QStringLiteral("untouched")));
    QString why, checked;
    const bool accepted = XmlLimits::Check(bytes, &checked);
    QCOMPARE(XmlLimits::ParseDocument(bytes, &document, &why), accepted);
    QCOMPARE(why, checked);
    if (!accepted)
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("untouched"));
}

QTEST_GUILESS_MAIN(TestXmlLimits)
#include "tst_xmllimits.moc"
