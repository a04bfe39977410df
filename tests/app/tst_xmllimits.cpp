#include "BoundedXmlReader.h"
#include "DamagedXml.h"
#include "RealRules.h"
#include "ResidentMemory.h"
#include "SettingsTestEnv.h"
#include "TimeBound.h"
#include "XmlLimits.h"

#include <QBuffer>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QTextCodec>
#include <QtTest>

#include <functional>

using XmlLimits::Names;

Q_DECLARE_METATYPE(XmlLimits::Names)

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
    void nodesCountedAsTheTreeHoldsThem_data();
    void nodesCountedAsTheTreeHoldsThem();
    void manyAttributesRefusedBeforeTheyAreCompared_data();
    void manyAttributesRefusedBeforeTheyAreCompared();
    void readsWhatTheStreamReaderReads_data();
    void readsWhatTheStreamReaderReads();
    void worstShapesCostLittle_data();
    void worstShapesCostLittle();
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
    const auto names = [&](const QDomNode& node) {
        return QStringLiteral("%1 {%2 %3 %4}")
            .arg(node.nodeName(), text(node.namespaceURI()), text(node.prefix()), text(node.localName()));
    };
    QList<QPair<QDomNode, int>> pending{{top, 0}};
    while (!pending.isEmpty()) {
        const auto [node, level] = pending.takeLast();
        QStringList attributes;
        const QDomNamedNodeMap map = node.attributes();
        for (int i = 0; i < map.count(); ++i)
            attributes << names(map.item(i)) + '=' + text(map.item(i).nodeValue());
        attributes.sort();
        QString tag;
        if (node.isElement())
            tag = ' ' + node.toElement().tagName();
        lines << QStringLiteral("%1%2 %3%4 %5 [%6]")
                     .arg(QString(level * 2, ' '))
                     .arg(node.nodeType())
                     .arg(names(node), tag, text(node.nodeValue()), attributes.join(' '));
        QList<QPair<QDomNode, int>> children;
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
            children.prepend({child, level + 1});
        pending += children;
    }
    return lines;
}

// The nodes a tree holds below its document: each attribute holds its value in a text node of its own.
int TreeNodes(const QDomDocument& document) {
    int count = 0;
    QList<QDomNode> pending{document};
    while (!pending.isEmpty()) {
        const QDomNode node = pending.takeLast();
        for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
            const QDomNamedNodeMap attributes = child.attributes();
            count += 1 + attributes.count();
            for (int i = 0; i < attributes.count(); ++i)
                pending << attributes.item(i);
            pending << child;
        }
    }
    return count;
}

// A document of exactly nodes nodes: the root and as many empty elements in it as it takes.
QByteArray OfNodes(int nodes) {
    return "<r>" + QByteArray("<e/>").repeated(nodes - 1) + "</r>";
}

// unit, repeated inside a root element as often as fits in MaxBytes.
QByteArray Filled(const QByteArray& unit) {
    const QByteArray open("<r>"), close("</r>");
    return open + unit.repeated(int((XmlLimits::MaxBytes - open.size() - close.size()) / unit.size())) + close;
}

const QString kTooManyNodes = QStringLiteral("holds more than 320000 nodes");
const QString kTooManyAttributes = QStringLiteral("holds an element with more than 256 attributes");
constexpr int kMostAttributes = XmlLimits::MaxAttributes;

// text in codec, as QTextCodec writes it: after a byte-order mark for UTF-32 in either order. Its UTF-32 encoder writes
// four bytes more, of any value, after every character beyond the basic plane, so those are written here.
QByteArray Encoded(const char* codec, const QString& text) {
    const QByteArray name(codec);
    if (!name.startsWith("UTF-32"))
        return QTextCodec::codecForName(codec)->fromUnicode(text);
    const bool big = name == "UTF-32BE";
    QByteArray bytes;
    for (const uint unit : QVector<uint>{0xfeff} + text.toUcs4()) {
        for (int i = 0; i < 4; ++i)
            bytes += char(unit >> (big ? 24 - 8 * i : 8 * i));
    }
    return bytes;
}

} // namespace

