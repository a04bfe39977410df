#include "XmlTreeBuilder.h"

#include "BoundedXmlReader.h"

namespace {

// The data of an XML declaration as the DOM's own parser has always given it.
QString DeclarationData(const QXmlStreamReader& reader) {
    QString data = QStringLiteral("version='%1'").arg(reader.documentVersion());
    if (!reader.documentEncoding().isEmpty())
        data += QStringLiteral(" encoding='%1'").arg(reader.documentEncoding());
    if (reader.isStandaloneDocument())
        data += QStringLiteral(" standalone='yes'");
    return data;
}

} // namespace

void XmlTreeBuilder::Add(const BoundedXmlReader& reader) {
    switch (reader.tokenType()) {
    case QXmlStreamReader::StartDocument:
        if (!reader.documentVersion().isEmpty())
            Append(m_tree.createProcessingInstruction(QStringLiteral("xml"), DeclarationData(reader)));
        break;
    case QXmlStreamReader::StartElement:
        StartElement(reader);
        break;
    case QXmlStreamReader::EndElement:
        EndElement();
        break;
    case QXmlStreamReader::Characters:
        if (!reader.MakesTextNode())
            break;
        if (reader.isCDATA())
            Append(m_tree.createCDATASection(reader.text().toString()));
        else
            Append(m_tree.createTextNode(reader.text().toString()));
        break;
    case QXmlStreamReader::Comment:
        Append(m_tree.createComment(reader.text().toString()));
        break;
    case QXmlStreamReader::ProcessingInstruction: {
        QString data = reader.processingInstructionData().toString();
        // An instruction without data has empty data, not none.
        if (data.isNull())
            data = QLatin1String("");
        Append(m_tree.createProcessingInstruction(reader.processingInstructionTarget().toString(), data));
        break;
    }
    default:
        break;
    }
}

void XmlTreeBuilder::StartElement(const BoundedXmlReader& reader) {
    QDomElement element = m_tree.createElement(reader.qualifiedName().toString());
    for (const QXmlStreamAttribute& attribute : reader.attributes())
        element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    m_parent = Append(element);
}

void XmlTreeBuilder::EndElement() {
    m_parent = m_parent.parentNode().isElement() ? m_parent.parentNode() : QDomNode();
}

QDomNode XmlTreeBuilder::Append(const QDomNode& node) {
    return (m_parent.isNull() ? QDomNode(m_tree) : m_parent).appendChild(node);
}
