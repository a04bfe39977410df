#include "XmlTreeBuilder.h"

#include "BoundedXmlReader.h"

namespace {

const QString kXmlns = QStringLiteral("xmlns");

// The data of an XML declaration as the DOM's own parser has always given it.
QString DeclarationData(const QXmlStreamReader& reader) {
    QString data = QStringLiteral("version='%1'").arg(reader.documentVersion());
    if (!reader.documentEncoding().isEmpty())
        data += QStringLiteral(" encoding='%1'").arg(reader.documentEncoding());
    if (reader.isStandaloneDocument())
        data += QStringLiteral(" standalone='yes'");
    return data;
}

// The prefix an attribute declares ("" for the default namespace), or a null string when it declares none.
QString DeclaredPrefix(const QString& qualifiedName) {
    if (qualifiedName == kXmlns)
        return QLatin1String("");
    if (qualifiedName.startsWith(kXmlns + QLatin1Char(':')))
        return qualifiedName.mid(kXmlns.size() + 1);
    return QString();
}

} // namespace

XmlTreeBuilder::XmlTreeBuilder(XmlLimits::Names names) : m_names(names) {
    m_bound.insert(QStringLiteral("xml"), {QStringLiteral("http://www.w3.org/XML/1998/namespace")});
}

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
    const QString name = reader.qualifiedName().toString();
    if (m_names == XmlLimits::Names::Whole) {
        QDomElement element = m_tree.createElement(name);
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        m_parent = Append(element);
        return;
    }
    // The element's own declarations hold for its name and its attributes already.
    QStringList declared;
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        const QString prefix = DeclaredPrefix(attribute.qualifiedName().toString());
        if (prefix.isNull())
            continue;
        m_bound[prefix].append(attribute.value().toString());
        declared << prefix;
    }
    m_declared.append(declared);
    QDomElement element = m_tree.createElementNS(NamespaceOf(name, false), name);
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        const QString attributeName = attribute.qualifiedName().toString();
        if (DeclaredPrefix(attributeName).isNull())
            element.setAttributeNS(NamespaceOf(attributeName, true), attributeName, attribute.value().toString());
    }
    m_parent = Append(element);
}

void XmlTreeBuilder::EndElement() {
    m_parent = m_parent.parentNode().isElement() ? m_parent.parentNode() : QDomNode();
    if (m_names == XmlLimits::Names::Whole || m_declared.isEmpty())
        return;
    for (const QString& prefix : m_declared.takeLast()) {
        QVector<QString>& namespaces = m_bound[prefix];
        namespaces.removeLast();
        if (namespaces.isEmpty())
            m_bound.remove(prefix);
    }
}

QDomNode XmlTreeBuilder::Append(const QDomNode& node) {
    return (m_parent.isNull() ? QDomNode(m_tree) : m_parent).appendChild(node);
}

QString XmlTreeBuilder::NamespaceOf(const QString& qualifiedName, bool attribute) const {
    const int colon = qualifiedName.indexOf(QLatin1Char(':'));
    if (colon < 0 && attribute)
        return QString();
    const auto bound = m_bound.constFind(colon < 0 ? QString(QLatin1String("")) : qualifiedName.left(colon));
    return bound == m_bound.constEnd() ? QString() : bound->last();
}