namespace {

// The rows of the bounds, in the columns bytes, maxDepth, accepted and reason; with names, each row once for each
// way of naming (the column names).
void AddCheckRows(bool withNames) {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxDepth");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("reason");
    if (withNames)
        QTest::addColumn<Names>("names");
    const auto row = [withNames](const char* name, const QByteArray& bytes, int maxDepth, bool accepted,
                                 const QString& reason) {
        if (!withNames) {
            QTest::newRow(name) << bytes << maxDepth << accepted << reason;
            return;
        }
        QTest::addRow("%s, names whole", name) << bytes << maxDepth << accepted << reason << Names::Whole;
        QTest::addRow("%s, namespaces", name) << bytes << maxDepth << accepted << reason << Names::Namespaced;
    };

    const int depth = XmlLimits::MaxDepth;
    row("settings file",
        QByteArray("<?xml version=\"1.0\"?><config><Options><Width>1</Width>"
                   "</Options></config>"),
        depth, true, QString());
    row("exactly at the depth limit", Nested(depth), depth, true, QString());
    row("one level deeper", Nested(depth + 1), depth, false, "nested deeper than 64 elements");
    row("8000 levels", Nested(8000), depth, false, "nested deeper than 64 elements");
    // Depth, not count: many siblings at one level are fine.
    row("ten thousand siblings", "<r>" + QByteArray("<e/>").repeated(10000) + "</r>", depth, true, QString());
    row("a limit of the caller's", Nested(3), 2, false, "nested deeper than 2 elements");
    // Nodes as the tree holds them, every attribute one.
    row("exactly at the node limit", OfNodes(XmlLimits::MaxNodes), depth, true, QString());
    row("one node more", OfNodes(XmlLimits::MaxNodes + 1), depth, false, kTooManyNodes);
    row("white space between elements, no node of the tree",
        "<r>" + QByteArray("\n  <e/>").repeated(XmlLimits::MaxNodes - 1) + "\n</r>", depth, true, QString());
    row("838 837 empty elements between text, in 4 MiB", Filled("x<a/>"), depth, false, kTooManyNodes);
    row("an element with the most attributes", DamagedXml::WithAttributes(kMostAttributes), depth, true, QString());
    row("an element with one attribute more", DamagedXml::WithAttributes(kMostAttributes + 1), depth, false,
        kTooManyAttributes);
    row("an element with one attribute more, whose values hold \">\"",
        DamagedXml::WithAttributes(kMostAttributes + 1, "/>"), depth, false, kTooManyAttributes);
    // An attribute is a "=" with a quote after it; any other "=" is none.
    row("\"=\" in text, comments and the most attributes' values",
        "<r><!-- " + QByteArray(5000, '=') + " -->" + QByteArray("a = b, ").repeated(5000) +
            DamagedXml::WithAttributes(kMostAttributes, "k=v") + "</r>",
        depth, true, QString());
    // Only a start tag holds attributes: what looks like them anywhere else is none.
    const QByteArray pairs = QByteArray(" a=\"b\" c='d'").repeated(kMostAttributes + 1);
    row("attribute-like text in text, a comment, CDATA and an instruction",
        "<?xml version=\"1.0\"?><?pi" + pairs + "?><r>" + pairs + "<!--" + pairs + "--><![CDATA[<e" + pairs +
            "]]><e a=\"?>-->]]>\"/>" + pairs + "</r>",
        depth, true, QString());
    row("exactly at the size limit", OfSize(XmlLimits::MaxBytes), depth, true, QString());
    row("one byte larger", OfSize(XmlLimits::MaxBytes + 1), depth, false, "larger than 4194304 bytes");
    row("empty", QByteArray(), depth, false, "not well-formed XML");
    row("truncated", QByteArray("<config><Options><Width>1</Wi"), depth, false, "not well-formed XML");
    row("text after the root", QByteArray("<r/>junk"), depth, false, "not well-formed XML");
    row("binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), depth, false, "not well-formed XML");
    // Decided on what the reader decodes, whatever the encoding: every settings read checks the file, so a
    // document type is refused at once, before any of its entities grows the text.
    const QString doctype = QStringLiteral("holds a document type declaration");
    row("a document type", QByteArray("<!DOCTYPE r><r/>"), depth, false, doctype);
    row("an entity of 4000 characters used 50 000 times", WithEntity("<?xml version=\"1.0\"?>", 50000), depth, false,
        doctype);
    row("after a comment that ends in ISO-2022-JP where a byte scan sees none",
        QByteArray("<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><!-- \x1b$B--><r/>\x1b(B -->") + WithEntity("", 1),
        depth, false, doctype);
    row("after a comment that ends at once in UTF-7",
        "<?xml version=\"1.0\" encoding=\"UTF-7\"?><!--+AC0ALQA+-" + WithEntity("", 1), depth, false, doctype);
}

} // namespace

void TestXmlLimits::check_data() {
    AddCheckRows(false);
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
    QString text;
    QVERIFY(!XmlLimits::ReadDevice(buffer, &text)); // not open
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(buffer.seek(4));
    QVERIFY(XmlLimits::ReadDevice(buffer, &text));
    QCOMPARE(text, QStringLiteral("<r/>"));
}

void TestXmlLimits::nodesCountedAsTheTreeHoldsThem_data() {
    QTest::addColumn<QByteArray>("atTheLimit");

    const auto exactly = DamagedXml::AtNodeLimit;
    QTest::newRow("elements") << exactly("<r>", 1, "<e/>", 1, "</r>");
    QTest::newRow("attributes") << exactly("<r>", 1, "<e a=\"1\" b=\"\" c='3'/>", 7, "</r>");
    QTest::newRow("text between comments") << exactly("<r>", 1, "t<!--c-->", 2, "</r>");
    QTest::newRow("CDATA sections and instructions") << exactly("<r>", 1, "<![CDATA[ ]]><?p d?>", 2, "</r>");
    QTest::newRow("the declaration, namespace declarations and white space")
        << exactly("<?xml version=\"1.0\"?>\n<r xmlns=\"urn:d\" xmlns:p=\"urn:p\">", 6, "\n  <p:e/>", 1, "\n</r>\n");
}

// A document of exactly MaxNodes nodes, counted as its tree holds them, is read; one node more is refused.
void TestXmlLimits::nodesCountedAsTheTreeHoldsThem() {
    QFETCH(QByteArray, atTheLimit);
    QDomDocument document;
    QString why;
    QVERIFY2(XmlLimits::ParseDocument(atTheLimit, &document, &why), qPrintable(why));
    QCOMPARE(TreeNodes(document), XmlLimits::MaxNodes);

    const int rootEnd = atTheLimit.lastIndexOf("</");
    const QByteArray oneMore = atTheLimit.left(rootEnd) + "<!---->" + atTheLimit.mid(rootEnd);
    QVERIFY(!XmlLimits::ParseDocument(oneMore, &document, &why));
    QCOMPARE(why, kTooManyNodes);
    QVERIFY(!XmlLimits::Check(oneMore, &why));
    QCOMPARE(why, kTooManyNodes);
}

void TestXmlLimits::manyAttributesRefusedBeforeTheyAreCompared_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");

