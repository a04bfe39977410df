#include "UndecodedXmlCount.h"

#include "DamagedXml.h"

#include <QtTest>

#include <tinyxml2.h>

using namespace UndecodedXmlLimits;

// A reply's bytes looked over before tinyxml2 parses them, held against what tinyxml2 makes of them: a document of
// exactly MaxNodes nodes of each kind is read, one node more is refused; an end tag that is more than its name and a
// "&#" that begins no character reference are refused, the markup and the texts beside them read as before.
class TestUndecodedXmlCount : public QObject {
    Q_OBJECT
private slots:
    void countsWhatTinyxml2Makes_data();
    void countsWhatTinyxml2Makes();
    void attributes_data();
    void attributes();
    void endTags_data();
    void endTags();
    void references_data();
    void references();
};

namespace {

// The nodes of tinyxml2's tree below its document, each attribute one; -1 when it does not parse bytes.
int ParsedNodes(const QByteArray& bytes) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(bytes.constData(), size_t(bytes.size())) != tinyxml2::XML_SUCCESS)
        return -1;
    int count = 0;
    QList<const tinyxml2::XMLNode*> pending{&document};
    while (!pending.isEmpty()) {
        const tinyxml2::XMLNode* node = pending.takeLast();
        for (const tinyxml2::XMLNode* child = node->FirstChild(); child; child = child->NextSibling()) {
            ++count;
            if (const tinyxml2::XMLElement* element = child->ToElement()) {
                for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next())
                    ++count;
            }
            pending << child;
        }
    }
    return count;
}

// A document of exactly MaxNodes nodes: head, then unit (unitNodes nodes) as often as fits, then as many empty
// elements as it takes, then tail; frameNodes are the nodes of head and tail.
QByteArray AtNodeLimit(const QByteArray& head, int frameNodes, const QByteArray& unit, int unitNodes,
                       const QByteArray& tail) {
    const int room = MaxNodes - frameNodes;
    return head + unit.repeated(room / unitNodes) + QByteArray("<e/>").repeated(room % unitNodes) + tail;
}

} // namespace

void TestUndecodedXmlCount::countsWhatTinyxml2Makes_data() {
    QTest::addColumn<QByteArray>("atTheLimit");

    QTest::newRow("elements") << AtNodeLimit("<r>", 1, "<e/>", 1, "</r>");
    QTest::newRow("elements with white space between them") << AtNodeLimit("<r>", 1, "\r\n\t <e></e>", 1, "\n</r>\n");
    QTest::newRow("tags with white space after their \"<\" and name")
        << AtNodeLimit("<r>", 1, "< e></e >< e>< /e\n>", 2, "</r\t>");
    QTest::newRow("attributes whose values hold markup")
        << AtNodeLimit("<r>", 1, "<e a=\"<b>\" b='\"/>' c = \"=\" d='</e x=\"1\">'/>", 5, "</r>");
    QTest::newRow("text and references between comments")
        << AtNodeLimit("<r>", 1, " t&amp;&#60;u ?a=1&b <!-- <e a='1'/> </a/> -->", 2, "</r>");
    QTest::newRow("CDATA sections holding markup") << AtNodeLimit("<r>", 1, "<![CDATA[<e/></e a='1'>&#x]]>", 1, "</r>");
    QTest::newRow("a declaration and a root in a namespace")
        << AtNodeLimit("<?xml version=\"1.0\"?>\n<upd:Info xmlns:upd=\"urn:u\">", 4, "<upd:e>v</upd:e >", 2,
                       "</upd:Info>\n<!-- after -->");
}

void TestUndecodedXmlCount::countsWhatTinyxml2Makes() {
    QFETCH(QByteArray, atTheLimit);
    QCOMPARE(ParsedNodes(atTheLimit), MaxNodes);
    QCOMPARE(UndecodedXmlFault(atTheLimit), QString());

    const int rootEnd = atTheLimit.lastIndexOf("</");
    const QByteArray oneMore = atTheLimit.left(rootEnd) + "<e/>" + atTheLimit.mid(rootEnd);
    QCOMPARE(ParsedNodes(oneMore), MaxNodes + 1);
    QCOMPARE(UndecodedXmlFault(oneMore), TooManyNodes());
}

void TestUndecodedXmlCount::attributes_data() {
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("read");

    QTest::newRow("1024") << DamagedXml::WithAttributes(MaxAttributes) << true;
    QTest::newRow("1025") << DamagedXml::WithAttributes(MaxAttributes + 1) << false;
    QTest::newRow("1024 whose values hold \"=\", \">\" and \"<\"")
        << DamagedXml::WithAttributes(MaxAttributes, "<a b='=' c=\">") << true;
    QTest::newRow("1025 whose values end the tag") << DamagedXml::WithAttributes(MaxAttributes + 1, "/>") << false;
    QTest::newRow("1025, unended") << DamagedXml::WithAttributes(MaxAttributes + 1).chopped(2) << false;
}

// tinyxml2 compares each attribute of an element with every earlier one as it reads them.
void TestUndecodedXmlCount::attributes() {
    QFETCH(QByteArray, element);
    QFETCH(bool, read);
    QCOMPARE(UndecodedXmlFault("<r>" + element + "</r>"), read ? QString() : TooManyAttributes());
}

