#include "UndecodedXmlCount.h"

#include "DamagedXml.h"
#include "app/XmlLimits.h"

#include <QtTest>

#include <tinyxml2.h>

// The nodes of a reply counted on its bytes, held against the tree tinyxml2 makes of them: a document of exactly
// MaxNodes nodes of each kind is read, one node more is refused.
class TestUndecodedXmlCount : public QObject {
    Q_OBJECT
private slots:
    void countsWhatTinyxml2Makes_data();
    void countsWhatTinyxml2Makes();
    void attributes_data();
    void attributes();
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

} // namespace

void TestUndecodedXmlCount::countsWhatTinyxml2Makes_data() {
    QTest::addColumn<QByteArray>("atTheLimit");

    const auto exactly = DamagedXml::AtNodeLimit;
    QTest::newRow("elements") << exactly("<r>", 1, "<e/>", 1, "</r>");
    QTest::newRow("elements with white space between them") << exactly("<r>", 1, "\r\n\t <e></e>", 1, "\n</r>\n");
    QTest::newRow("attributes whose values hold markup")
        << exactly("<r>", 1, "<e a=\"<b>\" b='\"/>' c = \"=\"/>", 4, "</r>");
    QTest::newRow("text and references between comments")
        << exactly("<r>", 1, " t&amp;&#60;u <!-- <e a='1'/> -->", 2, "</r>");
    QTest::newRow("CDATA sections holding markup") << exactly("<r>", 1, "<![CDATA[<e/>]]>", 1, "</r>");
    QTest::newRow("a declaration and a root in a namespace")
        << exactly("<?xml version=\"1.0\"?>\n<upd:Info xmlns:upd=\"urn:u\">", 4, "<upd:e>v</upd:e>", 2,
                   "</upd:Info>\n<!-- after -->");
}

void TestUndecodedXmlCount::countsWhatTinyxml2Makes() {
    QFETCH(QByteArray, atTheLimit);
    QCOMPARE(ParsedNodes(atTheLimit), XmlLimits::MaxNodes);
    QCOMPARE(UndecodedXmlFault(atTheLimit), QString());

    const int rootEnd = atTheLimit.lastIndexOf("</");
    const QByteArray oneMore = atTheLimit.left(rootEnd) + "<e/>" + atTheLimit.mid(rootEnd);
    QCOMPARE(ParsedNodes(oneMore), XmlLimits::MaxNodes + 1);
    QCOMPARE(UndecodedXmlFault(oneMore), XmlLimits::TooManyNodes());
}

void TestUndecodedXmlCount::attributes_data() {
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<bool>("read");

    QTest::newRow("1024") << DamagedXml::WithAttributes(XmlLimits::MaxAttributes) << true;
    QTest::newRow("1025") << DamagedXml::WithAttributes(XmlLimits::MaxAttributes + 1) << false;
    QTest::newRow("1024 whose values hold \"=\", \">\" and \"<\"")
        << DamagedXml::WithAttributes(XmlLimits::MaxAttributes, "<a b='=' c=\">") << true;
    QTest::newRow("1025 whose values end the tag")
        << DamagedXml::WithAttributes(XmlLimits::MaxAttributes + 1, "/>") << false;
    QTest::newRow("1025, unended") << DamagedXml::WithAttributes(XmlLimits::MaxAttributes + 1).chopped(2) << false;
}

// tinyxml2 compares each attribute of an element with every earlier one as it reads them.
void TestUndecodedXmlCount::attributes() {
    QFETCH(QByteArray, element);
    QFETCH(bool, read);
    QCOMPARE(UndecodedXmlFault("<r>" + element + "</r>"), read ? QString() : XmlLimits::TooManyAttributes());
}

QTEST_GUILESS_MAIN(TestUndecodedXmlCount)
#include "tst_undecodedxmlcount.moc"