    // The row, the encoding, what goes before the document undecoded, its declaration.
    const QList<std::tuple<const char*, const char*, QByteArray, QString>> encodings{
        {"UTF-8", "UTF-8", "", ""},
        {"UTF-8 after a byte-order mark", "UTF-8", "\xef\xbb\xbf", ""},
        {"UTF-16 after a byte-order mark", "UTF-16", "", ""},
        {"UTF-16LE", "UTF-16LE", "", ""},
        {"UTF-16BE", "UTF-16BE", "", ""},
        {"UTF-32 after a byte-order mark", "UTF-32", "", ""},
        {"UTF-32LE", "UTF-32LE", "", ""},
        {"UTF-32BE", "UTF-32BE", "", ""},
        {"ISO-2022-JP", "ISO-2022-JP", "", "<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>"},
        // Declared in ASCII, where the reader starts; it reads on in EBCDIC.
        {"EBCDIC", "IBM037", "<?xml version=\"1.0\" encoding=\"IBM037\"?>", ""},
    };
    for (const auto& [row, codec, before, declaration] : encodings) {
        for (const int count : {XmlLimits::MaxAttributes, 100000}) {
            const QByteArray bytes =
                before + Encoded(codec, declaration + QString::fromLatin1(DamagedXml::WithAttributes(count)));
            QVERIFY2(bytes.size() <= XmlLimits::MaxBytes, row);
            QTest::addRow("%s, %d attributes", row, count) << bytes << (count <= XmlLimits::MaxAttributes);
        }
    }
    // Each '=""' in UTF-7's base64 form: the bytes hold neither a "=" nor a quote.
    for (const int count : {XmlLimits::MaxAttributes, 100000}) {
        QTest::addRow("UTF-7, %d attributes", count)
            << "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" +
                   DamagedXml::WithAttributes(count).replace("=\"\"", "+AD0AIgAi-")
            << (count <= XmlLimits::MaxAttributes);
    }
}