void TestUndecodedXmlCount::endTags_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("read");

    // tinyxml2 reads the attributes of an end tag as a start tag's, and takes "</a/>" for an empty element "a".
    const QByteArray attributes = DamagedXml::WithAttributes(60000).mid(2).chopped(2);
    QTest::newRow("an attribute") << QByteArray("<r></r a=\"\">") << false;
    QTest::newRow("60 000 attributes") << "<r></r" + attributes + ">" << false;
    QTest::newRow("an attribute behind white space after \"<\"") << QByteArray("<r>< /r a='1'>") << false;
    QTest::newRow("closed as an empty element") << QByteArray("<r></a/></r>") << false;
    QTest::newRow("closed as an empty element with attributes") << QByteArray("<r></a b='1'/></r>") << false;
    QTest::newRow("a name that is not alone") << QByteArray("<r></r x>") << false;
    QTest::newRow("no name") << QByteArray("<r></>") << false;

    QTest::newRow("white space after the name") << QByteArray("<r></r \r\n\t>") << true;
    QTest::newRow("white space after \"<\"") << QByteArray("<r>< /r>") << true;
    QTest::newRow("a name with a prefix") << QByteArray("<upd:Reply xmlns:upd='urn:u'>t</upd:Reply>") << true;
    QTest::newRow("after a CDATA section and a comment")
        << QByteArray("<r><e><![CDATA[</e a='1'>]]></e><!-- </a/> --></r>") << true;
    QTest::newRow("after a start tag whose values hold \">\" and end tags")
        << QByteArray("<r a='>'><e b=\"</r x='1'>\" c='</a/>'>x</e></r>") << true;
}

void TestUndecodedXmlCount::endTags() {
    QFETCH(QByteArray, document);
    QFETCH(bool, read);
    QCOMPARE(UndecodedXmlFault(document), read ? QString() : MalformedEndTag());
    if (read)
        QVERIFY(ParsedNodes(document) > 0);
}

void TestUndecodedXmlCount::references_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QByteArray>("text"); // the root's text as tinyxml2 gives it, when read

    // At each of these tinyxml2 looks for a ";" up to the end of the text.
    QTest::newRow("&#x41 unclosed") << QByteArray("<r>a&#x41b</r>") << false << QByteArray();
    QTest::newRow("&#x41 at the end of the text") << QByteArray("<r>a&#x41</r>") << false << QByteArray();
    QTest::newRow("&#x41 closed far behind") << QByteArray("<r>&#x41 is A;</r>") << false << QByteArray();
    QTest::newRow("&# alone") << QByteArray("<r>x&#</r>") << false << QByteArray();
    QTest::newRow("&#x; without digits") << QByteArray("<r>&#x;z</r>") << false << QByteArray();
    QTest::newRow("&#; without digits") << QByteArray("<r>&#;z</r>") << false << QByteArray();
    QTest::newRow("&#X41; with an upper-case X") << QByteArray("<r>&#X41;</r>") << false << QByteArray();
    QTest::newRow("&#12a; with a letter") << QByteArray("<r>&#12a;</r>") << false << QByteArray();
    QTest::newRow("&#x4 before a whole reference") << QByteArray("<r>&#x4&#x41;</r>") << false << QByteArray();
    QTest::newRow("in a text after a comment") << QByteArray("<r><!-- c -->&#x41</r>") << false << QByteArray();
    QTest::newRow("a run of them") << "<r>" + QByteArray("&#x").repeated(100000) + "</r>" << false << QByteArray();

    QTest::newRow("a bare & in a link") << QByteArray("<r>http://h/d?a=1&b=2 & c</r>") << true
                                        << QByteArray("http://h/d?a=1&b=2 & c");
    QTest::newRow("the named entities") << QByteArray("<r>&amp;&lt;&gt;&quot;&apos;</r>") << true
                                        << QByteArray("&<>\"'");
    QTest::newRow("decimal and hexadecimal")
        << QByteArray("<r>&#65;&#x1F600;&#xe9;</r>") << true << QByteArray("A\xF0\x9F\x98\x80\xC3\xA9");
    QTest::newRow("many leading zeros") << "<r>&#x" + QByteArray(100000, '0') + "41;&#00065;</r>" << true
                                        << QByteArray("AA");
    QTest::newRow("an escaped & before #") << QByteArray("<r>&amp;#x41 &#38;#</r>") << true << QByteArray("&#x41 &#");
    // Nothing decodes these.
    QTest::newRow("in a CDATA section") << QByteArray("<r><![CDATA[&#x41 &#]]></r>") << true << QByteArray("&#x41 &#");
    QTest::newRow("in a comment") << QByteArray("<r><!-- &#x41 &# --></r>") << true << QByteArray();
    QTest::newRow("in an attribute value") << QByteArray("<r a='&#x41' b=\"&#\">t</r>") << true << QByteArray("t");
    QTest::newRow("in an instruction and other markup")
        << QByteArray("<?pi &#x41?><!x &#><r>t</r>") << true << QByteArray("t");
}

// Every text tinyxml2 decodes is decoded in time that grows with its length; what it reads today is read as today.
void TestUndecodedXmlCount::references() {
    QFETCH(QByteArray, document);
    QFETCH(bool, read);
    QFETCH(QByteArray, text);
    QCOMPARE(UndecodedXmlFault(document), read ? QString() : MalformedReference());
    if (!read)
        return;
    tinyxml2::XMLDocument parsed(true, tinyxml2::PRESERVE_WHITESPACE);
    QCOMPARE(parsed.Parse(document.constData(), size_t(document.size())), tinyxml2::XML_SUCCESS);
    QCOMPARE(QByteArray(parsed.RootElement()->GetText()), text);
}

QTEST_GUILESS_MAIN(TestUndecodedXmlCount)
#include "tst_undecodedxmlcount.moc"