// The reader compares each attribute of an element with every earlier one before it hands the element on: 100 000
// of them would take it a minute. They are refused before it reads the element, whatever the encoding.
void TestXmlLimits::manyAttributesRefusedBeforeTheyAreCompared() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QElapsedTimer clock;
    clock.start();
    QString why;
    QCOMPARE(XmlLimits::Check(bytes, &why), accepted);
    QCOMPARE(why, accepted ? QString() : kTooManyAttributes);
    QVERIFY2(clock.elapsed() < TimeBound(5000), qPrintable(QString::number(clock.elapsed())));
}

namespace {

// Every token of a reader and what it carries, one line each, up to its error.
QStringList Tokens(QXmlStreamReader& reader, const std::function<QXmlStreamReader::TokenType()>& next) {
    QStringList tokens;
    while (!reader.atEnd()) {
        next();
        QString line = reader.tokenString() + ' ' + reader.qualifiedName() + ' ' + reader.text();
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            line += ' ' + attribute.qualifiedName() + '=' + attribute.value();
        if (reader.isStartDocument())
            line += reader.documentVersion() + '/' + reader.documentEncoding();
        tokens << line;
    }
    if (reader.hasError())
        tokens << QStringLiteral("error");
    return tokens;
}

// A document with a little of everything, after the declaration for encoding, when there is one.
QString Sample(const QString& encoding) {
    const QString declaration =
        encoding.isEmpty() ? QString() : QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>").arg(encoding);
    // A character beyond the basic plane: two halves of a surrogate pair in UTF-16, one value in UTF-32.
    return declaration +
           QStringLiteral("\n<r a=\"\u00e9\" b='x'>\u65e5\u672c &amp; x<!-- c --><e/>\u00e9"
                          "<![CDATA[<d>]]>") +
           QString::fromUcs4(U"\U0001F600") + QStringLiteral("</r>\n");
}

} // namespace

void TestXmlLimits::readsWhatTheStreamReaderReads_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal"); // empty: read as the stream reader reads the bytes

    // The bytes in one encoding, declared as another; "" declares none.
    const auto row = [](const char* codec, const char* declared, const QString& refusal) {
        const QByteArray name(codec);
        QByteArray bytes;
        if (name == "UTF-8 after a byte-order mark")
            bytes = "\xef\xbb\xbf" + Sample(declared).toUtf8();
        else if (name == "IBM037" || name == "UTF-7")
            // Declared in ASCII, where the reader starts; it reads on in the encoding declared, which in EBCDIC has
            // no character of Japanese and none beyond the basic plane.
            bytes = Sample(declared).section('\n', 0, 0).toLatin1() +
                    Encoded(codec, '\n' + Sample(declared)
                                              .section('\n', 1)
                                              .remove(QChar(0x65e5))
                                              .remove(QChar(0x672c))
                                              .remove(QString::fromUcs4(U"\U0001F600")));
        else
            bytes = Encoded(codec, Sample(declared));
        QTest::addRow("%s, declared %s", codec, *declared ? declared : "none") << bytes << refusal;
    };
    const QList<QPair<const char*, QStringList>> sound{
        {"UTF-8", {"", "UTF-8", "utf-8"}},
        {"UTF-8 after a byte-order mark", {"", "UTF-8"}},
        {"UTF-16", {"", "UTF-16", "ISO-10646-UCS-2", "UTF-16LE"}},
        {"UTF-16LE", {"", "UTF-16", "UTF-16LE"}},
        {"UTF-16BE", {"", "UTF-16", "UTF-16BE"}},
        {"UTF-32", {"", "UTF-32", "UTF-32LE"}},
        {"UTF-32LE", {"", "UTF-32", "UTF-32LE"}},
        {"UTF-32BE", {"", "UTF-32", "UTF-32BE"}},
        {"ISO-8859-1", {"ISO-8859-1"}},
        {"windows-1252", {"windows-1252"}},
        {"Shift_JIS", {"Shift_JIS"}},
        {"ISO-2022-JP", {"ISO-2022-JP"}},
        {"IBM037", {"IBM037"}},
        {"UTF-7", {"UTF-7"}},
    };
    for (const auto& [codec, declarations] : sound) {
        for (const QString& declared : declarations)
            row(codec, declared.toLatin1().constData(), QString());
    }

    // A declaration that contradicts the bytes (XML 1.0, Appendix F).
    const auto contradicts = [](const char* codec) {
        return QStringLiteral("declares the encoding %1, which its bytes are not in").arg(codec);
    };
    for (const char* wide : {"UTF-16", "UTF-16LE", "UTF-16BE", "UTF-32", "UTF-32BE"})
        row("UTF-8", wide, contradicts(wide));
    row("UTF-8", "ISO-10646-UCS-2", contradicts("UTF-16"));
    row("ISO-8859-1", "UTF-16", contradicts("UTF-16"));
    row("UTF-8 after a byte-order mark", "ISO-8859-1", contradicts("ISO-8859-1"));
    for (const char* other : {"UTF-8", "ISO-8859-1", "UTF-32", "UTF-16BE"})
        row("UTF-16LE", other, contradicts(other));
    row("UTF-16BE", "UTF-16LE", contradicts("UTF-16LE"));
    row("UTF-32LE", "UTF-16", contradicts("UTF-16"));
    // Bytes not in the encoding they are read in, as the stream reader refuses them too.
    row("ISO-8859-1", "", QStringLiteral("not well-formed XML (bytes that are not UTF-8)"));
    row("windows-1252", "UTF-8", QStringLiteral("not well-formed XML (bytes that are not UTF-8)"));
    QTest::newRow("two byte-order marks") << Encoded("UTF-16LE", QChar(QChar::ByteOrderMark) + Sample("UTF-16"))
                                          << QStringLiteral("not well-formed XML (a second byte-order mark)");
    QTest::newRow("a UTF-32 value past the last character")
        << Encoded("UTF-32LE", Sample("")).replace(QByteArray("x\0\0\0", 4), QByteArray("x\0\0\x7f", 4))
        << QStringLiteral("not well-formed XML (half a surrogate pair, which is no character)");

    // Declared UTF-16 in ASCII, with a UTF-16 "<!--" whose comment, read in UTF-16 from the start, would hide the
    // start tag that the reader, reading on in UTF-16 after the declaration, reads: 20 000 attributes.
    const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
    QByteArray hidden = declaration + QByteArray(42 - declaration.size(), ' ') + Encoded("UTF-16LE", "<!--");
    hidden += Encoded("UTF-16LE", QString((2 * declaration.size() - hidden.size()) / 2, ' '));
    hidden += Encoded("UTF-16LE", QString::fromLatin1(DamagedXml::WithAttributes(20000)) + "<!-- -->");
    QTest::newRow("a start tag behind a comment of another decoding") << hidden << contradicts("UTF-16");
}

// The bounds read the very text the stream reader would read of the bytes, or refuse the bytes: a file is never
// looked over as one document and read as another.
void TestXmlLimits::readsWhatTheStreamReaderReads() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    QElapsedTimer clock;
    clock.start();
    BoundedXmlReader bounded(bytes);
    const QStringList read = Tokens(bounded, [&] { return bounded.ReadNext(); });
    QVERIFY2(clock.elapsed() < TimeBound(1000), qPrintable(QString::number(clock.elapsed())));
    if (!refusal.isEmpty()) {
        QCOMPARE(bounded.Reason(), refusal);
        return;
    }
    QXmlStreamReader plain(bytes);
    plain.setNamespaceProcessing(false);
    QCOMPARE(read, Tokens(plain, [&] { return plain.readNext(); }));
    QVERIFY2(!bounded.hasError(), qPrintable(bounded.Reason()));
    QString why;
    QVERIFY2(XmlLimits::Check(bytes, &why), qPrintable(why));
}

namespace {

enum class Shape {
    EmptyElementsBetweenText,
    MostAttributes,
    LongestAttributeValues,
    AttributesOnEveryElement,
    LongestNames,
    TextsBetweenComments,
    DeepNesting,
    OneText,
    LongNamespace,
    FileRules,
    MostAttributesEverywhere,
    TwoPrefixesOfOneLongNamespace,
    TwoLongNamespacesAlike,
};

// An element with the most attributes an element may have, alternating between the prefixes a and b: a:x0 b:x1 ...
QByteArray Alternating() {
    QByteArray element("<e");
    for (int i = 0; i < XmlLimits::MaxAttributes; ++i)
        element += (i % 2 ? " b:x" : " a:x") + QByteArray::number(i, 36) + "=\"\"";
    return element + "/>";
}

// A root declaring the prefixes a and b for the names first and second, holding as many elements of Alternating()
// as the bounds let it.
QByteArray UnderTwoPrefixes(const QByteArray& first, const QByteArray& second) {
    const QByteArray element = Alternating();
    const int elements = qMin<int>((XmlLimits::MaxNodes - 5) / (2 * XmlLimits::MaxAttributes + 1),
                                   int((XmlLimits::MaxBytes - first.size() - second.size() - 100) / element.size()));
    return "<r xmlns:a=\"" + first + "\" xmlns:b=\"" + second + "\">" + element.repeated(elements) + "</r>";
}

// Documents within MaxBytes whose trees would cost the most, as many nodes as the bound lets them hold.
QByteArray Worst(Shape shape) {
    const int most = XmlLimits::MaxNodes;
    const qint64 room = XmlLimits::MaxBytes - 100;
    switch (shape) {
    case Shape::EmptyElementsBetweenText:
        return Filled("x<a/>");
    case Shape::MostAttributes:
        return DamagedXml::WithAttributes(int(room / 9));
    case Shape::LongestAttributeValues:
        return DamagedXml::WithAttributes(XmlLimits::MaxAttributes,
                                          QByteArray(int(room / XmlLimits::MaxAttributes) - 10, 'v'));
    case Shape::AttributesOnEveryElement: {
        const int elements = most / 9;
        const QByteArray value(int(room / (elements * 4)) - 8, 'v');
        return "<r>" +
               ("<e a=\"" + value + "\" b=\"" + value + "\" c=\"" + value + "\" d=\"" + value + "\"/>")
                   .repeated(elements - 1) +
               "</r>";
    }
    case Shape::LongestNames: {
        const QByteArray name = "p:" + QByteArray(int(room / most) - 5, 'n');
        return "<r xmlns:p=\"urn:p\">" + ("<" + name + "/>").repeated(most - 3) + "</r>";
    }
    case Shape::TextsBetweenComments:
        return "<r>" + (QByteArray(int(room / most) * 2 - 7, 't') + "<!---->").repeated(most / 2 - 1) + "</r>";
    case Shape::DeepNesting: {
        const int levels = XmlLimits::MaxDepth - 1;
        const QByteArray name(int(room / most / 2) - 3, 'd');
        const QByteArray branch = ("<" + name + ">").repeated(levels) + ("</" + name + ">").repeated(levels);
        return "<r>" + branch.repeated((most - 1) / levels) + "</r>";
    }
    case Shape::OneText:
        return "<r>" + QByteArray(int(room), 't') + "</r>";
    case Shape::LongNamespace:
        // In a tree of its own for each element, the name would cost 2 MiB on every one.
        return "<p:r xmlns:p=\"urn:" + QByteArray(int(room / 2), 'n') + "\">" +
               QByteArray("<p:e/>").repeated(qMin<int>(most - 3, int(room / 2 / 6))) + "</p:r>";
    case Shape::FileRules:
        return RealRules::Filled(RealRules::Shape::Shortest);
    case Shape::MostAttributesEverywhere: {
        const QByteArray element = DamagedXml::WithAttributes(XmlLimits::MaxAttributes);
        return "<r>" + element.repeated((most - 1) / (2 * XmlLimits::MaxAttributes + 1)) + "</r>";
    }
    case Shape::TwoPrefixesOfOneLongNamespace: {
        // Two names for one namespace, each compared in full with the other wherever their attributes meet.
        const QByteArray name = "urn:" + QByteArray(int(room / 4), 'n');
        return UnderTwoPrefixes(name, name);
    }
    case Shape::TwoLongNamespacesAlike: {
        // Two namespaces alike but for their last character.
        const QByteArray name = "urn:" + QByteArray(int(room / 4), 'n');
        return UnderTwoPrefixes(name + "1", name + "2");
    }
    }
    return QByteArray();
}

} // namespace

void TestXmlLimits::worstShapesCostLittle_data() {
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("refusal"); // empty: read
    QTest::addColumn<Names>("names");

    const QList<std::tuple<const char*, Shape, QString>> shapes{
        {"838 837 empty elements between text", Shape::EmptyElementsBetweenText, kTooManyNodes},
        {"the most attributes that fit in one element", Shape::MostAttributes, kTooManyAttributes},
        {"the most attributes an element may have, of 16 KiB each", Shape::LongestAttributeValues, ""},
        {"four attributes on every element", Shape::AttributesOnEveryElement, ""},
        {"the longest names, prefixed", Shape::LongestNames, ""},
        {"texts between comments", Shape::TextsBetweenComments, ""},
        {"63 levels deep, over and over", Shape::DeepNesting, ""},
        {"one text of 4 MiB", Shape::OneText, ""},
        {"a namespace of 2 MiB on every element", Shape::LongNamespace, ""},
        {"file rules of 94 bytes", Shape::FileRules, ""},
        {"the most attributes on every element", Shape::MostAttributesEverywhere, ""},
        {"two prefixes of one namespace of 1 MiB, alternating", Shape::TwoPrefixesOfOneLongNamespace, ""},
        {"two namespaces of 1 MiB alike, alternating", Shape::TwoLongNamespacesAlike, ""},
    };
    for (const auto& [name, shape, refusal] : shapes) {
        QTest::addRow("%s, names whole", name) << int(shape) << refusal << Names::Whole;
        QTest::addRow("%s, namespaces", name) << int(shape) << refusal << Names::Namespaced;
    }
}

// Whatever a document within MaxBytes holds, its tree and the pass that checks it cost under 100 MB, in a second at
// most, in both ways of naming; a document of 838 837 empty elements once cost 800 MB, and three elements of
// attributes under two prefixes of one long namespace three minutes.
void TestXmlLimits::worstShapesCostLittle() {
    QFETCH(int, shape);
    QFETCH(QString, refusal);
    QFETCH(Names, names);
    const QByteArray bytes = Worst(Shape(shape));
    QVERIFY(bytes.size() <= XmlLimits::MaxBytes);

    QElapsedTimer clock;
    ResidentMemory::ResetPeak();
    qint64 before = ResidentMemory::PeakMb();
    clock.start();
    QString why;
    {
        QDomDocument document;
        QCOMPARE(XmlLimits::ParseDocument(bytes, &document, &why, names), refusal.isEmpty());
    }
    const qint64 parsed = clock.elapsed();
    const qint64 tree = ResidentMemory::PeakMb() - before;
    QCOMPARE(why, refusal);

    ResidentMemory::ResetPeak();
    before = ResidentMemory::PeakMb();
    clock.restart();
    QCOMPARE(XmlLimits::Check(bytes), refusal.isEmpty());
    const qint64 checked = clock.elapsed();
    const qint64 pass = ResidentMemory::PeakMb() - before;
    qInfo("%d bytes: tree %lld ms, peak +%lld MB; check %lld ms, peak +%lld MB", int(bytes.size()), parsed, tree,
          checked, pass);
    QVERIFY2(tree < ResidentMemory::MemoryBound(100) && pass < ResidentMemory::MemoryBound(60),
             qPrintable(QStringLiteral("%1 and %2 MB").arg(tree).arg(pass)));
    QVERIFY2(parsed < TimeBound(2000) && checked < TimeBound(2000),
             qPrintable(QStringLiteral("%1 and %2 ms").arg(parsed).arg(checked)));
}

void TestXmlLimits::parseDocumentBuildsTheDomParsersTree_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Names>("names");
    const auto row = [](const char* name, const QByteArray& bytes) {
        QTest::addRow("%s, names whole", name) << bytes << Names::Whole;
        QTest::addRow("%s, namespaces", name) << bytes << Names::Namespaced;
    };

    QFile edition(QStringLiteral(":/Tavik/Resources/Edition/Configuration.xml"));
    QVERIFY(edition.open(QIODevice::ReadOnly));
    row("the edition configuration", edition.readAll());
    row("settings as they are written",
        QByteArray(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n    <Options>\n"
            "        <Language>fr</Language>\n        <Empty/>\n        <Recent Value=\"a&#xd;&#xa;b&#x9;c\">\n"
            "            <List Value=\"&lt;&amp;&gt;&quot;'\"/>\n        </Recent>\n"
            "        <Name>a&#xd;\nb ]]&gt; &lt;&amp;> \xc2\xa0\xf0\x9f\x98\x80</Name>\n    </Options>\n</config>\n"));
    // White space alone by any Unicode measure, spelled out or by reference, leaves no text; a CDATA section
    // always stays.
    row("white space", QByteArray("<r>\r\n\t<a> </a><b>\xc2\xa0</b><c>\xe3\x80\x80</c><d>&#32;&#10;</d>"
                                  "<e> x </e><f><![CDATA[  ]]></f><g><![CDATA[]]></g><h>\xe2\x80\x8b</h>"
                                  "<i> <![CDATA[y]]> </i></r>"));
    row("comments, instructions and references",
        QByteArray("<?xml version='1.0' standalone='yes'?>\n<!-- before -->\n<?tool  some data ?>\n"
                   "<r>a<!--c-->b<?empty?><!----><x>&#65;&#x263a;&amp;&apos;&quot;</x></r>\n<!-- after -->\n"));
    row("prefixes and their declarations",
        QByteArray("<u:update xmlns:u=\"urn:u\" xmlns=\"urn:d\"><u:File u:path=\"a\" path=\"b\"/>"
                   "<x:Undeclared xml:lang=\"en\"/></u:update>"));
    row("after a UTF-8 byte-order mark", QByteArray("\xef\xbb\xbf<r>\xc3\xa9</r>"));
    row("UTF-16", Encoded("UTF-16", QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>\u00e9</r>")));
    row("ISO-8859-1", QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r a=\"\xe9\">\xe9</r>"));
    row("ISO-2022-JP",
        Encoded("ISO-2022-JP", QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><r>\u65e5\u672c</r>")));
    // Namespaces as the update server writes them, and as they may be scoped.
    row("a declared prefix on every element",
        "<u:update xmlns:u=\"urn:u\"><u:linux><u:Patch product=\"p\" u:version=\"1\"><u:File path=\"a\"/>"
        "</u:Patch></u:linux></u:update>");
    row("a default namespace, and none again below",
        "<update xmlns=\"urn:d\"><linux a=\"1\"/><Patch xmlns=\"\"><File/></Patch><File/></update>");
    row("a prefix declared again below, and its first declaration after",
        "<p:r xmlns:p=\"urn:1\"><p:a xmlns:p=\"urn:2\" p:x=\"1\"><p:b/></p:a><p:c p:x=\"2\"/></p:r>");
    row("a prefix declared on a sibling", "<r><a xmlns:p=\"urn:p\"><p:b/></a><p:c p:d=\"1\"/></r>");
    row("an undeclared prefix on an element the reader does not use",
        "<update><linux><x:Note x:by=\"y\">text</x:Note></linux></update>");
    // Attributes named alike in other ways.
    row("two prefixes of one namespace on one element",
        "<r xmlns:a=\"urn:x\" xmlns:b=\"urn:x\"><a:e a:x=\"1\" b:y=\"2\" a:z=\"3\"/><b:e b:x=\"4\"/></r>");
    row("one local name with a prefix and without",
        "<r xmlns:a=\"urn:x\"><e x=\"1\" a:x=\"2\"/><f a:x=\"3\" x=\"4\"/></r>");
    row("one attribute of a namespace under both its prefixes",
        "<r xmlns:a=\"urn:x\" xmlns:b=\"urn:x\"><e a:x=\"1\" b:x=\"2\" a:y=\"3\"/><f b:x=\"4\" x=\"5\"/></r>");
    row("one local name under two namespaces", "<r xmlns:a=\"urn:1\" xmlns:b=\"urn:2\"><e a:x=\"1\" b:x=\"2\"/></r>");
    row("an undeclared prefix and no prefix on one local name", "<r><e p:x=\"1\" x=\"2\"/><f x=\"3\" p:x=\"4\"/></r>");
}

// The tree is the one the DOM's own parser makes of every file the program writes or ships, and of the update
// rules with namespaces processed.
void TestXmlLimits::parseDocumentBuildsTheDomParsersTree() {
    QFETCH(QByteArray, bytes);
    QFETCH(Names, names);
    QDomDocument expected;
    QString error;
    QVERIFY2(expected.setContent(bytes, names == Names::Namespaced, &error), qPrintable(error));
    QDomDocument document;
    QString why;
    QVERIFY2(XmlLimits::ParseDocument(bytes, &document, &why, names), qPrintable(why));
    QCOMPARE(Nodes(document), Nodes(expected));
}

void TestXmlLimits::parseDocumentRefusesWhatCheckRefuses_data() {
    AddCheckRows(true);
}

// The tree is built in the pass that checks, whichever way it names things: whatever the check refuses, no tree is
// made of.
void TestXmlLimits::parseDocumentRefusesWhatCheckRefuses() {
    QFETCH(QByteArray, bytes);
    QFETCH(Names, names);
    QDomDocument document;
    document.appendChild(document.createElement(QStringLiteral("untouched")));
    QString why, checked;
    const bool accepted = XmlLimits::Check(bytes, &checked);
    QCOMPARE(XmlLimits::ParseDocument(bytes, &document, &why, names), accepted);
    QCOMPARE(why, checked);
    if (!accepted)
        QCOMPARE(document.documentElement().tagName(), QStringLiteral("untouched"));
}

QTEST_GUILESS_MAIN(TestXmlLimits)
#include "tst_xmllimits.moc"
